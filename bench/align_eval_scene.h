#pragma once

#include <QString>
#include <optional>

// One hard scene made from its seed and aligned by ostrel-cli, as a user runs it, with
// what its truth.json says the answer is.
struct SceneTruth {
  int width = 0;
  int height = 0;
  int fps = 0;
  int seconds = 0;
  QString codec;
  int trackerEvery = 1;
  int featuresPerObject = 1;
  int movingObjects = 0;
  double driftMsPerMinute = 0.0;
  double adjustMs = 0.0;  // right at the middle of the video
  double adjustMsAtStart = 0.0;
  double adjustMsAtEnd = 0.0;
  bool still = false;
  bool inRange = true;
};

// Which of the three kinds of scene it is: the answers expected differ.
enum class SceneKind { MotionInside, Outside, Still };
SceneKind KindOf(const SceneTruth& truth);

struct AlignAnswer {
  QString verdict;  // as the JSON says it, or "failed" when there was no JSON to read
  std::optional<double> adjustMs;
  double confidence = 0.0;
  int stepMs = 0;
  // The drift the alignment measured along the video, when it says.
  std::optional<double> driftMsPerMinute;
  int exitStatus = -1;
  QString problem;  // the last line of standard error when align failed
};

struct SceneResult {
  unsigned seed = 0;
  SceneTruth truth;
  AlignAnswer answer;
  double makeSeconds = 0.0;
  double alignSeconds = 0.0;

  double FrameMs() const { return 1000.0 / truth.fps; }
  bool Found() const { return answer.verdict == "found" && answer.adjustMs.has_value(); }
  // The found correction minus the right one at the middle of the video.
  double ErrorMs() const { return *answer.adjustMs - truth.adjustMs; }
  bool WithinOneFrame() const;
  // Found within a frame of the correction that is right somewhere along the video: with a
  // drifting clock no one correction is right all along.
  bool WithinSpan() const;
  // Found within a frame where the truth is inside the range, nothing found elsewhere.
  bool Right() const;
};

struct ScenePrograms {
  QString makeDemoData;
  QString cli;
};

// Makes the scene of `seed` in `folder` and aligns its video. Throws std::runtime_error
// when the scene could not be made or its truth could not be read.
SceneResult RunScene(const ScenePrograms& programs, unsigned seed, const QString& folder);
