#pragma once

#include <cstdint>

#include "track/clock_ms.h"

namespace ostrel::demo {

// The clocks of a hard scene. The camera stamps its video with a nominal frame rate, but its
// real rate may be a little off (drift), and its log says the video started `errorMs` later
// than it really did. The tracker stamps each frame with the recording clock's true time.
struct HardClock {
  ClockMs trueStartMs = 0;        // the recording clock's time of the first frame
  std::int32_t errorMs = 0;       // the camera log's start minus the true start
  double driftMsPerMinute = 0.0;  // how much the right correction grows per minute of video
  int fps = 30;                   // the nominal frame rate, which the video file states

  // Where frame `frame` is played, in ms from the start of the video.
  double PositionMs(int frame) const { return frame * 1000.0 / fps; }
  // When frame `frame` was really taken, on the recording clock.
  double RecordingMs(int frame) const {
    return trueStartMs + PositionMs(frame) * (1.0 + driftMsPerMinute / 60'000.0);
  }
  // The correction c that makes log start + c + position the true time of the frame played
  // at `positionMs`: the value the camera log's TIMEADJ line should hold there.
  double CorrectionAt(double positionMs) const {
    return -errorMs + driftMsPerMinute * positionMs / 60'000.0;
  }
  // The start the camera log gives for the video.
  ClockMs LogStartMs() const { return trueStartMs + errorMs; }
};

}  // namespace ostrel::demo
