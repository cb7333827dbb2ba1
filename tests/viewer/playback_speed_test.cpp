// The speed changes against a scripted graph: doublings between the limits, the text the
// window shows, and the speed kept for the next video opened.
#include "viewer/playback_speed.h"

#include "tests/viewer/playback_fixture.h"

namespace ostrel::testing {
namespace {

TEST(PlaybackSpeedTextTest, NamesEachSpeedAndNothingAtTheNormalOne) {
  // Step n is rate 2 to the power n. Step 0 shows empty text, and negative steps show as
  // fractions, -3 as 1/8x.
  const std::pair<std::int32_t, std::string> cases[] = {{-3, "1/8x"}, {-2, "1/4x"}, {-1, "1/2x"},
                                                        {0, ""},      {1, "2x"},    {2, "4x"}};
  for (const auto& [step, text] : cases) {
    EXPECT_EQ(SpeedText(step), text);
    EXPECT_DOUBLE_EQ(PlaybackRate(step), std::ldexp(1.0, step));
  }
}

class PlaybackSpeedTest : public PlaybackTest {
 protected:
  void OpenVideoQuietly() { OpenQuietly(Camera({0, 40, 80})); }
};

TEST_F(PlaybackSpeedTest, DoublesUpToFourTimesAndHalvesDownToAnEighth) {
  OpenVideoQuietly();
  // The third Faster from step 0 would pass 2: it issues no SetRate, as the log shows only two
  // rising rates. Likewise the sixth Slower stops at -3.
  for (int i = 0; i < 3; ++i) ChangeSpeed(state, ui, SpeedChange::Faster);
  EXPECT_EQ(state.speedStep, 2);
  for (int i = 0; i < 6; ++i) ChangeSpeed(state, ui, SpeedChange::Slower);
  EXPECT_EQ(state.speedStep, -3);
  ChangeSpeed(state, ui, SpeedChange::Faster);
  EXPECT_EQ(
      log,
      (CallLog{"g1.SetRate 2.000000", "ShowSpeed 2x", "g1.SetRate 4.000000", "ShowSpeed 4x",
               "g1.SetRate 2.000000", "ShowSpeed 2x", "g1.SetRate 1.000000", "ShowSpeed ",
               "g1.SetRate 0.500000", "ShowSpeed 1/2x", "g1.SetRate 0.250000", "ShowSpeed 1/4x",
               "g1.SetRate 0.125000", "ShowSpeed 1/8x", "g1.SetRate 0.250000", "ShowSpeed 1/4x"}));
}

TEST_F(PlaybackSpeedTest, ARefusedRateOrNoOpenVideoChangesNothing) {
  ChangeSpeed(state, ui, SpeedChange::Faster);
  EXPECT_TRUE(log.empty());
  OpenVideoQuietly();
  // SetRate is tried but refused, so the step stays 0 and no ShowSpeed follows.
  Graph().rateSucceeds = false;
  ChangeSpeed(state, ui, SpeedChange::Slower);
  EXPECT_EQ(log, CallLog{"g1.SetRate 0.500000"});
  EXPECT_EQ(state.speedStep, 0);
}

TEST_F(PlaybackSpeedTest, TheNextVideoPlaysAtTheSpeedChosen) {
  OpenVideoQuietly();
  ChangeSpeed(state, ui, SpeedChange::Faster);
  ui.chosenFile = Camera({0, 40, 80});
  OpenVideo(state, ui);
  ASSERT_TRUE(state.held.graphSeeking);
  // Log iterators compare by position, so run before rate means g2 logged Run before it was given
  // the kept rate.
  const auto rate = std::find(log.begin(), log.end(), "g2.SetRate 2.000000");
  const auto run = std::find(log.begin(), log.end(), "g2.Run");
  EXPECT_NE(rate, log.end());
  EXPECT_LT(run, rate) << "set once the graph runs";
}

}  // namespace
}  // namespace ostrel::testing
