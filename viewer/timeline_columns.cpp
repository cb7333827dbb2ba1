#include "viewer/timeline_columns.h"

#include <algorithm>

#include "video/playback_clock.h"

namespace ostrel {
namespace {

// The tracking clock of a playback position, unwrapped: a strip spans the whole video, and a
// sum past 32 bits must not fold its end back onto its start.
double ClockOfPosition(ReferenceTime position, const ClockOffset& offset) {
  return static_cast<double>(position) / kReferenceUnitsPerMs * TimeScale + offset.startMs;
}

}  // namespace

std::vector<TimelineSpan> TimelineColumns(const TimelineSummary& summary, const ClockOffset& offset,
                                          ReferenceTime stop, int width) {
  std::vector<TimelineSpan> columns;
  if (width <= 0 || stop <= 0) return columns;
  columns.reserve(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const ReferenceTime from = stop * x / width;
    const ReferenceTime to = stop * (x + 1) / width;
    columns.push_back(
        SpanOfTimeline(summary, ClockOfPosition(from, offset), ClockOfPosition(to, offset)));
  }
  return columns;
}

int ColumnOfPosition(ReferenceTime position, ReferenceTime stop, int width) {
  if (width <= 0 || stop <= 0) return -1;
  const ReferenceTime within = std::clamp<ReferenceTime>(position, 0, stop - 1);
  return static_cast<int>(within * width / stop);
}

ReferenceTime PositionAtFraction(double fraction, ReferenceTime stop) {
  if (stop <= 0) return 0;
  const auto position =
      static_cast<ReferenceTime>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(stop));
  return std::clamp<ReferenceTime>(position, 0, stop - 1);
}

}  // namespace ostrel
