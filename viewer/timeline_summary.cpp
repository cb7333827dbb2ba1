/*
 * Turns one load's point frames into a per-load summary along the tracking clock. Each frame gets
 * a hold, a clock range sized from the median forward step, and the count of trajectories it
 * draws. The holds' overall span is cut into at most kMostTimelineBins equal bins, and FillBins
 * records how much of each bin is covered and the most trajectories alive in it. SpanOfTimeline
 * later reads only these bins, prorating the bins a stretch cuts through. firstMs, endMs and binMs
 * must be set before FillBins, because BinLength reads them.
 */
#include "viewer/timeline_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "overlay/slot_trajectories.h"

namespace ostrel {
namespace {

// The most of many values over ranges of bins, each range raised in logarithmic time: a
// frame's hold may reach over many bins when its clocks are far apart or go back.
class RangeMaxima {
 public:
  // A bottom-up tree: leaves sit at size..2*size-1, and a raise tags the ancestors that cover its
  // range.
  explicit RangeMaxima(std::size_t size) : size_(size), tags_(2 * size, 0) {}

  // Raises bins [from, to) to at least `value`.
  void Raise(std::size_t from, std::size_t to, std::int32_t value) {
    // For example, with size 4, Raise(1, 3) starts at nodes 5 and 7, tags node 5 (odd from) and
    // node 6 (odd to, stepped back), then stops when both halve to 3.
    for (from += size_, to += size_; from < to; from /= 2, to /= 2) {
      if (from % 2 == 1) RaiseTag(from++, value);
      if (to % 2 == 1) RaiseTag(--to, value);
    }
  }

  // A bin's value is the highest tag on its path to the root; a bin that no raise reached stays 0.
  std::int32_t At(std::size_t bin) const {
    std::int32_t most = 0;
    for (bin += size_; bin > 0; bin /= 2) most = std::max(most, tags_[bin]);
    return most;
  }

 private:
  void RaiseTag(std::size_t node, std::int32_t value) {
    tags_[node] = std::max(tags_[node], value);
  }

  std::size_t size_;
  std::vector<std::int32_t> tags_;
};

// Where a frame's clock holds, and the trajectories it draws.
struct FrameHold {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int32_t alive = 0;
};

std::int64_t Step(const std::vector<PointFrame>& frames, std::size_t i) {
  // Computed in 64 bits, so that clocks far apart cannot overflow; the result is negative when the
  // clock goes back.
  return std::int64_t{frames[i + 1].clockMs} - frames[i].clockMs;
}

// The median of the steps that go forward; kAssumedFrameMs when none does.
std::int32_t UsualFrameStep(const std::vector<PointFrame>& frames) {
  std::vector<std::int64_t> steps;
  steps.reserve(frames.size());
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    if (const std::int64_t step = Step(frames, i); step > 0) steps.push_back(step);
  }
  if (steps.empty()) return kAssumedFrameMs;
  // With an even count this takes the upper middle: steps {30, 33, 40, 100} give 40.
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(*middle, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t HoldLength(const std::vector<PointFrame>& frames, std::size_t i,
                        std::int32_t frameMs) {
  if (i + 1 < frames.size()) {
    const std::int64_t step = Step(frames, i);
    // With frameMs 33, a step of 49 is kept (98 ≤ 99), but a step of 50 falls back to 33 and
    // leaves a gap. The last frame, and any frame whose clock goes back, also holds for frameMs.
    if (step > 0 && 2 * step <= 3 * std::int64_t{frameMs}) return step;
  }
  return frameMs;
}

std::int32_t AliveIn(const TrackStore& store, const PointFrame& frame) {
  // A frame outside the store's slot range draws nothing.
  const std::int64_t slot = std::int64_t{frame.frame} - store.firstFrame;
  if (slot < 0 || slot > std::numeric_limits<std::int32_t>::max()) return 0;
  return SlotTrajectoryRun(store, static_cast<std::int32_t>(slot)).count;
}

std::vector<FrameHold> FrameHolds(const TrackStore& store, std::int32_t frameMs) {
  const std::vector<PointFrame>& frames = store.pointFrames;
  std::vector<FrameHold> holds;
  holds.reserve(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::int64_t from = frames[i].clockMs;
    holds.push_back({from, from + HoldLength(frames, i, frameMs), AliveIn(store, frames[i])});
  }
  return holds;
}

// Meant for a non-negative value and a positive divisor.
std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return (value + divisor - 1) / divisor;
}

void AddCovered(TimelineBin& bin, std::int64_t ms, std::int32_t binLength) {
  // Capped at the bin's length, so overlapping holds never count for more than the bin.
  bin.coveredMs = static_cast<std::int32_t>(std::min<std::int64_t>(bin.coveredMs + ms, binLength));
}

// Lays the holds over the bins: the partly covered bins at either end of a hold take their
// share at once, the whole ones between are counted through a difference array, so that a
// hold costs the same however many bins it spans.
void FillBins(TimelineSummary& summary, const std::vector<FrameHold>& holds) {
  const std::size_t count = summary.bins.size();
  const std::int64_t binMs = summary.binMs;
  std::vector<std::int32_t> wholeDepth(count + 1, 0);
  RangeMaxima alive(count);
  for (const FrameHold& hold : holds) {
    const std::int64_t from = hold.from - summary.firstMs;
    const std::int64_t to = hold.to - summary.firstMs;
    // from is never negative, since firstMs is the least hold start, and to > from, since every
    // hold length is positive. For example, with binMs 10, a hold from 5 to 25 gives first 0 and
    // last 2.
    const auto first = static_cast<std::size_t>(from / binMs);
    const auto last = static_cast<std::size_t>((to - 1) / binMs);
    alive.Raise(first, last + 1, hold.alive);
    if (first == last) {
      AddCovered(summary.bins[first], to - from, summary.BinLength(first));
      continue;
    }
    AddCovered(summary.bins[first], static_cast<std::int64_t>(first + 1) * binMs - from,
               summary.BinLength(first));
    AddCovered(summary.bins[last], to - static_cast<std::int64_t>(last) * binMs,
               summary.BinLength(last));
    // Marks only the bins strictly between first and last; when last is first + 1, the two marks
    // cancel.
    ++wholeDepth[first + 1];
    --wholeDepth[last];
  }
  std::int32_t depth = 0;
  for (std::size_t bin = 0; bin < count; ++bin) {
    depth += wholeDepth[bin];
    // A bin wholly under some hold is full, whatever partial shares it gathered.
    if (depth > 0) summary.bins[bin].coveredMs = summary.BinLength(bin);
    summary.bins[bin].mostAlive = alive.At(bin);
    summary.mostAlive = std::max(summary.mostAlive, summary.bins[bin].mostAlive);
  }
}

}  // namespace

std::int32_t TimelineSummary::BinLength(std::size_t bin) const {
  const std::int64_t start = firstMs + static_cast<std::int64_t>(bin) * binMs;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(endMs - start, 0, binMs));
}

TimelineSummary SummariseTracking(const TrackStore& store) {
  TimelineSummary summary;
  if (store.pointFrames.empty()) return summary;
  summary.frameMs = UsualFrameStep(store.pointFrames);
  const std::vector<FrameHold> holds = FrameHolds(store, summary.frameMs);
  summary.firstMs = holds.front().from;
  summary.endMs = holds.front().to;
  for (const FrameHold& hold : holds) {
    summary.firstMs = std::min(summary.firstMs, hold.from);
    summary.endMs = std::max(summary.endMs, hold.to);
  }
  const std::int64_t span = summary.endMs - summary.firstMs;
  // With span 100000, binMs is ceil(100000 / 32768) = 4, which gives 25000 bins, within the limit.
  summary.binMs =
      static_cast<std::int32_t>(std::max<std::int64_t>(1, CeilDiv(span, kMostTimelineBins)));
  summary.bins.resize(static_cast<std::size_t>(CeilDiv(span, summary.binMs)));
  FillBins(summary, holds);
  return summary;
}

TimelineSpan SpanOfTimeline(const TimelineSummary& summary, double fromMs, double toMs) {
  if (summary.empty()) return {};
  const auto first = static_cast<double>(summary.firstMs);
  const double binMs = summary.binMs;
  // A stretch without length reads the single bin holding fromMs.
  if (toMs <= fromMs) {
    if (fromMs < first || fromMs >= static_cast<double>(summary.endMs)) return {};
    const auto bin = static_cast<std::size_t>((fromMs - first) / binMs);
    const TimelineBin& at = summary.bins[bin];
    return {static_cast<double>(at.coveredMs) / summary.BinLength(bin), at.mostAlive};
  }
  const double from = std::max(fromMs, first);
  const double to = std::min(toMs, static_cast<double>(summary.endMs));
  if (to <= from) return {};
  TimelineSpan span;
  double covered = 0.0;
  const auto end =
      std::min(summary.bins.size(), static_cast<std::size_t>(std::ceil((to - first) / binMs)));
  for (auto bin = static_cast<std::size_t>((from - first) / binMs); bin < end; ++bin) {
    const double binFrom = first + static_cast<double>(bin) * binMs;
    const double length = summary.BinLength(bin);
    const double overlap = std::min(to, binFrom + length) - std::max(from, binFrom);
    if (overlap <= 0.0) continue;
    covered += overlap * summary.bins[bin].coveredMs / length;
    span.mostAlive = std::max(span.mostAlive, summary.bins[bin].mostAlive);
  }
  // Divided by the whole requested length, so the parts outside the summary count as gap; the cap
  // absorbs rounding.
  span.covered = std::min(1.0, covered / (toMs - fromMs));
  return span;
}

}  // namespace ostrel
