/*
 * Finds which point or box of the current frame's overlay lies under a client-area pixel.
 * PickOverlayAt has OfferPoints and then OfferBoxes put candidates into one shared optional best.
 * Offer replaces the best only when Closer ranks the newcomer ahead, so among equally close
 * candidates of one kind the first offered stays. Points are measured by their mapped centre's
 * distance and boxes by the distance to their nearest mapped edge, both in window pixels.
 */
#include "overlay/overlay_pick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "overlay/slot_trajectories.h"
#include "track/frame_lookup.h"

namespace ostrel {
namespace {

struct Candidate {
  OverlayPick pick;
  double distance = 0.0;
};

// Points first at the same distance: a point is the smaller target.
bool Closer(const Candidate& a, const Candidate& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.pick.kind == OverlayPick::Kind::Point && b.pick.kind != OverlayPick::Kind::Point;
}

void Offer(std::optional<Candidate>& best, const Candidate& candidate) {
  if (!best || Closer(candidate, *best)) best = candidate;
}

struct Vector {
  double x;
  double y;
};

Vector At(PixelPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Projects p onto line ab and clamps t to 0..1, so the nearest point stays on the segment; two
// equal corners give the distance to a. For p=(4,3), a=(0,0) and b=(10,0), t is 0.4, the nearest
// point is (4,0) and the distance is 3.
double SegmentDistance(Vector p, Vector a, Vector b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  double t = length > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside by the even-odd rule, which also answers for a box whose corners cross.
bool Inside(Vector p, const std::array<Vector, 4>& corners) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vector& a = corners[i];
    const Vector& b = corners[j];
    // An edge counts only when it straddles p's row, which also keeps b.y - a.y nonzero in the
    // division; each crossing to p's right flips the answer.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// How far `at` lies from the box's outline, when inside it or within reach of it.
std::optional<double> BoxDistance(const TrajectorySample& sample, const VideoRect& videoRect,
                                  PixelPoint at) {
  std::array<Vector, 4> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    corners[i] = At(MapToWindow(sample.corners[i], videoRect));
  }
  const Vector p = At(at);
  double outline = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    outline = std::min(outline, SegmentDistance(p, corners[i], corners[(i + 1) % corners.size()]));
  }
  // Inside the box, the outline distance is still returned, so the inner one of nested boxes,
  // whose edge is nearer, wins.
  if (outline <= kBoxPickReach || Inside(p, corners)) return outline;
  return std::nullopt;
}

void OfferPoints(const OverlayScene& scene, PixelPoint at, std::optional<Candidate>& best) {
  const auto points = CurrentFramePoints(scene.store);
  if (!points) return;
  const VisibleArea visible(scene.videoRect);
  // Squared and in 64 bits, so points out of reach are skipped without a square root; the root is
  // taken afterwards so that point and box distances compare in pixels.
  constexpr std::int64_t kReach = std::int64_t{kPointPickRadius} * kPointPickRadius;
  for (std::size_t i = 0; i < points->size(); ++i) {
    const TrackPoint& point = (*points)[i];
    if (!visible.Contains(point)) continue;
    const std::int64_t distance = SquaredDistance(MapToWindow(point, scene.videoRect), at);
    if (distance > kReach) continue;
    OverlayPick pick;
    // The index counts every point of the frame, not only the visible ones.
    pick.point = static_cast<std::int32_t>(i);
    Offer(best, {pick, std::sqrt(static_cast<double>(distance))});
  }
}

void OfferBoxes(const OverlayScene& scene, PixelPoint at, std::optional<Candidate>& best) {
  const TrackStore& store = scene.store;
  const VisibleArea visible(scene.videoRect);
  for (const FrameTrajectoryList& entry :
       RunEntries(store, SlotTrajectoryRun(store, store.CurrentSlot))) {
    const Trajectory* trajectory = EntryTrajectory(store, entry);
    if (trajectory == nullptr) continue;
    const TrajectorySample& sample = trajectory->samples[static_cast<std::size_t>(entry.sample)];
    if (!visible.Contains(sample.centre)) continue;
    const std::optional<double> distance = BoxDistance(sample, scene.videoRect, at);
    if (!distance) continue;
    Offer(best, {{OverlayPick::Kind::Box, entry.trajectory, entry.sample, -1}, *distance});
  }
}

}  // namespace

std::optional<OverlayPick> PickOverlayAt(const OverlayScene& scene, PixelPoint at,
                                         PickableLayers layers) {
  // Without a drawable current slot there is nothing to offer.
  if (!IsDrawableSlot(scene.store, scene.store.CurrentSlot)) return std::nullopt;
  std::optional<Candidate> best;
  if (layers.points) OfferPoints(scene, at, best);
  if (layers.boxes) OfferBoxes(scene, at, best);
  if (!best) return std::nullopt;
  return best->pick;
}

}  // namespace ostrel
