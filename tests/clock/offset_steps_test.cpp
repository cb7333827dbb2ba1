// The offset steps of the arrow keys and the "<" and ">" buttons.
#include "clock/offset_steps.h"

#include <gtest/gtest.h>

#include <climits>

#include "clock/time_adjust_log.h"
#include "tests/clock/read_file_bytes.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"

namespace ostrel {
namespace {

// One row of the table below: a trigger, whether Shift is held, and the offset expected after a
// single step.
struct StepCase {
  OffsetTrigger trigger;
  bool shift;
  ClockOffset after;  // from {35'892'040, -1500}
};

// The rows show the arrow keys move only startMs, by 100 or with Shift by 10'000. The buttons move
// both fields, by 100 or with Shift by 1'000. The left trigger adds and the right one subtracts.
TEST(OffsetSteps, EachTriggerMovesByItsAmount) {
  constexpr ClockOffset kBefore{35'892'040, -1500};
  const StepCase cases[] = {
      {OffsetTrigger::LeftArrowKey, false, {35'892'140, -1500}},
      {OffsetTrigger::LeftArrowKey, true, {35'902'040, -1500}},
      {OffsetTrigger::RightArrowKey, false, {35'891'940, -1500}},
      {OffsetTrigger::RightArrowKey, true, {35'882'040, -1500}},
      {OffsetTrigger::LeftButton, false, {35'892'140, -1400}},
      {OffsetTrigger::LeftButton, true, {35'893'040, -500}},
      {OffsetTrigger::RightButton, false, {35'891'940, -1600}},
      {OffsetTrigger::RightButton, true, {35'891'040, -2500}},
  };
  for (const StepCase& c : cases) {
    // Doubling the trigger's value and adding 1 for Shift gives each row its own number in a
    // failure message.
    SCOPED_TRACE(static_cast<int>(c.trigger) * 2 + (c.shift ? 1 : 0));
    ClockOffset offset = kBefore;
    ApplyOffsetStep(offset, c.trigger, c.shift);
    EXPECT_EQ(offset, c.after);
    // OffsetStepFor must report the amounts ApplyOffsetStep adds. For example, LeftButton with
    // Shift gives 35'893'040 - 35'892'040 = 1000 and -500 - (-1500) = 1000.
    const OffsetStep step = OffsetStepFor(c.trigger, c.shift);
    EXPECT_EQ(step.startMs, c.after.startMs - kBefore.startMs);
    EXPECT_EQ(step.adjustMs, c.after.adjustMs - kBefore.adjustMs);
  }
}

// Sums wrap modulo 2^32: INT32_MAX + 100 passes INT32_MIN after 1 and ends at INT32_MIN + 99,
// while INT32_MIN - 1000 gives INT32_MAX - 999.
TEST(OffsetSteps, SumsWrapAroundAtTheEndsOf32Bits) {
  struct WrapCase {
    ClockOffset before;
    OffsetTrigger trigger;
    bool shift;
    ClockOffset after;
  };
  const WrapCase cases[] = {
      {{INT32_MAX, INT32_MAX}, OffsetTrigger::LeftButton, false, {INT32_MIN + 99, INT32_MIN + 99}},
      {{INT32_MIN, INT32_MIN},
       OffsetTrigger::RightButton,
       true,
       {INT32_MAX - 999, INT32_MAX - 999}},
      {{INT32_MAX - 5, 0}, OffsetTrigger::LeftArrowKey, true, {INT32_MIN + 9994, 0}},
      {{INT32_MIN + 50, 3}, OffsetTrigger::RightArrowKey, false, {INT32_MAX - 49, 3}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.before.startMs);
    ClockOffset offset = c.before;
    ApplyOffsetStep(offset, c.trigger, c.shift);
    EXPECT_EQ(offset, c.after);
  }
}

TEST(OffsetSteps, ArrowKeysLeaveTheCorrectionAlone) {
  ClockOffset offset{1000, 250};
  // Three unshifted left presses add 3 * 100 to 1000. The shifted right press then takes 10'000
  // from 1300, giving -8700, and adjustMs stays 250 throughout.
  for (int i = 0; i < 3; ++i) ApplyOffsetStep(offset, OffsetTrigger::LeftArrowKey, false);
  EXPECT_EQ(offset, (ClockOffset{1300, 250}));
  ApplyOffsetStep(offset, OffsetTrigger::RightArrowKey, true);
  EXPECT_EQ(offset, (ClockOffset{-8700, 250}));
}

TEST(OffsetSteps, AButtonSessionAddsItsTotalToBothAndToTimeAdjustLog) {
  // The correction read from the log (-1500) plus "<" twice with Shift and ">" once.
  ClockOffset offset{35'890'540, -1500};
  // Two shifted "<" add 2'000 to each field and ">" takes 100 back: -1500 + 2000 - 100 = 400, and
  // 35'890'540 + 1900 = 35'892'440.
  ApplyOffsetStep(offset, OffsetTrigger::LeftButton, true);
  ApplyOffsetStep(offset, OffsetTrigger::LeftButton, true);
  ApplyOffsetStep(offset, OffsetTrigger::RightButton, false);
  EXPECT_EQ(offset, (ClockOffset{35'892'440, 400}));

  const testing::TempFolder folder;
  testing::RecordingMessages messages;
  ASSERT_TRUE(WriteTimeAdjustLog(offset, folder.path().string(), messages));
  // Only adjustMs reaches the file: 400 ms is written as zero hours, minutes and seconds with an
  // unpadded 400.
  EXPECT_EQ(testing::ReadFileBytes(folder.path() / "timeadj.log"), "TIMEADJ\t+\t0:0:0:400\r\n");
}

}  // namespace
}  // namespace ostrel
