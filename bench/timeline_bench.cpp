// The timeline strip for a one-hour recording: 108,000 point frames at 30 a second with a
// two-second gap every ten minutes, and 3,000 trajectories of two minutes each, started so that
// about 100 are alive at any moment (10.8 million (trajectory, sample) pairs). The summary an
// Open makes of it, the strip's columns for a video under a clock offset, their painting, and
// the three together: what showing the strip adds to an Open.
//
// The summary reads the point frames and the per-frame trajectory index, which the store holds
// at full size; the samples themselves (1.1 GB here) it never reads, so the trajectories are
// left without them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/timeline_painting.h"
#include "video/playback_clock.h"
#include "viewer/timeline_columns.h"
#include "viewer/timeline_summary.h"

namespace ostrel {
namespace {

constexpr std::int32_t kFrames = 108'000;
constexpr std::int32_t kTrajectories = 3'000;
constexpr std::int32_t kTrajectoryFrames = 3'600;
constexpr std::int32_t kFramesPerGap = 18'000;
constexpr std::int32_t kGapFrames = 60;
constexpr ClockMs kStartMs = 36'000'000;
constexpr int kStripWidth = 1920;
constexpr int kStripHeight = 44;

std::int32_t FirstFrameOf(std::int32_t trajectory) {
  return trajectory * (kFrames - kTrajectoryFrames) / (kTrajectories - 1);
}

TrackStore HourStore() {
  TrackStore store;
  store.slotCount = kFrames;
  for (std::int32_t frame = 0; frame < kFrames; ++frame) {
    if (frame % kFramesPerGap >= kFramesPerGap - kGapFrames) {
      store.frameIndex.push_back(-1);
      continue;
    }
    store.frameIndex.push_back(store.pointFrameCount());
    store.pointFrames.push_back({frame, kStartMs + frame * 1000 / 30, 0, 0});
  }
  std::vector<std::int32_t> alive(kFrames, 0);
  for (std::int32_t t = 0; t < kTrajectories; ++t) {
    for (std::int32_t f = FirstFrameOf(t); f < FirstFrameOf(t) + kTrajectoryFrames; ++f)
      ++alive[static_cast<std::size_t>(f)];
  }
  std::int32_t first = 0;
  for (std::int32_t frame = 0; frame < kFrames; ++frame) {
    const std::int32_t count = alive[static_cast<std::size_t>(frame)];
    store.frameTrajectoryIndex.push_back({first, static_cast<std::int16_t>(count)});
    first += count;
  }
  store.frameTrajectoryList.resize(static_cast<std::size_t>(first));
  for (std::int32_t t = 0; t < kTrajectories; ++t) {
    for (std::int32_t s = 0; s < kTrajectoryFrames; ++s) {
      const std::int32_t frame = FirstFrameOf(t) + s;
      FrameTrajectoryIndex& run = store.frameTrajectoryIndex[static_cast<std::size_t>(frame)];
      // The runs are filled in trajectory order; `first` counts the entries placed so far.
      store.frameTrajectoryList[static_cast<std::size_t>(run.first)] = {t, s};
      ++run.first;
    }
  }
  for (std::int32_t frame = kFrames - 1; frame >= 0; --frame) {
    FrameTrajectoryIndex& run = store.frameTrajectoryIndex[static_cast<std::size_t>(frame)];
    run.first -= run.count;
  }
  store.trajectories.resize(kTrajectories);
  return store;
}

const TrackStore& Store() {
  static const TrackStore store = HourStore();
  return store;
}

// The video starts a second after the tracking data and runs its full hour.
const ClockOffset kOffset{kStartMs + 1000, 0};
constexpr ReferenceTime kStop = ReferenceTime{3'600'000} * kReferenceUnitsPerMs;

void PaintStrip(const TimelineSummary& summary, QImage& image) {
  const std::vector<TimelineSpan> columns = TimelineColumns(summary, kOffset, kStop, kStripWidth);
  QPainter painter(&image);
  PaintTimeline(painter, image.rect(), image.rect(), columns, summary.mostAlive,
                ColumnOfPosition(kStop / 3, kStop, kStripWidth));
}

void BM_SummariseHour(benchmark::State& state) {
  const TrackStore& store = Store();
  for (auto _ : state) {
    TimelineSummary summary = SummariseTracking(store);
    benchmark::DoNotOptimize(summary.bins.data());
  }
  const TimelineSummary summary = SummariseTracking(store);
  state.counters["bins"] = static_cast<double>(summary.bins.size());
  state.counters["binMs"] = summary.binMs;
  state.counters["mostAlive"] = summary.mostAlive;
}
BENCHMARK(BM_SummariseHour)->Unit(benchmark::kMillisecond);

void BM_ColumnsHour(benchmark::State& state) {
  const TimelineSummary summary = SummariseTracking(Store());
  for (auto _ : state) {
    std::vector<TimelineSpan> columns = TimelineColumns(summary, kOffset, kStop, kStripWidth);
    benchmark::DoNotOptimize(columns.data());
  }
}
BENCHMARK(BM_ColumnsHour)->Unit(benchmark::kMillisecond);

void BM_PaintHour(benchmark::State& state) {
  const TimelineSummary summary = SummariseTracking(Store());
  const std::vector<TimelineSpan> columns = TimelineColumns(summary, kOffset, kStop, kStripWidth);
  QImage image(kStripWidth, kStripHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintTimeline(painter, image.rect(), image.rect(), columns, summary.mostAlive, 600);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintHour)->Unit(benchmark::kMillisecond);

// The summary, the columns and the first paint, as an Open followed by the strip's first
// showing does them.
void BM_SummaryAndFirstPaint(benchmark::State& state) {
  const TrackStore& store = Store();
  QImage image(kStripWidth, kStripHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    const TimelineSummary summary = SummariseTracking(store);
    PaintStrip(summary, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SummaryAndFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel

BENCHMARK_MAIN();
