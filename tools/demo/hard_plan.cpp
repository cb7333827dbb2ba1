#include "tools/demo/hard_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

namespace ostrel::demo {
namespace {

double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

int UniformInt(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

template <typename T>
struct Weighted {
  T value;
  int weight;
};

template <typename T>
const T& Pick(std::span<const Weighted<T>> choices, std::mt19937& random) {
  int total = 0;
  for (const Weighted<T>& choice : choices) total += choice.weight;
  int roll = UniformInt(random, 0, total - 1);
  for (const Weighted<T>& choice : choices) {
    if (roll < choice.weight) return choice.value;
    roll -= choice.weight;
  }
  return choices.back().value;
}

struct PictureSize {
  int width;
  int height;
};

// Small pictures are favoured: a scene must be quick to make and to align.
constexpr Weighted<PictureSize> kSizes[] = {
    {{640, 480}, 35},  {{800, 600}, 15},  {{960, 540}, 15},
    {{1024, 768}, 10}, {{1280, 720}, 15}, {{1920, 1080}, 10},
};
// A drifting scene runs a minute or more, so its picture stays small.
constexpr Weighted<PictureSize> kLongSceneSizes[] = {{{640, 480}, 3}, {{800, 600}, 1}};
constexpr Weighted<int> kFrameRates[] = {{15, 10}, {20, 10}, {24, 10}, {25, 15},
                                         {30, 30}, {50, 10}, {60, 15}};
constexpr Weighted<int> kLongSceneFrameRates[] = {{15, 1}, {20, 1}, {25, 1}, {30, 2}};
// Half the trackers run on every frame, three in ten on every second frame and two in ten on every
// third.
constexpr Weighted<int> kTrackerEvery[] = {{1, 50}, {2, 30}, {3, 20}};

// What the longest scenes are allowed to cost: a minute of 640 x 480 at 30 frames a second.
constexpr double kPixelFrameBudget = 640.0 * 480.0 * 30.0 * 60.0;
constexpr int kShortestScene = 10;
constexpr int kShortestDriftingScene = 60;
// The most points a tracker writes for a frame.
constexpr int kMostPoints = 1000;

// Seven scenes in ten are Inside, two are Outside and one is Still.
HardCategory DrawCategory(std::mt19937& random) {
  const int roll = UniformInt(random, 0, 99);
  if (roll < 70) return HardCategory::Inside;
  if (roll < 90) return HardCategory::Outside;
  return HardCategory::Still;
}

// 20 to 120 ms a minute, either way, in a quarter of the scenes that move.
double DrawDrift(HardCategory category, std::mt19937& random) {
  // All three numbers are drawn before any of them is used, so the generator advances the same way
  // whatever the category.
  const bool drifts = UniformInt(random, 0, 3) == 0;
  const double amount = Uniform(random, 20.0, 120.0);
  const bool faster = UniformInt(random, 0, 1) == 0;
  if (!drifts || category == HardCategory::Still) return 0.0;
  return faster ? -amount : amount;
}

// Ten seconds to a minute, most of them short.
int DrawSeconds(const HardPlan& plan, bool drifting, std::mt19937& random) {
  const double u = Uniform(random, 0.0, 1.0);
  // A drifting scene lasts 60 to 74 seconds, since the truncation gives 0 to 14.
  if (drifting) return kShortestDriftingScene + static_cast<int>(15 * u);
  // Squaring u gathers the lengths near ten seconds: u = 0.5 gives 10 + 12 = 22.
  const int wanted = kShortestScene + static_cast<int>(50 * u * u);
  const double perSecond = static_cast<double>(plan.width) * plan.height * plan.fps;
  // At 1920 x 1080 and 60 fps the budget buys 552,960,000 / 124,416,000, which truncates to 4
  // seconds. The floor then raises the scene back to 10 seconds, so large pictures always get the
  // shortest length.
  const int affordable = static_cast<int>(kPixelFrameBudget / perSecond);
  return std::max(kShortestScene, std::min(wanted, affordable));
}

HardCodec DrawCodec(std::mt19937& random) {
  // Every quality is drawn before the switch, so each codec choice consumes the same draws.
  const int kind = UniformInt(random, 0, 4);
  const int h264Quality = UniformInt(random, 18, 34);
  const int mjpegQuality = UniformInt(random, 3, 20);
  const int mpeg4Quality = UniformInt(random, 2, 14);
  const int kbits = UniformInt(random, 4, 40) * 100;
  const std::string crf = std::to_string(h264Quality);
  switch (kind) {
    case 0: return {"mov", "libx264 -preset veryfast -crf " + crf, "h264 crf " + crf};
    case 1: return {"mp4", "libx264 -preset veryfast -crf " + crf, "h264 crf " + crf};
    case 2:
      return {"avi", "mjpeg -q:v " + std::to_string(mjpegQuality),
              "mjpeg q " + std::to_string(mjpegQuality)};
    case 3:
      return {"avi", "mpeg4 -q:v " + std::to_string(mpeg4Quality),
              "mpeg4 q " + std::to_string(mpeg4Quality)};
    default:
      return {"asf", "wmv2 -b:v " + std::to_string(kbits) + "k",
              "wmv2 " + std::to_string(kbits) + " kbit/s"};
  }
}

// Inside: anywhere within the range but its last half second. Outside: beyond the range by
// a second at least, up to four times the range.
std::int32_t DrawErrorMs(HardCategory category, std::mt19937& random) {
  const bool late = UniformInt(random, 0, 1) == 0;
  // With a range of 10,000 ms, inside errors are 0 to 9,500 ms and outside errors are 11,000 to
  // 40,000 ms, signed by `late`.
  const int inside = UniformInt(random, 0, kHardSceneRangeMs - 500);
  const int outside = UniformInt(random, kHardSceneRangeMs + 1000, 4 * kHardSceneRangeMs);
  const int size = category == HardCategory::Outside ? outside : inside;
  return late ? size : -size;
}

void DrawClock(HardPlan& plan, double drift, std::mt19937& random) {
  plan.clock.fps = plan.fps;
  plan.clock.driftMsPerMinute = drift;
  // Between 08:00 and 16:00 on the recording clock.
  plan.clock.trueStartMs = UniformInt(random, 8 * 3'600'000, 16 * 3'600'000);
  plan.clock.errorMs = DrawErrorMs(plan.category, random);
}

Exposure DrawExposure(const HardPlan& plan, std::mt19937& random) {
  Exposure exposure;
  exposure.swing = Uniform(random, 0.0, 0.08);
  // The swing's period is 10 to 40 seconds, converted to frames.
  exposure.periodFrames = Uniform(random, 10.0, 40.0) * plan.fps;
  exposure.phase = Uniform(random, 0.0, 2 * std::numbers::pi);
  const int steps = UniformInt(random, 1, 4);
  for (int i = 0; i < steps; ++i) {
    // Steps fall within the middle eight tenths of the video: for 300 frames, between frames 30
    // and 270.
    const int frame = UniformInt(random, plan.frames() / 10, plan.frames() * 9 / 10);
    const double size = Uniform(random, 0.08, 0.25);
    // A step either brightens or darkens by 8 to 25 percent.
    exposure.steps.push_back({frame, UniformInt(random, 0, 1) == 0 ? 1.0 + size : 1.0 - size});
  }
  std::sort(exposure.steps.begin(), exposure.steps.end(),
            [](const ExposureStep& a, const ExposureStep& b) { return a.frame < b.frame; });
  return exposure;
}

TrackerHabits DrawTracker(std::mt19937& random) {
  TrackerHabits tracker;
  tracker.every = Pick<int>(kTrackerEvery, random);
  tracker.jitterMs = Uniform(random, 0.0, 10.0);
  tracker.centreNoisePx = Uniform(random, 0.0, 3.0);
  tracker.missRate = Uniform(random, 0.0, 0.10);
  tracker.falseRate = Uniform(random, 0.0, 0.10);
  const int style = UniformInt(random, 0, 9);
  const int few = UniformInt(random, 2, 8);
  const int many = UniformInt(random, 9, 60);
  // Half the trackers report only the centre, three in ten report 2 to 8 features and two in ten
  // report 9 to 60.
  tracker.featuresPerObject = style < 5 ? 1 : style < 8 ? few : many;
  return tracker;
}

int DrawMovingCount(std::mt19937& random) {
  const int group = UniformInt(random, 0, 19);
  if (group < 2) return 1;
  if (group < 8) return UniformInt(random, 2, 3);
  if (group < 15) return UniformInt(random, 4, 6);
  return UniformInt(random, 7, 12);
}

void DrawObjects(HardPlan& plan, std::mt19937& random) {
  const bool still = plan.category == HardCategory::Still;
  const int moving = DrawMovingCount(random);
  // A still scene has at least one parked object, so the object count below is never zero.
  const int parked = UniformInt(random, still ? 1 : 0, 4);
  // The moving count is drawn even for a still scene, which then discards it.
  const int movingCount = still ? 0 : moving;
  // Feature points are thinned where so many objects would give more than a frame can hold.
  const int features =
      std::clamp(kMostPoints * 9 / 10 / (movingCount + parked), 1, plan.tracker.featuresPerObject);
  // The thinned count is written back so that the tracker sees how many features each object
  // really carries.
  plan.tracker.featuresPerObject = features;
  const ObjectStage stage{plan.width, plan.height, plan.fps, plan.frames()};
  for (int i = 0; i < movingCount; ++i) {
    // The first car comes early, so that every scene that moves moves within its video.
    const int enter = i == 0 ? UniformInt(random, 0, plan.frames() / 5)
                             : UniformInt(random, -plan.frames() / 4, plan.frames() * 17 / 20);
    plan.objects.push_back(DrawMovingObject(stage, enter, features, random));
  }
  // Parked objects come after the moving ones, which keeps the moving ones first in the list.
  for (int i = 0; i < parked; ++i)
    plan.objects.push_back(DrawParkedObject(stage, features, random));
}

void ApplySize(HardPlan& plan, const PictureSize& drawn, const HardOverrides& overrides) {
  // The picture size is still drawn when both sides are overridden, so later draws are not
  // shifted.
  plan.width = overrides.width.value_or(drawn.width);
  plan.height = overrides.height.value_or(drawn.height);
}

// With the error given, whether the truth lies inside the range decides the category.
void ApplyError(HardPlan& plan, const HardOverrides& overrides) {
  if (!overrides.errorMs) return;
  plan.clock.errorMs = *overrides.errorMs;
  // A still scene keeps its category whatever the error.
  if (plan.category == HardCategory::Still) return;
  plan.category = plan.InRange() ? HardCategory::Inside : HardCategory::Outside;
}

}  // namespace

double Exposure::GainAt(int frame) const {
  // A sine of depth `swing` around 1. For example, swing 0.05 gives a gain between 0.95 and 1.05
  // before any steps.
  double gain = 1.0 + swing * std::sin(2 * std::numbers::pi * frame / periodFrames + phase);
  for (const ExposureStep& step : steps) {
    // Every step at or before the frame multiplies in, so the steps accumulate: 1.2 then 0.9
    // leaves 1.08 after both.
    if (step.frame <= frame) gain *= step.factor;
  }
  return gain;
}

// Judged by the correction at the middle of the video, which under drift differs from the
// correction at its ends.
bool HardPlan::InRange() const { return std::abs(AdjustMs()) <= kHardSceneRangeMs; }

int HardPlan::MovingObjects() const {
  return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                        [](const SceneObject& o) { return !o.parked; }));
}

HardPlan DrawHardPlan(std::uint32_t seed, const HardOverrides& overrides) {
  std::mt19937 random(seed);
  HardPlan plan;
  plan.seed = seed;
  plan.category = DrawCategory(random);
  // The category is drawn before it is overridden, so the generator advances as it would without
  // the override.
  if (overrides.still) plan.category = HardCategory::Still;
  const double drift = DrawDrift(plan.category, random);
  const bool drifting = drift != 0.0;
  ApplySize(
      plan,
      drifting ? Pick<PictureSize>(kLongSceneSizes, random) : Pick<PictureSize>(kSizes, random),
      overrides);
  // value_or evaluates its argument either way, so the draw is taken even when an override
  // replaces it.
  plan.fps = overrides.fps.value_or(drifting ? Pick<int>(kLongSceneFrameRates, random)
                                             : Pick<int>(kFrameRates, random));
  // DrawSeconds reads the width and fps already set, so it must follow them.
  plan.seconds = overrides.seconds.value_or(DrawSeconds(plan, drifting, random));
  plan.codec = DrawCodec(random);
  DrawClock(plan, drift, random);
  // This must come after DrawClock, because the drawn error would otherwise overwrite the
  // override.
  ApplyError(plan, overrides);
  plan.background = Uniform(random, 60.0, 170.0);
  plan.contrast = Uniform(random, 15.0, 90.0);
  plan.noiseSigma = Uniform(random, 1.0, 6.0);
  // DrawExposure needs frames(), so it comes after seconds and fps are settled.
  plan.exposure = DrawExposure(plan, random);
  plan.tracker = DrawTracker(random);
  // DrawObjects comes last because it thins the tracker's feature count and needs the final size,
  // rate and length.
  DrawObjects(plan, random);
  return plan;
}

}  // namespace ostrel::demo
