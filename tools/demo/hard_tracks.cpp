/*
 * Simulates a tracker over a HardPlan and also builds the camera's time log. Tracker draws from
 * its own generator, seeded with the plan's seed and stream 3, so it never disturbs the draws of
 * the plan or the picture. Run opens one trajectory per object. Then, for each frame the tracker
 * runs on, it stamps a clock time, lets Detect add every visible object's points and box sample,
 * adds false points, caps the record and stores it. Trajectories that never received a sample are
 * dropped at the end.
 */
#include "tools/demo/hard_tracks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

namespace ostrel::demo {
namespace {

constexpr std::uint32_t kTrackerStream = 3;
// The most points a frame's record holds.
constexpr std::size_t kMostPoints = 1000;
// Less of an object than this in the picture, and the tracker does not see it.
constexpr double kLeastVisibleShare = 0.5;

// The header values of trajectories, which give the three kinds; objects take them in turn.
struct TrajectoryLook {
  double param1, param2, param3, score;
};
constexpr TrajectoryLook kLooks[] = {
    {0.5, 0.5, 0.9, 2.0}, {1.5, 0.5, 0.9, 1.0}, {2.0, 2.0, 0.9, 1.0}, {0.8, 0.5, 0.5, 3.5}};

// The objects cycle through the four looks, so object 5 takes the second one.
const TrajectoryLook& Look(std::size_t object) { return kLooks[object % std::size(kLooks)]; }

// Six decimals, as trackers print them.
double SixDecimals(double value) { return std::round(value * 1e6) / 1e6; }

class Tracker {
 public:
  explicit Tracker(const HardPlan& plan) : plan_(plan) {
    std::seed_seq sequence{plan.seed, kTrackerStream};
    random_.seed(sequence);
  }

  HardTracks Run();

 private:
  ClockMs Stamp(int frame);
  void Detect(std::size_t index, int frame, ClockMs clock, HardTracks& tracks,
              std::vector<TrackPoint>& points);
  void AddFalsePoints(std::vector<TrackPoint>& points);
  bool Inside(double x, double y) const {
    return x >= 0 && y >= 0 && x < plan_.width && y < plan_.height;
  }
  TrackPoint Normalised(double x, double y) const {
    x = std::clamp(x, 0.0, static_cast<double>(plan_.width));
    y = std::clamp(y, 0.0, static_cast<double>(plan_.height));
    // The y axis is flipped so that 0 is the bottom: y = 120 of 480 gives 0.75. Points beyond the
    // picture are pulled onto its edge first.
    return {SixDecimals(x / plan_.width), SixDecimals(1.0 - y / plan_.height)};
  }
  double Noise() {
    return std::normal_distribution<double>(0.0, plan_.tracker.centreNoisePx)(random_);
  }
  bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

  const HardPlan& plan_;
  std::mt19937 random_;
  // INT_MIN marks that no frame has been stamped yet.
  ClockMs lastClock_ = INT_MIN;
};

ClockMs Tracker::Stamp(int frame) {
  const double jitter = plan_.tracker.jitterMs;
  const double stamp = plan_.clock.RecordingMs(frame) +
                       std::uniform_real_distribution<double>(-jitter, jitter)(random_);
  // A tracker's clock never goes back, however it jitters.
  lastClock_ = std::max(static_cast<ClockMs>(std::lround(stamp)),
                        lastClock_ == INT_MIN ? INT_MIN : lastClock_ + 1);
  return lastClock_;
}

void Tracker::Detect(std::size_t index, int frame, ClockMs clock, HardTracks& tracks,
                     std::vector<TrackPoint>& points) {
  const SceneObject& object = plan_.objects[index];
  const std::optional<ObjectBox> box = object.BoxAt(frame);
  // An object that is absent, or less than half inside the picture, gives neither points nor a
  // sample.
  if (!box || box->ShareInside(plan_.width, plan_.height) < kLeastVisibleShare) return;
  // Parked objects are never missed. Only moving ones draw against missRate.
  if (!object.parked && Chance(plan_.tracker.missRate)) return;
  const double x = box->x + Noise();
  const double y = box->y + Noise();
  for (const std::array<double, 2>& feature : object.features) {
    // A single feature stands for the box centre and gets no noise of its own, while several
    // features each add their offset and further noise.
    const bool centre = object.features.size() == 1;
    const double px = x + (centre ? 0.0 : feature[0] * box->width + Noise());
    const double py = y + (centre ? 0.0 : feature[1] * box->height + Noise());
    // Feature points outside the picture are dropped, while box corners below are clamped onto it.
    if (Inside(px, py)) points.push_back(Normalised(px, py));
  }
  const double halfW = box->width / 2;
  const double halfH = box->height / 2;
  testing::TrajectorySampleLine sample;
  sample.frame = TrackerFrameNumber(frame);
  sample.clockMs = clock;
  sample.corners = {Normalised(x - halfW, y - halfH), Normalised(x + halfW, y - halfH),
                    Normalised(x + halfW, y + halfH), Normalised(x - halfW, y + halfH)};
  sample.score = Look(index).score;
  // Trajectories are still in object order here, since none are erased until Run ends, so `index`
  // addresses the object's own trajectory.
  tracks.trajectories[index].samples.push_back(sample);
}

void Tracker::AddFalsePoints(std::vector<TrackPoint>& points) {
  const double mean =
      plan_.tracker.falseRate * static_cast<double>(std::max<std::size_t>(points.size(), 1));
  const int count = std::poisson_distribution<int>(mean)(random_);
  std::uniform_real_distribution<double> across(0.0, plan_.width);
  std::uniform_real_distribution<double> down(0.0, plan_.height);
  for (int i = 0; i < count; ++i) {
    const double x = across(random_);
    points.push_back(Normalised(x, down(random_)));
  }
}

HardTracks Tracker::Run() {
  HardTracks tracks;
  for (std::size_t i = 0; i < plan_.objects.size(); ++i) {
    const TrajectoryLook& look = Look(i);
    tracks.trajectories.push_back(
        {static_cast<std::int32_t>(i) + 1, 0, look.param1, look.param2, look.param3, {}});
  }
  // With `every` at 3, only frames 0, 3, 6 and so on are tracked and recorded.
  for (int frame = 0; frame < plan_.frames(); frame += plan_.tracker.every) {
    const ClockMs clock = Stamp(frame);
    std::vector<TrackPoint> points;
    for (std::size_t i = 0; i < plan_.objects.size(); ++i) Detect(i, frame, clock, tracks, points);
    AddFalsePoints(points);
    // The cut removes points from the end, where the false points were added.
    if (points.size() > kMostPoints) points.resize(kMostPoints);
    tracks.points.emplace_back(TrackerFrameNumber(frame), clock, std::move(points));
  }
  // Trajectories are erased only after the loop, because Detect indexes them by object.
  std::erase_if(tracks.trajectories,
                [](const testing::TrajectoryRecord& t) { return t.samples.empty(); });
  return tracks;
}

}  // namespace

HardTracks TrackHardScene(const HardPlan& plan) { return Tracker(plan).Run(); }

std::vector<testing::TimeLogEntry> HardTimeLog(const HardPlan& plan, const std::string& videoName) {
  // The log's start is split into hours, minutes, seconds and milliseconds: 30,600,000 ms gives 8,
  // 30, 0 and 0.
  const std::int64_t start = plan.clock.LogStartMs();
  return {
      testing::CorrectionLine{'+', {0, 0, 0, 0}},
      testing::VideoLine{
          videoName, {start / 3'600'000, start / 60'000 % 60, start / 1000 % 60, start % 1000}}};
}

}  // namespace ostrel::demo
