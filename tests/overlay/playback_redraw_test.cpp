#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "overlay/live_overlay.h"
#include "overlay/overlay_state.h"
#include "overlay/pixel_canvas.h"
#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

using testing::BoxCorners;
using testing::SampleAtPixel;
using testing::StoreBuilder;

constexpr int kSlots = 160;
const QSize kClient(640, 480);

// A trajectory wandering over the picture from slot 0 on, one sample a slot: mostly small
// steps that cross and retrace each other, and now and then what makes a trail more than one
// stroke (a centre outside the picture, a jump of over 400 pixels, a break) or long strides.
std::vector<TrajectorySample> Wandering(std::mt19937& random, const VideoRect& rect) {
  std::uniform_int_distribution<int> event(0, 99);
  std::uniform_int_distribution<int> small(-9, 9);
  std::uniform_int_distribution<int> stride(-120, 120);
  std::uniform_int_distribution<int> anywhere(0, 639);
  int x = 100 + anywhere(random) / 2;
  int y = 100 + anywhere(random) / 3;
  std::vector<TrajectorySample> samples;
  for (int i = 0; i < kSlots; ++i) {
    const int roll = event(random);
    int shownX = x;
    std::int32_t breakFlag = 0;
    if (roll < 3) {
      shownX = -40;  // not visible: the pen lifts
    } else if (roll < 5) {
      x = x < 320 ? x + 450 : x - 450;  // too far to join
    } else if (roll < 7) {
      breakFlag = 1;
    } else if (roll < 15) {
      x += stride(random);
      y += stride(random);
    } else {
      x += small(random);
      y += small(random);
    }
    x = std::clamp(x, 10, 629);
    y = std::clamp(y, 10, 469);
    if (roll >= 3) shownX = x;
    samples.push_back(
        SampleAtPixel(rect, shownX, y, BoxCorners(x - 6, y - 5, x + 6, y + 5), breakFlag));
  }
  return samples;
}

TrackStore WanderingStore(std::mt19937& random, const VideoRect& rect, int trajectories) {
  StoreBuilder builder(kSlots);
  for (int t = 0; t < trajectories; ++t) {
    // Kinds 3 and 4 keep the pen of the trajectory drawn before them.
    const std::int32_t index = builder.Trajectory(t % 5, Wandering(random, rect));
    for (int slot = 0; slot < kSlots; ++slot) builder.Show(slot, index, slot);
  }
  return builder.Build(0);
}

// The trajectory layer as the canvas draws it line by line, on a clear mask.
QImage DrawnLineByLine(const TrackStore& store, const VideoRect& rect) {
  QImage mask = MakeClearSurface(kClient);
  const OverlayPens pens = MakeOverlayPens();
  PixelCanvas dc(mask, DrawMode::Xor, pens.whitePen);
  const FrameTrajectoryIndex& shown =
      store.frameTrajectoryIndex[static_cast<std::size_t>(store.CurrentSlot)];
  for (int i = 0; i < shown.count; ++i) {
    const FrameTrajectoryList& entry =
        store.frameTrajectoryList[static_cast<std::size_t>(shown.first + i)];
    DrawTrajectoryTrail(dc, pens, {store, rect}, entry.trajectory, entry.sample);
  }
  return mask;
}

// Playback's steps: mostly a few frames on, sometimes back, a seek, the picture moved, a
// spell out of sync.
struct Step {
  std::int32_t slot;
  VideoRect rect;
  bool inSync;
};

std::vector<Step> PlaybackSteps(std::mt19937& random, int count) {
  std::uniform_int_distribution<int> event(0, 99);
  std::uniform_int_distribution<int> seek(0, kSlots - 1);
  std::vector<Step> steps;
  Step step{0, VideoRect{0, 0, 640, 480}, true};
  for (int i = 0; i < count; ++i) {
    const int roll = event(random);
    if (roll < 50) {
      step.slot += 1 + roll % 3;
    } else if (roll < 65) {
      step.slot -= 1 + roll % 2;
    } else if (roll < 72) {
      step.slot = seek(random);
    } else if (roll < 76) {
      step.rect = roll % 2 == 0 ? VideoRect{0, 0, 640, 480} : VideoRect{-30, 12, 700, 450};
    } else if (roll < 80) {
      step.inSync = !step.inSync;
    }  // else the same frame is redrawn
    step.slot = std::clamp(step.slot, 0, kSlots - 1);
    steps.push_back(step);
  }
  return steps;
}

// Whatever way playback goes, a redraw leaves the mask as drawing the frame's trails line by
// line on a clear mask does.
TEST(RedrawOverlays, RedrawsMatchTheTrailsDrawnLineByLine) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    TrackStore store = WanderingStore(random, VideoRect{0, 0, 640, 480}, 9);
    auto overlay = CreateOverlayResources(kClient);
    for (const Step& step : PlaybackSteps(random, 240)) {
      store.CurrentSlot = step.slot;
      RedrawOverlays(*overlay, {store, step.rect}, step.inSync);
      const QImage expected =
          step.inSync ? DrawnLineByLine(store, step.rect) : MakeClearSurface(kClient);
      ASSERT_TRUE(Surface(*overlay) == expected)
          << "seed " << seed << ", slot " << step.slot << ", rect left " << step.rect.left;
    }
  }
}

}  // namespace
}  // namespace ostrel
