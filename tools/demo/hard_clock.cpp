/*
 * Defines HardClock's frame position, its true recording time under drift, and the TIMEADJ
 * correction at a playback position.
 */
#include "tools/demo/hard_clock.h"

namespace ostrel::demo {

double HardClock::PositionMs(int frame) const { return frame * 1000.0 / fps; }

double HardClock::RecordingMs(int frame) const {
  const double position = PositionMs(frame);
  return trueStartMs + position * (1.0 + driftMsPerMinute / 60'000.0);
}

double HardClock::CorrectionAt(double positionMs) const {
  return -errorMs + driftMsPerMinute * positionMs / 60'000.0;
}

}  // namespace ostrel::demo
