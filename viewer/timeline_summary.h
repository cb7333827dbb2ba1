#pragma once

#include <cstdint>
#include <vector>

#include "track/track_store.h"

namespace ostrel {

// The most bins a summary holds, however long its recording: an hour at 30 frames a second
// comes to bins of about a tenth of a second, finer than any strip on screen shows.
inline constexpr std::int32_t kMostTimelineBins = 1 << 15;
// The step between frames assumed when the point file gives none (a single frame).
inline constexpr std::int32_t kAssumedFrameMs = 33;

// One stretch of the tracking clock: how much of it the point file's frames cover, and the
// most trajectories a frame in it draws.
struct TimelineBin {
  std::int32_t coveredMs = 0;
  std::int32_t mostAlive = 0;

  bool operator==(const TimelineBin&) const = default;
};

// The tracking data of one load along the tracking clock, in bins of equal length. It is
// made once per load, so that showing it at any width and under any clock offset takes no
// pass over the store.
//
// Each frame holds from its clock until the next frame's, or for one usual step (the median
// step between frames) when the next lies more than one and a half usual steps later or not
// later at all: what no frame holds is a gap. The trajectories alive in a frame are those it
// draws, the frame's run in the per-frame trajectory index.
struct TimelineSummary {
  std::int64_t firstMs = 0;  // the clock where bin 0 starts
  std::int64_t endMs = 0;    // where the last frame stops holding; the last bin may end short
  std::int32_t binMs = 1;
  std::int32_t frameMs = kAssumedFrameMs;  // the usual step between frames
  std::int32_t mostAlive = 0;              // over all bins
  std::vector<TimelineBin> bins;           // empty without point frames
  // The load the summary describes: each load's is one more than the one before.
  std::uint64_t load = 0;

  bool empty() const { return bins.empty(); }
  // The length of bin `bin`: binMs, but for a last bin that ends at endMs.
  std::int32_t BinLength(std::size_t bin) const;
};

TimelineSummary SummariseTracking(const TrackStore& store);

// What a stretch of the tracking clock holds: the share of it frames cover (0 to 1) and the
// most trajectories alive in the bins it touches.
struct TimelineSpan {
  double covered = 0.0;
  std::int32_t mostAlive = 0;

  bool operator==(const TimelineSpan&) const = default;
};

// The stretch from `fromMs` to `toMs` (not before it), in milliseconds that may fall between
// whole ones; what lies outside the summary counts as a gap. An empty stretch tells the
// point at `fromMs`.
TimelineSpan SpanOfTimeline(const TimelineSummary& summary, double fromMs, double toMs);

}  // namespace ostrel
