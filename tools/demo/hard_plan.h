#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/demo/hard_clock.h"
#include "tools/demo/hard_objects.h"

namespace ostrel::demo {

// What a hard scene is made to test: alignment whose answer lies within the search range
// the viewer uses, beyond it, or a picture where nothing moves and no answer exists.
enum class HardCategory { Inside, Outside, Still };

// The search range of the viewer's alignment, which decides whether a scene's truth lies
// inside or outside it.
inline constexpr std::int32_t kHardSceneRangeMs = 10'000;

// How the video is compressed: its container, ffmpeg's encoder with its quality setting,
// and a short name for reports ("h264 crf 27").
struct HardCodec {
  std::string extension;
  std::string encoder;
  std::string name;
};

// A sudden change of the camera's exposure, from frame `frame` on.
struct ExposureStep {
  int frame = 0;
  double factor = 1.0;
};

// The camera's gain: a slow swing around 1, times every step taken so far.
struct Exposure {
  double swing = 0.0;  // the slow change's depth, as a share
  double periodFrames = 1.0;
  double phase = 0.0;
  std::vector<ExposureStep> steps;

  double GainAt(int frame) const;
};

// How the tracker behaves.
struct TrackerHabits {
  int every = 1;               // it runs on every 1st, 2nd or 3rd frame
  double jitterMs = 0.0;       // its clock stamps are off by up to this much either way
  double centreNoisePx = 0.0;  // its points and boxes are off by this much (one deviation)
  double missRate = 0.0;       // share of moving objects it misses in a frame
  double falseRate = 0.0;      // false points, as a share of the true ones
  int featuresPerObject = 1;   // 1: the box's centre; more: feature points on the object
};

// The properties a seed chooses; those given here replace the seed's choice.
struct HardOverrides {
  std::optional<int> seconds;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> fps;
  std::optional<std::int32_t> errorMs;
  bool still = false;
};

// Everything that makes up one hard scene, drawn from its seed.
struct HardPlan {
  std::uint32_t seed = 0;
  int width = 640;
  int height = 480;
  int fps = 30;
  int seconds = 10;
  HardCategory category = HardCategory::Inside;
  HardCodec codec;
  HardClock clock;
  double background = 110.0;  // the texture's mean grey level
  double contrast = 40.0;     // the texture's span in grey levels
  double noiseSigma = 2.0;    // the sensor's noise, grey levels
  Exposure exposure;
  TrackerHabits tracker;
  std::vector<SceneObject> objects;  // the moving ones, then the parked ones

  int frames() const { return seconds * fps; }
  double durationMs() const { return clock.PositionMs(frames() - 1); }
  // The correction that is right at the middle of the video, and at its ends.
  double AdjustMs() const { return clock.CorrectionAt(durationMs() / 2); }
  double AdjustMsAtStart() const { return clock.CorrectionAt(0.0); }
  double AdjustMsAtEnd() const { return clock.CorrectionAt(durationMs()); }
  bool InRange() const;
  int MovingObjects() const;
};

// The scene of seed `seed`: the same seed always gives the same scene.
HardPlan DrawHardPlan(std::uint32_t seed, const HardOverrides& overrides = {});

}  // namespace ostrel::demo
