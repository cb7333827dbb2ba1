/*
 * Table tests for the two key classifiers. RouteWindowKey decides from a key, its modifiers and
 * whether the trackbar is the target. Left and right arrows step the clock unless Alt or Meta is
 * held. Tab and Backtab are swallowed, up and down are swallowed except when they go to the
 * trackbar, and every other listed key passes on. MoveKeyFor names the playback move for a key
 * that has no modifier or only the keypad one, and gives nothing otherwise.
 */
#include "app/window_keys.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool toTrackbar;
  KeyRoute route;
};

// Shift and Ctrl both leave an arrow stepping the clock, while Alt outranks Shift, so the Alt and
// Shift row still swallows even when it goes to the trackbar.
const KeyCase kCases[] = {
    {Qt::Key_Left, {}, false, KeyRoute::StepClock},
    {Qt::Key_Right, Qt::ShiftModifier, true, KeyRoute::StepClock},
    // The keypad's arrows, and Ctrl, change nothing about an arrow.
    {Qt::Key_Left, Qt::KeypadModifier, false, KeyRoute::StepClock},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, false, KeyRoute::StepClock},
    {Qt::Key_Left, Qt::AltModifier, false, KeyRoute::Swallow},
    {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, true, KeyRoute::Swallow},
    {Qt::Key_Left, Qt::MetaModifier, false, KeyRoute::Swallow},
    {Qt::Key_Tab, {}, false, KeyRoute::Swallow},
    {Qt::Key_Tab, Qt::ControlModifier, true, KeyRoute::Swallow},
    {Qt::Key_Backtab, Qt::ShiftModifier, false, KeyRoute::Swallow},
    {Qt::Key_Up, {}, false, KeyRoute::Swallow},
    {Qt::Key_Down, {}, false, KeyRoute::Swallow},
    {Qt::Key_Up, {}, true, KeyRoute::PassOn},
    {Qt::Key_Down, {}, true, KeyRoute::PassOn},
    {Qt::Key_PageUp, {}, true, KeyRoute::PassOn},
    {Qt::Key_Space, {}, false, KeyRoute::PassOn},
    {Qt::Key_Question, Qt::AltModifier, false, KeyRoute::PassOn},
};

TEST(WindowKeysTest, RoutesEachKeyByWhatHasTheFocus) {
  for (const KeyCase& c : kCases) {
    // EXPECT_EQ rather than an assertion lets every row run, and the streamed key, modifiers and
    // target name the row that failed.
    EXPECT_EQ(RouteWindowKey(c.key, c.modifiers, c.toTrackbar), c.route)
        << "key " << c.key << " modifiers " << c.modifiers.toInt() << " trackbar " << c.toTrackbar;
  }
}

struct MoveCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // Empty means the key and modifiers make no move at all.
  std::optional<MoveKey> move;
};

TEST(WindowKeysTest, TellsTheKeysThatMoveThroughTheVideo) {
  // End and a bare Left arrow are no move keys at all, while Ctrl, Shift, Alt or Meta take a move
  // key out of the set, unlike the keypad modifier.
  const MoveCase cases[] = {
      {Qt::Key_Period, {}, MoveKey::NextFrame},
      {Qt::Key_Period, Qt::KeypadModifier, MoveKey::NextFrame},
      {Qt::Key_Comma, {}, MoveKey::PreviousFrame},
      {Qt::Key_Space, {}, MoveKey::PlayOrStop},
      {Qt::Key_Home, {}, MoveKey::ToStart},
      {Qt::Key_Home, Qt::KeypadModifier, MoveKey::ToStart},
      {Qt::Key_BracketRight, {}, MoveKey::Faster},
      {Qt::Key_BracketLeft, {}, MoveKey::Slower},
      {Qt::Key_BracketLeft, Qt::ControlModifier, std::nullopt},
      {Qt::Key_Space, Qt::ControlModifier, std::nullopt},
      {Qt::Key_Home, Qt::ShiftModifier, std::nullopt},
      {Qt::Key_Period, Qt::AltModifier, std::nullopt},
      {Qt::Key_Comma, Qt::MetaModifier, std::nullopt},
      {Qt::Key_End, {}, std::nullopt},
      {Qt::Key_Greater, Qt::ShiftModifier, std::nullopt},
      {Qt::Key_Left, {}, std::nullopt},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(MoveKeyFor(c.key, c.modifiers), c.move)
        << "key " << c.key << " modifiers " << c.modifiers.toInt();
  }
}

}  // namespace
}  // namespace ostrel
