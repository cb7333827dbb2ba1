/*
 * Checks when choosing overlay options, or following a shown frame, asks the scripted interface
 * for a redraw. Each RefreshOverlay call is recorded in ui.redraws as its in-sync flag, but
 * nothing is drawn. DrawnAs therefore writes into state.overlay->shown what a redraw would have
 * left. This lets a test tell a change apart from a frame already on screen with the same options.
 */
#include "viewer/overlay_choices.h"

#include <gtest/gtest.h>

#include <vector>

#include "overlay/overlay_state.h"
#include "tests/viewer/playback_fixture.h"
#include "viewer/playback_control.h"

namespace ostrel::testing {
namespace {

class OverlayChoicesTest : public PlaybackTest {
 protected:
  // The overlay as a redraw of `slot` would leave it: the scripted interface draws nothing.
  void DrawnAs(std::int32_t slot, bool inSync, const OverlayOptions& options) {
    // The current video rectangle is kept, so between calls only the slot, the sync flag and the
    // options differ from the record.
    state.overlay->shown = {slot, inSync, state.videoRect, options};
  }
};

TEST_F(OverlayChoicesTest, AChoiceRedrawsTheFrameOnScreenAsFarInSyncAsItWasDrawn) {
  state.overlay = CreateOverlayResources(QSize(800, 556));
  OverlayOptions wide;
  wide.lineScale = 2;
  ChooseOverlayOptions(state, ui, wide);
  EXPECT_EQ(state.overlayOptions, wide);
  EXPECT_TRUE(ui.redraws.empty()) << "nothing drawn yet: the first frame takes the choice";
  OverlayOptions byId;
  byId.colouring = OverlayColouring::ById;
  // Both flags are tried because the redraw must carry the flag the frame was drawn with, not one
  // worked out afresh.
  for (const bool inSync : {true, false}) {
    ui.redraws.clear();
    DrawnAs(3, inSync, wide);
    ChooseOverlayOptions(state, ui, byId);
    EXPECT_EQ(state.overlayOptions, byId);
    EXPECT_EQ(ui.redraws, std::vector<bool>{inSync});
    // Marks the redraw as done, so repeating the choice finds these options already on screen.
    DrawnAs(3, inSync, byId);
    ChooseOverlayOptions(state, ui, byId);
    EXPECT_EQ(ui.redraws.size(), 1u) << "the same choice again draws nothing new";
  }
  // Released overlay resources: the choice is only kept.
  state.overlay.reset();
  ui.redraws.clear();
  ChooseOverlayOptions(state, ui, OverlayOptions{});
  EXPECT_EQ(state.overlayOptions, OverlayOptions{});
  EXPECT_TRUE(ui.redraws.empty());
}

TEST_F(OverlayChoicesTest, TheShownFrameIsDrawnAgainOnlyWhenTheOptionsChanged) {
  OpenQuietly(Camera({0, 1000, 2000}));
  state.overlay = CreateOverlayResources(QSize(800, 556));
  Graph().framePosition = 10'000'000;  // 1 s
  // From a fresh state, the frame at 1 s becomes current and is drawn in sync.
  FollowShownFrame(state, ui);
  ASSERT_EQ(ui.redraws, std::vector<bool>{true});
  // Records the current slot as drawn in sync with the current options, so the next follow finds
  // nothing changed.
  DrawnAs(state.trackStore.CurrentSlot, true, state.overlayOptions);
  FollowShownFrame(state, ui);
  EXPECT_EQ(ui.redraws.size(), 1u) << "the frame is on screen as it should be";
  // Options changed directly on the state: the follow itself has to compare them with what is
  // shown.
  state.overlayOptions.ids = true;
  FollowShownFrame(state, ui);
  EXPECT_EQ(ui.redraws, (std::vector<bool>{true, true})) << "drawn with other options";
}

}  // namespace
}  // namespace ostrel::testing
