/*
 * Builds the text shown for a picked overlay box or point, and the h:mm:ss.mmm form of clock
 * times. PickDetailsText chooses the builder by the pick's kind. Each builder checks the pick's
 * indices against the store and returns an empty string when they fall outside it. Otherwise it
 * joins a line of facts made by Format with the line FrameLine makes for the frame.
 */
#include "viewer/pick_details.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "track/frame_lookup.h"

namespace ostrel {
namespace {

std::string Format(const char* format, auto... values) {
  char text[160];
  const int length = std::snprintf(text, sizeof text, format, values...);
  // snprintf returns a negative value on an encoding error, and the text is then empty.
  if (length < 0) return {};
  // snprintf reports the length it would have written, so a longer text is cut to the 159
  // characters the buffer holds.
  return std::string(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
}

std::string FrameLine(std::int32_t frame, ClockMs clock) {
  return Format("Frame %d at %d ms (", frame, clock) + ClockTimeText(clock) + ")";
}

// The mean of the samples' own scores: the header's score is their total for some kinds and
// already their mean for others, so it says nothing alone.
double MeanScore(const Trajectory& trajectory) {
  double total = 0.0;
  for (const TrajectorySample& sample : trajectory.samples) total += sample.score;
  // BoxText calls this only after finding the picked sample, so the trajectory has at least one
  // sample here.
  return total / static_cast<double>(trajectory.samples.size());
}

std::string BoxText(const TrackStore& store, const OverlayPick& pick) {
  if (pick.trajectory < 0 || pick.trajectory >= store.trajectoryCount()) return {};
  const Trajectory& trajectory = store.trajectories[static_cast<std::size_t>(pick.trajectory)];
  if (pick.sample < 0 || pick.sample >= trajectory.sampleCount()) return {};
  const TrajectorySample& sample = trajectory.samples[static_cast<std::size_t>(pick.sample)];
  const TrajectoryHeader& header = trajectory.header;
  return Format("Trajectory %d\nKind %d, score %.3f (trajectory mean %.3f)\n", header.id,
                header.kind, sample.score, MeanScore(trajectory)) +
         FrameLine(sample.frame, sample.clockMs);
}

std::string PointText(const TrackStore& store, const OverlayPick& pick) {
  const PointFrame* frame = CurrentPointFrame(store);
  const auto points = CurrentFramePoints(store);
  if (frame == nullptr || !points || pick.point < 0) return {};
  // The point index is checked against the frame's own points, which can be fewer than when the
  // pick was made.
  if (static_cast<std::size_t>(pick.point) >= points->size()) return {};
  const TrackPoint& point = (*points)[static_cast<std::size_t>(pick.point)];
  return Format("Point at x %.4f, y %.4f\n", point.x, point.y) +
         FrameLine(frame->frame, frame->clockMs);
}

}  // namespace

std::string ClockTimeText(ClockMs time) {
  // The value is widened before llabs, so the most negative time still has a magnitude that fits.
  // For example, -3723004 gives 1 hour, 2 minutes, 3 seconds and 4 ms, shown as -1:02:03.004.
  const std::int64_t magnitude = std::llabs(std::int64_t{time});
  const std::int64_t hours = magnitude / 3'600'000;
  const std::int64_t minutes = magnitude / 60'000 % 60;
  const std::int64_t seconds = magnitude / 1000 % 60;
  const std::int64_t millis = magnitude % 1000;
  return Format("%s%lld:%02lld:%02lld.%03lld", time < 0 ? "-" : "", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds),
                static_cast<long long>(millis));
}

std::string PickDetailsText(const TrackStore& store, const OverlayPick& pick) {
  return pick.kind == OverlayPick::Kind::Box ? BoxText(store, pick) : PointText(store, pick);
}

}  // namespace ostrel
