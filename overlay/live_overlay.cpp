#include "overlay/live_overlay.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "overlay/id_label.h"
#include "overlay/picture_mapping.h"
#include "overlay/slot_trajectories.h"
#include "overlay/trail_limits.h"
#include "overlay/unbroken_runs.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

// A point's disc reaches this far from its centre at line scale 1.
constexpr std::int32_t kDiscRadius = 4;

// The discs of the current frame's visible points, clipped at the client area, as rows of
// pixels that cover each pixel once however the discs overlap.
std::vector<PixelSpan> PointDiscSpans(const OverlayScene& scene, QSize clientArea) {
  std::vector<PixelSpan> spans;
  const auto points = CurrentFramePoints(scene.store);
  if (!points) return spans;
  const QRect clip(QPoint(0, 0), clientArea);
  // Every disc has the same shape: worked out once, around the origin, and moved to each
  // centre that keeps it whole inside the client area.
  const std::int32_t radius = kDiscRadius * scene.options.lineScale;
  std::vector<PixelSpan> disc;
  AppendEllipseSpans(-radius, -radius, radius - 1, radius - 1,
                     QRect(-radius, -radius, 2 * radius, 2 * radius), disc);
  const QRect wholeDiscCentres = clip.adjusted(radius, radius, -radius, -radius);
  const VisibleArea visible(scene.videoRect);
  for (const TrackPoint& point : *points) {
    if (!visible.Contains(point)) continue;
    const PixelPoint centre = MapToWindow(point, scene.videoRect);
    if (wholeDiscCentres.contains(centre.x, centre.y)) {
      for (const PixelSpan& row : disc)
        spans.push_back({centre.y + row.y, centre.x + row.left, centre.x + row.right});
      continue;
    }
    AppendEllipseSpans(std::int64_t{centre.x} - radius, std::int64_t{centre.y} - radius,
                       std::int64_t{centre.x} + radius - 1, std::int64_t{centre.y} + radius - 1,
                       clip, spans);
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

void SelectTrajectoryPen(PixelCanvas& dc, const OverlayPens& pens, const TrajectoryHeader& header,
                         const OverlayOptions& options) {
  if (options.colouring == OverlayColouring::ById) {
    dc.SelectPen(IdPen(header.id, options.lineScale));
    return;
  }
  SelectPenByKind(dc, pens, header.kind);
}

// The trail from `sample` back to `oldest`, ending early at a break.
void DrawLiveTrail(PixelCanvas& dc, const SampleArray& samples, std::int32_t sample,
                   std::int32_t oldest, const OverlayScene& scene, const VisibleArea& visible) {
  bool penDown = false;
  PixelPoint previous;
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

// Every sample of the trajectory, as the trails of its unbroken runs.
void DrawLivePath(PixelCanvas& dc, const SampleArray& samples, const OverlayScene& scene,
                  const VisibleArea& visible) {
  ForEachUnbrokenRun(samples, [&](std::int32_t last, std::int32_t first) {
    DrawLiveTrail(dc, samples, last, first, scene, visible);
  });
}

// The followed trajectory's path when the frame does not show the trajectory itself.
void DrawFollowedPath(PixelCanvas& dc, const OverlayPens& pens, const OverlayScene& scene) {
  const std::optional<std::int32_t>& followed = scene.options.followed;
  if (!followed || *followed < 0 || *followed >= scene.store.trajectoryCount()) return;
  const Trajectory& trajectory = scene.store.trajectories[static_cast<std::size_t>(*followed)];
  SelectTrajectoryPen(dc, pens, trajectory.header, scene.options);
  DrawLivePath(dc, trajectory.samples, scene, VisibleArea(scene.videoRect));
  dc.Flush();
}

}  // namespace

// A layer's spans are what it combines into the mask: forgetting them takes it away, as
// drawing it again would.
void RedrawOverlays(OverlayState& overlay, const OverlayScene& scene, bool inSync) {
  const TrackStore& store = scene.store;
  if (!IsDrawableSlot(store, store.CurrentSlot)) return;
  const QSize clientArea = overlay.maskImage.size();
  if (scene.options.points) {
    overlay.pointSpans = PointDiscSpans(scene, clientArea);
  } else {
    overlay.pointSpans.clear();
  }
  overlay.hasPointLayer = true;
  overlay.trajectorySpans.clear();
  overlay.drawn = {};
  overlay.shown = {store.CurrentSlot, inSync, scene.videoRect, scene.options};
  if (!inSync) return;
  const TrajectoryRun run = SlotTrajectoryRun(store, store.CurrentSlot);
  overlay.drawn = {run.first, run.count, scene.videoRect};
  std::vector<ColourSpan> spans;
  {
    // Each pass starts from the white pen, so that a kind that keeps the selected pen gets
    // the same pen whichever frame came before.
    const OverlayPens pens = ScaledOverlayPens(overlay.pens, scene.options.lineScale);
    PixelCanvas dc(spans, clientArea, pens.whitePen);
    const std::optional<std::int32_t>& followed = scene.options.followed;
    // A followed trajectory the frame shows has its path drawn in place of its trail: drawn
    // as well, the two would cancel out where they overlap.
    bool followedDrawn = false;
    for (const FrameTrajectoryList& entry : RunEntries(store, run)) {
      DrawTrajectoryTrail(dc, pens, scene, entry.trajectory, entry.sample);
      if (followed && entry.trajectory == *followed && EntryTrajectory(store, entry) != nullptr)
        followedDrawn = true;
    }
    if (!followedDrawn) DrawFollowedPath(dc, pens, scene);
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
  const OverlayOptions& options = scene.options;
  SelectTrajectoryPen(dc, pens, drawn->header, options);
  const VisibleArea visible(scene.videoRect);
  if (options.followed == trajectory) {
    DrawLivePath(dc, drawn->samples, scene, visible);
  } else if (options.trails) {
    DrawLiveTrail(dc, drawn->samples, sample, OldestTrailSample(sample, options.trailReach), scene,
                  visible);
  }
  const TrajectorySample& current = drawn->samples[static_cast<std::size_t>(sample)];
  if (visible.Contains(current.centre)) {
    if (options.boxes) DrawSampleBox(dc, current, scene.videoRect);
    if (options.ids) DrawIdLabel(dc, drawn->header.id, current, scene.videoRect, options.lineScale);
  }
  dc.Flush();
}

}  // namespace ostrel
