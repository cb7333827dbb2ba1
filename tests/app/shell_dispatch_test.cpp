/*
 * Drives the three dispatch functions, DispatchCommand, DispatchKey and DispatchMoveKey, each time
 * with a fresh RecordingHandlers, and compares what was recorded with what is expected. Commands
 * are checked against a table of ids and Shift flags with the one call each must produce; ids the
 * table does not map must reach IgnoreCommand carrying that id. Keys other than the left and right
 * arrows must reach no handler at all, and each move key reaches exactly one.
 */
#include "app/shell_dispatch.h"

#include <gtest/gtest.h>

#include <Qt>

#include "tests/app/recording_handlers.h"

namespace ostrel {
namespace {

using testing::RecordingHandlers;

// One expected dispatch: handler is the exact recorded string, its arguments included, for example
// "StepOffset RightButton shift" for id 1005 with Shift.
struct CommandCase {
  int id;
  bool shift;
  const char* handler;
};

// Every row of the command table, and the commands that have no handler.
const CommandCase kCommandCases[] = {
    {11, false, "ExitViewer"},
    {12, false, "OpenVideo"},
    {1001, false, "StopPlayback"},
    {1002, false, "StartPlayback"},
    {1003, false, "RewindToStart"},
    {1004, false, "StepOffset LeftButton"},
    {1004, true, "StepOffset LeftButton shift"},
    {1005, false, "StepOffset RightButton"},
    {1005, true, "StepOffset RightButton shift"},
    {1008, false, "ToggleGrabber"},
    {1009, false, "Capture"},
    {1010, false, "ToggleTimeAdjustment"},
    {1011, false, "ShowFrameTime"},
    {10, false, "IgnoreCommand 10"},
    {1006, false, "IgnoreCommand 1006"},
    {1007, false, "IgnoreCommand 1007"},
    {1012, false, "IgnoreCommand 1012"},
    {0, false, "IgnoreCommand 0"},
    {1013, false, "IgnoreCommand 1013"},
};

// Comparing against a one-element vector checks both that the right handler was reached and that
// no second call was made.
TEST(ShellDispatchTest, EachCommandReachesItsHandlerOnce) {
  for (const CommandCase& entry : kCommandCases) {
    // Created inside the loop so calls from one case never show up in the next.
    RecordingHandlers handlers;
    DispatchCommand(entry.id, entry.shift, handlers);
    EXPECT_EQ(handlers.calls, std::vector<std::string>{entry.handler})
        << "command " << entry.id << (entry.shift ? " with Shift" : "");
  }
}

TEST(ShellDispatchTest, ShiftMattersOnlyToTheOffsetButtons) {
  // Leaves out 1004 and 1005, whose recorded strings gain " shift"; the unmapped id 10 is
  // included, so IgnoreCommand must also be reached the same way whether or not Shift is held.
  for (const int id : {11, 12, 1001, 1002, 1003, 1008, 1009, 1010, 1011, 10}) {
    RecordingHandlers plain;
    RecordingHandlers shifted;
    DispatchCommand(id, false, plain);
    DispatchCommand(id, true, shifted);
    EXPECT_EQ(plain.calls, shifted.calls) << "command " << id;
  }
}

// An empty calls list means the key must reach no handler.
struct KeyCase {
  int key;
  bool shift;
  std::vector<std::string> calls;
};

// Up, Down, a letter, Space and a bare Shift record nothing, not even IgnoreCommand, unlike
// unmapped command ids.
TEST(ShellDispatchTest, ArrowKeysStepTheOffsetAndOtherKeysDoNothing) {
  const KeyCase cases[] = {
      {Qt::Key_Left, false, {"StepOffset LeftArrowKey"}},
      {Qt::Key_Left, true, {"StepOffset LeftArrowKey shift"}},
      {Qt::Key_Right, false, {"StepOffset RightArrowKey"}},
      {Qt::Key_Right, true, {"StepOffset RightArrowKey shift"}},
      {Qt::Key_Up, false, {}},
      {Qt::Key_Down, true, {}},
      {Qt::Key_A, false, {}},
      {Qt::Key_Space, false, {}},
      {Qt::Key_Shift, true, {}},
  };
  for (const KeyCase& entry : cases) {
    RecordingHandlers handlers;
    DispatchKey(entry.key, entry.shift, handlers);
    EXPECT_EQ(handlers.calls, entry.calls)
        << "key " << entry.key << (entry.shift ? " with Shift" : "");
  }
}

// DispatchMoveKey takes no Shift flag; ToStart reaches the same RewindToStart handler as command
// 1003.
TEST(ShellDispatchTest, EachMovingKeyReachesItsHandlerOnce) {
  const std::pair<MoveKey, std::string> cases[] = {
      {MoveKey::NextFrame, "StepFrame Forward"}, {MoveKey::PreviousFrame, "StepFrame Back"},
      {MoveKey::PlayOrStop, "TogglePlayback"},   {MoveKey::ToStart, "RewindToStart"},
      {MoveKey::Faster, "ChangeSpeed Faster"},   {MoveKey::Slower, "ChangeSpeed Slower"},
  };
  for (const auto& [key, call] : cases) {
    RecordingHandlers handlers;
    DispatchMoveKey(key, handlers);
    EXPECT_EQ(handlers.calls, std::vector<std::string>{call});
  }
}

}  // namespace
}  // namespace ostrel
