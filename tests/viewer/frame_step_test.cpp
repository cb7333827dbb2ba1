// Stepping a frame and toggling playback against a scripted graph: where each step seeks,
// that a playing video stops first, and the ends of the video where a step does nothing.
#include "viewer/frame_step.h"

#include "tests/viewer/playback_fixture.h"

namespace ostrel::testing {
namespace {

constexpr ReferenceTime kFrame = 400'000;  // 40 ms: 25 frames a second

class FrameStepTest : public PlaybackTest {
 protected:
  // A one-second video of 25 frames, opened and then left in `run`.
  void OpenSecond(GraphState run) {
    std::vector<ClockMs> clocks;
    for (ClockMs ms = 0; ms < 1000; ms += 40) clocks.push_back(ms);
    OpenQuietly(Camera(clocks));
    Graph().frameInterval = kFrame;
    Graph().stopPosition = 25 * kFrame;
    Graph().state = run;
  }
};

struct StepCase {
  const char* name;
  GraphState run;
  std::optional<ReferenceTime> shownFrame;  // the frame on screen's own stamp
  ReferenceTime position;                   // the playback position
  FrameStep step;
  CallLog calls;
};

TEST_F(FrameStepTest, EachStepSeeksIntoTheNeighbouringFrameOfTheOneOnScreen) {
  const StepCase cases[] = {
      {"forward",
       GraphState::Paused,
       5 * kFrame,
       5 * kFrame,
       FrameStep::Forward,
       {"g1.SetPositions 2600000", "SetTrackbarPosition 26"}},
      {"back",
       GraphState::Paused,
       5 * kFrame,
       5 * kFrame,
       FrameStep::Back,
       {"g1.SetPositions 1800000", "SetTrackbarPosition 18"}},
      // The position has run ahead of the picture: the picture decides.
      {"playing",
       GraphState::Running,
       5 * kFrame,
       7 * kFrame + 10,
       FrameStep::Forward,
       {"g1.Stop", "g1.SetPositions 2600000", "SetTrackbarPosition 26"}},
      {"no stamp",
       GraphState::Paused,
       std::nullopt,
       10 * kFrame,
       FrameStep::Back,
       {"g1.SetPositions 3800000", "SetTrackbarPosition 38"}},
      {"to the last",
       GraphState::Paused,
       23 * kFrame,
       23 * kFrame,
       FrameStep::Forward,
       {"g1.SetPositions 9800000", "SetTrackbarPosition 98"}},
      {"to the first",
       GraphState::Paused,
       kFrame,
       kFrame,
       FrameStep::Back,
       {"g1.SetPositions 200000", "SetTrackbarPosition 2"}},
      {"past the last", GraphState::Paused, 24 * kFrame, 24 * kFrame, FrameStep::Forward, {}},
      {"before the first", GraphState::Paused, 0, 0, FrameStep::Back, {}},
      {"past the last, playing",
       GraphState::Running,
       24 * kFrame,
       24 * kFrame,
       FrameStep::Forward,
       {"g1.Stop"}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    maker.made.clear();
    OpenSecond(c.run);
    Graph().framePosition = c.shownFrame;
    Graph().position = c.position;
    StepOneFrame(state, ui, c.step);
    EXPECT_EQ(log, c.calls);
    EXPECT_NE(Graph().state, GraphState::Running);
    EXPECT_TRUE(ui.redraws.empty()) << "the overlay waits for the frame to be shown";
  }
}

TEST_F(FrameStepTest, NothingStepsWithoutAFrameRateOrAnOpenVideo) {
  OpenSecond(GraphState::Running);
  Graph().frameInterval.reset();
  StepOneFrame(state, ui, FrameStep::Forward);
  EXPECT_TRUE(log.empty()) << "nor is the video stopped";
  state.held = GraphReferences{};
  Graph().frameInterval = kFrame;
  StepOneFrame(state, ui, FrameStep::Back);
  TogglePlayback(state);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameStepTest, TogglingStopsAPlayingVideoAndPlaysAStoppedOne) {
  OpenSecond(GraphState::Running);
  TogglePlayback(state);
  EXPECT_EQ(Graph().state, GraphState::Paused);
  TogglePlayback(state);
  EXPECT_EQ(Graph().state, GraphState::Running);
  EXPECT_EQ(log, (CallLog{"g1.Stop", "g1.Run"}));
}

}  // namespace
}  // namespace ostrel::testing
