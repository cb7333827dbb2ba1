/*
 * Draws a frame's overlay onto a snapshot picture with a copying PixelCanvas. It paints white
 * discs for the current frame's visible points first, then each trajectory of the current slot's
 * run with its trail or full path, box and ID, and last the followed trajectory's path when the
 * frame does not show it. Points are mapped into a rectangle of the picture's own size at the
 * origin, and the pens are scaled by the line scale once, up front. Later drawing replaces
 * earlier, so trajectories lie over the discs.
 */
#include "overlay/snapshot_drawing.h"

#include <algorithm>
#include <optional>

#include "overlay/id_label.h"
#include "overlay/live_overlay.h"
#include "overlay/picture_mapping.h"
#include "overlay/pixel_canvas.h"
#include "overlay/slot_trajectories.h"
#include "overlay/unbroken_runs.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

// Below this param3 a trajectory is drawn with pen 3 whatever its kind.
constexpr double kDistinctParam3 = 0.7;
// A point's disc reaches this far from its centre at line scale 1.
constexpr std::int64_t kDiscRadius = 4;

void DrawPoints(PixelCanvas& canvas, const OverlayScene& scene, const OverlayPens& pens,
                const VideoRect& picture) {
  // Nothing is drawn when the store yields no points for the current frame.
  const auto points = CurrentFramePoints(scene.store);
  if (!points) return;
  const std::int64_t radius = kDiscRadius * scene.options.lineScale;
  for (const TrackPoint& point : *points) {
    // Visibility is judged against the scene's video rectangle, while the disc is placed in
    // picture pixels.
    if (!IsPointVisible(point, scene.videoRect)) continue;
    const PixelPoint centre = MapToWindow(point, picture);
    // The ellipse leaves out its right column and bottom row. Radius 4 at centre (100, 50) gives
    // (96, 46, 103, 53), which covers columns 96 .. 102 and rows 46 .. 52.
    canvas.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius - 1,
                   centre.y + radius - 1, pens.whiteBrush);
  }
}

void SelectSnapshotPen(PixelCanvas& canvas, const OverlayPens& pens, const TrajectoryHeader& header,
                       const OverlayOptions& options) {
  // Colouring by ID takes a pen built from the ID and the line scale, not one of the scaled pens.
  if (options.colouring == OverlayColouring::ById) {
    canvas.SelectPen(IdPen(header.id, options.lineScale));
    return;
  }
  if (header.param3 < kDistinctParam3) {
    canvas.SelectPen(pens.pens[3]);
    return;
  }
  // Any other kind keeps the pen selected before: the previous trajectory's pen, or the initial
  // white pen.
  if (header.kind >= 0 && header.kind <= 2)
    canvas.SelectPen(pens.pens[static_cast<std::size_t>(header.kind)]);
}

// The trail from `sample` back to `oldest`, ending early at a break.
void DrawTrail(PixelCanvas& canvas, const SampleArray& samples, std::int32_t sample,
               std::int32_t oldest, const VideoRect& picture) {
  for (std::int32_t i = sample; i >= oldest; --i) {
    const TrajectorySample& current = samples[static_cast<std::size_t>(i)];
    // A break at the starting sample draws nothing; a break further back ends the trail at the
    // sample after it.
    if (current.breakFlag != 0) return;
    if (i == sample) {
      // MoveTo flushes the previous trail, so each trail is its own stroke and paints each of its
      // pixels once.
      canvas.MoveTo(MapToWindow(current.centre, picture));
    } else {
      canvas.LineTo(MapToWindow(current.centre, picture));
    }
  }
}

// Every sample of the trajectory, as the trails of its unbroken runs.
void DrawPath(PixelCanvas& canvas, const SampleArray& samples, const VideoRect& picture) {
  // Each run is drawn from its last sample back to its first.
  ForEachUnbrokenRun(samples, [&](std::int32_t last, std::int32_t first) {
    DrawTrail(canvas, samples, last, first, picture);
  });
}

void DrawTrajectory(PixelCanvas& canvas, const OverlayScene& scene, const OverlayPens& pens,
                    const VideoRect& picture, const FrameTrajectoryList& entry) {
  const Trajectory* trajectory = EntryTrajectory(scene.store, entry);
  if (trajectory == nullptr) return;
  const OverlayOptions& options = scene.options;
  SelectSnapshotPen(canvas, pens, trajectory->header, options);
  // A trajectory drawn here with its whole path makes DrawFollowedPath skip it later.
  if (options.followed == entry.trajectory) {
    DrawPath(canvas, trajectory->samples, picture);
  } else if (options.trails) {
    DrawTrail(canvas, trajectory->samples, entry.sample,
              OldestTrailSample(entry.sample, options.trailReach), picture);
  }
  // The box and the label use the sample this frame shows, and are drawn even when no trail is.
  const TrajectorySample& current = trajectory->samples[static_cast<std::size_t>(entry.sample)];
  if (options.boxes) DrawSampleBox(canvas, current, picture);
  if (options.ids) DrawIdLabel(canvas, trajectory->header.id, current, picture, options.lineScale);
}

// The followed trajectory's path, unless the frame shows the trajectory and drew it already.
void DrawFollowedPath(PixelCanvas& canvas, const OverlayScene& scene, const OverlayPens& pens,
                      const VideoRect& picture, const TrajectoryRun& run) {
  const TrackStore& store = scene.store;
  const std::optional<std::int32_t>& followed = scene.options.followed;
  // With no followed trajectory, or an index outside the store, nothing is drawn.
  if (!followed || *followed < 0 || *followed >= store.trajectoryCount()) return;
  for (const FrameTrajectoryList& entry : RunEntries(store, run)) {
    // Only an entry that resolves to a trajectory counts as drawn already, matching the null check
    // in DrawTrajectory.
    if (entry.trajectory == *followed && EntryTrajectory(store, entry) != nullptr) return;
  }
  const Trajectory& trajectory = store.trajectories[static_cast<std::size_t>(*followed)];
  SelectSnapshotPen(canvas, pens, trajectory.header, scene.options);
  DrawPath(canvas, trajectory.samples, picture);
}

void DrawTrajectories(PixelCanvas& canvas, const OverlayScene& scene, const OverlayPens& pens,
                      const VideoRect& picture) {
  const TrackStore& store = scene.store;
  const TrajectoryRun run = SlotTrajectoryRun(store, store.CurrentSlot);
  for (const FrameTrajectoryList& entry : RunEntries(store, run)) {
    DrawTrajectory(canvas, scene, pens, picture, entry);
  }
  DrawFollowedPath(canvas, scene, pens, picture, run);
}

}  // namespace

void DrawSnapshotOverlay(QImage& picture, const OverlayScene& scene, const OverlayPens& pens) {
  // With a zero offset, points map straight to picture pixels.
  const VideoRect size{0, 0, picture.width(), picture.height()};
  const OverlayPens scaled = ScaledOverlayPens(pens, scene.options.lineScale);
  // In copy mode overlay pixels replace the picture's. The canvas's destructor flushes the last
  // stroke when this function returns.
  PixelCanvas canvas(picture, DrawMode::Copy, scaled.whitePen);
  if (scene.options.points) DrawPoints(canvas, scene, scaled, size);
  DrawTrajectories(canvas, scene, scaled, size);
}

}  // namespace ostrel
