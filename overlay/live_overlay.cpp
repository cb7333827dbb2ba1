#include "overlay/live_overlay.h"

#include <algorithm>
#include <utility>

#include "overlay/picture_mapping.h"
#include "overlay/slot_trajectories.h"
#include "overlay/trail_limits.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

// The discs of the current frame's visible points, clipped at the client area, as rows of
// pixels that cover each pixel once however the discs overlap.
std::vector<PixelSpan> PointDiscSpans(const OverlayScene& scene, QSize clientArea) {
  std::vector<PixelSpan> spans;
  const auto points = CurrentFramePoints(scene.store);
  if (!points) return spans;
  const QRect clip(QPoint(0, 0), clientArea);
  // Every disc has the same shape: worked out once, around the origin, and moved to each
  // centre that keeps it whole inside the client area.
  std::vector<PixelSpan> disc;
  AppendEllipseSpans(-4, -4, 3, 3, QRect(-4, -4, 8, 8), disc);
  const QRect wholeDiscCentres = clip.adjusted(4, 4, -4, -4);
  const VisibleArea visible(scene.videoRect);
  for (const TrackPoint& point : *points) {
    if (!visible.Contains(point)) continue;
    const PixelPoint centre = MapToWindow(point, scene.videoRect);
    if (wholeDiscCentres.contains(centre.x, centre.y)) {
      for (const PixelSpan& row : disc)
        spans.push_back({centre.y + row.y, centre.x + row.left, centre.x + row.right});
      continue;
    }
    AppendEllipseSpans(std::int64_t{centre.x} - 4, std::int64_t{centre.y} - 4,
                       std::int64_t{centre.x} + 3, std::int64_t{centre.y} + 3, clip, spans);
  }
  return MergeOverlappingSpans(std::move(spans));
}

void SelectPenByKind(PixelCanvas& dc, const OverlayPens& pens, std::int32_t kind) {
  switch (kind) {
    case 0: dc.SelectPen(pens.pens[0]); break;
    case 1: dc.SelectPen(pens.pens[3]); break;
    case 2: dc.SelectPen(pens.pens[2]); break;
    default: break;
  }
}

void DrawLiveTrail(PixelCanvas& dc, const SampleArray& samples, std::int32_t sample,
                   const OverlayScene& scene, const VisibleArea& visible) {
  bool penDown = false;
  PixelPoint previous;
  const std::int32_t oldest = std::max(0, sample - kTrailReach);
  for (std::int32_t i = sample; i >= oldest; --i) {
    const TrajectorySample& current = samples[static_cast<std::size_t>(i)];
    if (current.breakFlag != 0) return;
    if (!visible.Contains(current.centre)) {
      penDown = false;
      continue;
    }
    const PixelPoint point = MapToWindow(current.centre, scene.videoRect);
    if (penDown && SquaredDistance(point, previous) <= scene.longestTrailStepSquared) {
      dc.LineTo(point);
    } else {
      dc.MoveTo(point);
      penDown = true;
    }
    previous = point;
  }
}

}  // namespace

// A layer's spans are what it combines into the mask: forgetting them takes it away, as
// drawing it again would.
void RedrawOverlays(OverlayState& overlay, const OverlayScene& scene, bool inSync) {
  const TrackStore& store = scene.store;
  if (!IsDrawableSlot(store, store.CurrentSlot)) return;
  const QSize clientArea = overlay.maskImage.size();
  overlay.pointSpans = PointDiscSpans(scene, clientArea);
  overlay.hasPointLayer = true;
  overlay.trajectorySpans.clear();
  overlay.drawn = {};
  overlay.shown = {store.CurrentSlot, inSync, scene.videoRect};
  if (!inSync) return;
  const TrajectoryRun run = SlotTrajectoryRun(store, store.CurrentSlot);
  overlay.drawn = {run.first, run.count, scene.videoRect};
  std::vector<ColourSpan> spans;
  {
    // Each pass starts from the white pen, so that a kind that keeps the selected pen gets
    // the same pen whichever frame came before.
    PixelCanvas dc(spans, clientArea, overlay.pens.whitePen);
    for (const FrameTrajectoryList& entry : RunEntries(store, run)) {
      DrawTrajectoryTrail(dc, overlay.pens, scene, entry.trajectory, entry.sample);
    }
  }
  // The canvas cuts its spans to the client area: each lies on one of its rows.
  CountingSort(spans, overlay.trajectorySpans, static_cast<std::size_t>(clientArea.height()),
               [](const ColourSpan& span) { return static_cast<std::size_t>(span.y); });
}

void DrawSampleBox(PixelCanvas& dc, const TrajectorySample& sample, const VideoRect& videoRect) {
  dc.MoveTo(MapToWindow(sample.corners[0], videoRect));
  for (int corner : {1, 2, 3, 0}) dc.LineTo(MapToWindow(sample.corners[corner], videoRect));
}

void DrawTrajectoryTrail(PixelCanvas& dc, const OverlayPens& pens, const OverlayScene& scene,
                         std::int32_t trajectory, std::int32_t sample) {
  const Trajectory* drawn = EntryTrajectory(scene.store, {trajectory, sample});
  if (drawn == nullptr) return;
  SelectPenByKind(dc, pens, drawn->header.kind);
  const VisibleArea visible(scene.videoRect);
  DrawLiveTrail(dc, drawn->samples, sample, scene, visible);
  const TrajectorySample& current = drawn->samples[static_cast<std::size_t>(sample)];
  if (visible.Contains(current.centre)) DrawSampleBox(dc, current, scene.videoRect);
  dc.Flush();
}

}  // namespace ostrel
