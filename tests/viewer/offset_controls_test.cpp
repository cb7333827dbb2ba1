/*
 * Tests the clock offset controls on a scripted playback fixture. Arrow keys and buttons step the
 * offset by fixed amounts, with shift taking a larger step, and every press redraws once. The
 * tests also check that a step changes which frame slot is shown, and that a press before any
 * video is open changes nothing. With the time-adjust box ticked, button steps build up an
 * adjustment, and clearing the box overwrites timeadj.log with it.
 */
#include "viewer/offset_controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/viewer/playback_fixture.h"

namespace ostrel::testing {
namespace {

// Reads in binary mode so the \r\n line ending written to the log is compared byte for byte.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class OffsetControlsTest : public PlaybackTest {
 protected:
  // Writes a camera log with one correction line and a video line for cam07_012 at 10:0:0:0, then
  // opens a four-frame video stamped 0, 100, 200 and 300 ms.
  void OpenWithCorrection(char sign, LogTime correction) {
    const std::string video = Camera({0, 100, 200, 300});
    WriteTimeLog(folder.File("cam07_.log"),
                 {CorrectionLine{sign, correction}, VideoLine{"cam07_012", LogTime{10, 0, 0, 0}}});
    OpenQuietly(video);
  }
};

// Expected change of each offset field after one press of trigger, with or without shift.
struct StepCase {
  OffsetTrigger trigger;
  bool shift;
  std::int32_t startMs;
  std::int32_t adjustMs;
};

// The arrow keys move only startMs, by 100 ms or 10,000 ms with shift; left adds and right
// subtracts. The buttons move startMs and adjustMs together, by 100 ms or 1,000 ms with shift.
TEST_F(OffsetControlsTest, EachPressStepsTheOffsetByItsAmountAndRedrawsAtOnce) {
  OpenWithCorrection('+', LogTime{});
  const StepCase cases[] = {
      {OffsetTrigger::LeftArrowKey, false, 100, 0},
      {OffsetTrigger::LeftArrowKey, true, 10000, 0},
      {OffsetTrigger::RightArrowKey, false, -100, 0},
      {OffsetTrigger::RightArrowKey, true, -10000, 0},
      {OffsetTrigger::LeftButton, false, 100, 100},
      {OffsetTrigger::LeftButton, true, 1000, 1000},
      {OffsetTrigger::RightButton, false, -100, -100},
      {OffsetTrigger::RightButton, true, -1000, -1000},
  };
  for (const StepCase& c : cases) {
    // Only the difference from before each press is checked, since the cases run one after another
    // on the same state.
    const ClockOffset before = state.clockOffset;
    ui.redraws.clear();
    StepClockOffset(state, ui, c.trigger, c.shift);
    EXPECT_EQ(state.clockOffset.startMs - before.startMs, c.startMs)
        << static_cast<int>(c.trigger) << c.shift;
    EXPECT_EQ(state.clockOffset.adjustMs - before.adjustMs, c.adjustMs)
        << static_cast<int>(c.trigger) << c.shift;
    EXPECT_EQ(ui.redraws.size(), 1u);
  }
}

// At a position of 100 ms, one left-arrow step shows slot 2 instead of the earlier slot. Two
// right-button steps take 200 ms back and reach slot 0.
TEST_F(OffsetControlsTest, AStepMovesTheFrameShownForTheSamePicture) {
  OpenWithCorrection('+', LogTime{});
  Graph().position = 1'000'000;  // 100 ms
  StepClockOffset(state, ui, OffsetTrigger::LeftArrowKey, false);
  EXPECT_EQ(state.trackStore.CurrentSlot, 2) << "the left arrow shows later frames";
  StepClockOffset(state, ui, OffsetTrigger::RightButton, false);
  StepClockOffset(state, ui, OffsetTrigger::RightButton, false);
  EXPECT_EQ(state.trackStore.CurrentSlot, 0);
}

// Shift is held, so a press would have taken the larger step; with no video the offset stays {0,
// 0} and nothing is called.
TEST_F(OffsetControlsTest, BeforeAnyVideoIsOpenAPressChangesNothing) {
  for (const OffsetTrigger trigger : {OffsetTrigger::LeftArrowKey, OffsetTrigger::RightArrowKey,
                                      OffsetTrigger::LeftButton, OffsetTrigger::RightButton}) {
    StepClockOffset(state, ui, trigger, true);
  }
  EXPECT_EQ(state.clockOffset, (ClockOffset{0, 0}));
  EXPECT_TRUE(log.empty());
}

// The log's correction of minus 1.5 s sets both fields 1,500 ms lower. Two shifted left presses
// and one plain right press add 1000 + 1000 - 100 = 1900, so adjustMs becomes 400, written as +
// and 0:0:0:400.
TEST_F(OffsetControlsTest, TheBoxEnablesTheButtonsAndClearingItWritesTheCorrection) {
  OpenWithCorrection('-', LogTime{0, 0, 1, 500});
  ASSERT_EQ(state.clockOffset, (ClockOffset{kVideoStartMs - 1500, -1500}));
  ui.timeAdjustChecked = true;
  ToggleTimeAdjustment(state, ui);
  EXPECT_TRUE(ui.offsetButtonsEnabled);
  EXPECT_FALSE(std::filesystem::exists(folder.File("timeadj.log"))) << "ticking writes nothing";
  StepClockOffset(state, ui, OffsetTrigger::LeftButton, true);
  StepClockOffset(state, ui, OffsetTrigger::LeftButton, true);
  StepClockOffset(state, ui, OffsetTrigger::RightButton, false);
  EXPECT_EQ(state.clockOffset, (ClockOffset{kVideoStartMs - 1500 + 1900, -1500 + 1900}));
  ui.timeAdjustChecked = false;
  ToggleTimeAdjustment(state, ui);
  EXPECT_FALSE(ui.offsetButtonsEnabled);
  EXPECT_EQ(FileText(folder.File("timeadj.log")), "TIMEADJ\t+\t0:0:0:400\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

// The first round steps adjustMs from 0 to -1000, written as - and 0:0:1:0. The second round steps
// it back to 0, written with a + sign. The file holds only the latest line, so each clearing
// overwrites it.
TEST_F(OffsetControlsTest, EachClearingOverwritesTheLogWithTheCorrectionThen) {
  OpenWithCorrection('+', LogTime{});
  for (const auto& [trigger, expected] :
       {std::pair{OffsetTrigger::RightButton, "TIMEADJ\t-\t0:0:1:0\r\n"},
        std::pair{OffsetTrigger::LeftButton, "TIMEADJ\t+\t0:0:0:0\r\n"}}) {
    ui.timeAdjustChecked = true;
    ToggleTimeAdjustment(state, ui);
    StepClockOffset(state, ui, trigger, true);
    ui.timeAdjustChecked = false;
    ToggleTimeAdjustment(state, ui);
    EXPECT_EQ(FileText(folder.File("timeadj.log")), expected);
  }
}

}  // namespace
}  // namespace ostrel::testing
