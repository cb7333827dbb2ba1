#include "align/alignment_scorer.h"

#include <algorithm>

#include "clock/wrapping_math.h"

namespace ostrel {
namespace {

// A mean motion below this many grey levels is a still picture (decoders' noise is more).
constexpr double kStillMean = 0.02;
// Added to the mean a frame's votes are divided by, so that a nearly still frame, where any
// flicker is large against the mean, cannot outvote the frames that really move.
constexpr double kNoiseFloor = 1.0;
// The parts of a video judged on their own are made of stretches this long...
constexpr ReferenceTime kFirstStretchLength = 50'000'000;  // 5 s
// ...unless the stretches' scores would take more memory than this many numbers (a search
// over an hour either way, say): the stretches are then made longer.
constexpr std::size_t kMostStretchScores = std::size_t{8} << 20;
}  // namespace

AlignmentScorer::Tally::Tally(std::size_t shifts) : scores(shifts, 0.0), compared(shifts, 0) {}

void AlignmentScorer::Tally::Add(const Tally& other) {
  for (std::size_t i = 0; i < scores.size() && i < other.scores.size(); ++i) {
    scores[i] += other.scores[i];
    compared[i] += other.compared[i];
  }
  framesWithMotion += other.framesWithMotion;
  framesWithDetections += other.framesWithDetections;
}

std::vector<std::int32_t> CandidateShifts(std::int32_t rangeMs, std::int32_t stepMs) {
  std::vector<std::int32_t> shifts;
  if (rangeMs <= 0 || stepMs <= 0) return shifts;
  const std::int32_t steps = rangeMs / stepMs;
  for (std::int32_t k = -steps; k <= steps; ++k) shifts.push_back(k * stepMs);
  return shifts;
}

AlignmentScorer::AlignmentScorer(TrackStore& store, ClockOffset offset,
                                 std::vector<std::int32_t> shiftsMs)
    : store_(store),
      regions_(store),
      shifts_(std::move(shiftsMs)),
      whole_(shifts_.size()),
      stretchLength_(kFirstStretchLength) {
  candidates_.reserve(shifts_.size());
  for (const std::int32_t shift : shifts_) {
    ClockOffset shifted = offset;
    shifted.startMs = WrappingAdd(offset.startMs, shift);
    candidates_.push_back({TrackTimeline(store, shifted), -1});
  }
}

AlignmentScorer::Tally* AlignmentScorer::StretchAt(ReferenceTime position) {
  auto index = static_cast<std::size_t>(std::max<ReferenceTime>(position, 0) / stretchLength_);
  while (index >= stretches_.size() && (index + 1) * shifts_.size() > kMostStretchScores &&
         stretchLength_ < INT64_MAX / 2) {
    LengthenStretches();
    index = static_cast<std::size_t>(std::max<ReferenceTime>(position, 0) / stretchLength_);
  }
  if (index >= stretches_.size()) {
    stretches_.resize(index + 1, Tally(shifts_.size()));
  }
  return &stretches_[index];
}

void AlignmentScorer::LengthenStretches() {
  std::vector<Tally> longer((stretches_.size() + 1) / 2, Tally(0));
  for (std::size_t i = 0; i < stretches_.size(); ++i) {
    Tally& into = longer[i / 2];
    if (i % 2 == 0) {
      into = std::move(stretches_[i]);
    } else {
      into.Add(stretches_[i]);
    }
  }
  stretches_ = std::move(longer);
  stretchLength_ *= 2;
}

void AlignmentScorer::AddFrame(ReferenceTime position, const MotionMap& motion) {
  const double mean = motion.Mean();
  const double scale = 1.0 / (mean + kNoiseFloor);
  bool anyDetections = false;
  std::int32_t lowestSlot = INT32_MAX;
  votes_.assign(candidates_.size(), std::nullopt);
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    Candidate& candidate = candidates_[c];
    store_.CurrentSlot = candidate.slot;
    const bool inSync = candidate.timeline.Follow(position);
    candidate.slot = store_.CurrentSlot;
    if (candidate.slot >= 0) lowestSlot = std::min(lowestSlot, candidate.slot);
    // Only a frame the viewer would draw in full, near enough in time, is compared.
    if (!inSync) continue;
    const SlotVotes& votes = regions_.OfCurrentSlot(motion.width(), motion.height());
    double excess = 0.0;
    for (const MotionRegion& region : votes.regions) excess += motion.MeanOf(region) - mean;
    votes_[c] = excess * votes.weight * scale;
    anyDetections = anyDetections || !votes.regions.empty();
  }
  store_.CurrentSlot = -1;
  if (lowestSlot != INT32_MAX) regions_.ForgetBefore(lowestSlot);
  Tally& stretch = *StretchAt(position);
  for (Tally* tally : {&whole_, &stretch}) {
    tally->framesWithMotion += mean >= kStillMean ? 1 : 0;
    tally->framesWithDetections += anyDetections ? 1 : 0;
  }
  AddCentredVotes(stretch);
}

// What a frame's votes share at every shift says nothing about the shift: a box on a parked
// car, a change of light that a textured place shows more than the picture's mean. Only a
// vote's difference from the frame's mean vote is added, so that such a frame weighs the same
// on every shift, whichever shifts its tracking data reaches.
void AlignmentScorer::AddCentredVotes(Tally& stretch) {
  double sum = 0.0;
  std::size_t count = 0;
  for (const std::optional<double>& vote : votes_) {
    if (!vote) continue;
    sum += *vote;
    ++count;
  }
  if (count == 0) return;
  const double frameMean = sum / static_cast<double>(count);
  for (std::size_t c = 0; c < votes_.size(); ++c) {
    if (!votes_[c]) continue;
    const double centred = *votes_[c] - frameMean;
    for (Tally* tally : {&whole_, &stretch}) {
      tally->scores[c] += centred;
      ++tally->compared[c];
    }
  }
}

}  // namespace ostrel
