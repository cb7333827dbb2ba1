#include "align/video_alignment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "align/alignment_scorer.h"
#include "align/motion_map.h"
#include "clock/wrapping_math.h"
#include "track/track_data.h"

namespace ostrel {
namespace {

// A frame rate the stream does not state is taken as the most common one.
constexpr double kUsualFrameRate = 30.0;

// Holds the last two grey pictures, so that each frame's motion compares the frames on
// either side of it, and feeds the scorer, made once the frame rate is known.
class CentredMotionFeed {
 public:
  CentredMotionFeed(TrackStore& store, const AlignmentRequest& request)
      : store_(store), request_(request) {}

  void Take(ReferenceTime position, const GreyPicture& picture, double frameRate) {
    if (!scorer_) Start(frameRate);
    if (!first_) first_ = position;
    last_ = position;
    pictures_[2].assign(picture.pixels.begin(), picture.pixels.end());
    sizes_[2] = picture;
    if (held_ == 2 && motion_.Build(Held(0), Held(2))) {
      scorer_->AddFrame(middlePosition_, motion_);
      ++frames_;
    }
    Shift(position);
  }

  std::int32_t stepMs() const { return stepMs_; }
  std::int64_t frames() const { return frames_; }
  ReferenceTime span() const { return first_ ? last_ - *first_ : 0; }
  // How long the video plays: to the end of its last frame.
  std::int64_t durationMs() const {
    return std::llround(static_cast<double>(last_) / 10'000.0 + frameMs_);
  }
  const AlignmentScorer* scorer() const { return scorer_.get(); }

 private:
  void Start(double frameRate) {
    const double rate = frameRate > 0.0 ? frameRate : kUsualFrameRate;
    stepMs_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(1000.0 / rate)));
    frameMs_ = 1000.0 / rate;
    scorer_ = std::make_unique<AlignmentScorer>(store_, request_.offset,
                                                CandidateShifts(request_.rangeMs, stepMs_));
  }

  GreyPicture Held(int index) const {
    GreyPicture picture = sizes_[index];
    picture.pixels = pictures_[index];
    return picture;
  }

  void Shift(ReferenceTime position) {
    std::swap(pictures_[0], pictures_[1]);
    std::swap(pictures_[1], pictures_[2]);
    sizes_[0] = sizes_[1];
    sizes_[1] = sizes_[2];
    middlePosition_ = position;
    held_ = std::min(held_ + 1, 2);
  }

  TrackStore& store_;
  const AlignmentRequest& request_;
  std::unique_ptr<AlignmentScorer> scorer_;
  std::int32_t stepMs_ = 0;
  double frameMs_ = 0.0;
  std::vector<std::uint8_t> pictures_[3];
  GreyPicture sizes_[3];
  ReferenceTime middlePosition_ = 0;  // of the picture between the two compared next
  MotionMap motion_;                  // kept, so that its table is not made anew each frame
  int held_ = 0;
  std::int64_t frames_ = 0;
  std::optional<ReferenceTime> first_;
  ReferenceTime last_ = 0;
};

// Parts of a video judged on their own: a minute or more gives three parts or more, none
// shorter than 20 s, as many as give each part about 30 s, at most twelve.
std::size_t PartCount(std::int64_t durationMs) {
  constexpr std::int64_t kShortestPartMs = 20'000;
  constexpr std::int64_t kUsualPartMs = 30'000;
  constexpr std::int64_t kMostParts = 12;
  if (durationMs >= 3 * kShortestPartMs)
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(durationMs / kUsualPartMs, 3, kMostParts));
  return durationMs >= 2 * kShortestPartMs ? 2 : 1;
}

// The shifts a part is judged on. Where the whole video found its answer, a part's own lies
// near it (a clock that drifts by a frame rate's error moves tens of ms a minute), so a part
// is judged only around the whole's lobe: with a fraction of the video's frames, a part
// searched over the whole range met chance matches as strong as the right one.
std::pair<std::size_t, std::size_t> PartWindow(const std::vector<std::int32_t>& shifts,
                                               const AlignmentSuggestion& whole) {
  if (whole.verdict != AlignmentVerdict::Found) return {0, shifts.size()};
  constexpr std::int32_t kLeastMarginMs = 1000;
  const std::int32_t margin = std::max(kLeastMarginMs, whole.lobeToMs - whole.lobeFromMs);
  const auto first = std::lower_bound(shifts.begin(), shifts.end(), whole.lobeFromMs - margin);
  const auto end = std::upper_bound(shifts.begin(), shifts.end(), whole.lobeToMs + margin);
  return {static_cast<std::size_t>(first - shifts.begin()),
          static_cast<std::size_t>(end - shifts.begin())};
}

std::vector<AlignmentPart> JudgeParts(const AlignmentScorer& scorer, std::int64_t durationMs,
                                      const AlignmentSuggestion& whole) {
  const std::vector<AlignmentScorer::Tally>& stretches = scorer.stretches();
  const std::int64_t stretchMs = scorer.stretchLength() / 10'000;
  const std::size_t count = std::min(PartCount(durationMs), stretches.size());
  const auto [from, end] = PartWindow(scorer.shifts(), whole);
  const std::span<const std::int32_t> shifts = std::span(scorer.shifts()).subspan(from, end - from);
  std::vector<AlignmentPart> parts;
  for (std::size_t p = 0; p < count; ++p) {
    const std::size_t first = p * stretches.size() / count;
    const std::size_t last = (p + 1) * stretches.size() / count;
    AlignmentScorer::Tally sum(scorer.shifts().size());
    for (std::size_t s = first; s < last; ++s) sum.Add(stretches[s]);
    AlignmentPart part;
    part.fromMs = static_cast<std::int64_t>(first) * stretchMs;
    part.toMs = std::min(static_cast<std::int64_t>(last) * stretchMs, durationMs);
    part.suggestion = JudgeScores(shifts, std::span(sum.scores).subspan(from, end - from),
                                  std::span(sum.compared).subspan(from, end - from),
                                  sum.framesWithMotion, sum.framesWithDetections);
    parts.push_back(part);
  }
  return parts;
}

// The least-squares slope of the found parts' corrections against the middle of each part.
std::optional<double> DriftOf(const AlignmentOutcome& outcome) {
  std::vector<std::pair<double, double>> found;  // minutes into the video, correction
  for (const AlignmentPart& part : outcome.parts) {
    if (part.suggestion.verdict != AlignmentVerdict::Found) continue;
    found.emplace_back(static_cast<double>(part.fromMs + part.toMs) / 2.0 / 60'000.0,
                       outcome.AdjustMsOf(part.suggestion));
  }
  if (found.size() < 2) return std::nullopt;
  double meanX = 0.0;
  double meanY = 0.0;
  for (const auto& [x, y] : found) {
    meanX += x / static_cast<double>(found.size());
    meanY += y / static_cast<double>(found.size());
  }
  double across = 0.0;
  double spread = 0.0;
  for (const auto& [x, y] : found) {
    across += (x - meanX) * (y - meanY);
    spread += (x - meanX) * (x - meanX);
  }
  if (spread <= 0.0) return std::nullopt;
  return across / spread;
}

}  // namespace

std::int32_t AlignmentOutcome::SuggestedAdjustMs() const { return AdjustMsOf(suggestion); }

std::int32_t AlignmentOutcome::AdjustMsOf(const AlignmentSuggestion& part) const {
  return WrappingAdd(offset.adjustMs, part.shiftMs);
}

bool AlignmentOutcome::DriftMatters() const {
  if (!driftMsPerMinute || parts.empty()) return false;
  const double minutes = static_cast<double>(parts.back().toMs - parts.front().fromMs) / 60'000.0;
  return std::abs(*driftMsPerMinute) * minutes > stepMs;
}

std::string DriftText(double msPerMinute) {
  return "the clocks drift by about " + std::to_string(std::lround(std::abs(msPerMinute))) +
         " ms a minute; the correction fits the middle of the video";
}

std::optional<AlignmentOutcome> AlignVideo(
    const AlignmentRequest& request, const std::function<bool(const DecodeProgress&)>& keepGoing,
    MessageSink& messages, std::string& error) {
  if (request.rangeMs <= 0) {
    error = "the range to search must be more than 0 ms";
    return std::nullopt;
  }
  TrackStore store;
  if (!LoadTrackData(store, request.video, messages) && store.pointFrames.empty()) {
    error = "the video has no tracking data to align";
    return std::nullopt;
  }
  CentredMotionFeed feed(store, request);
  AlignmentOutcome outcome;
  outcome.offset = request.offset;
  SmallGreyVideo sink;
  sink.onFrame = [&](ReferenceTime position, const GreyPicture& picture) {
    feed.Take(position, picture, sink.frameRate);
  };
  sink.keepGoing = [&](const DecodeProgress& progress) {
    outcome.cancelled = keepGoing && !keepGoing(progress);
    return !outcome.cancelled;
  };
  if (!DecodeSmallGrey(request.video, kMotionWidth, sink, error)) return std::nullopt;
  if (outcome.cancelled) return outcome;
  if (feed.span() < kShortestAlignedVideo) {
    error = "the video is shorter than a second, too short to align";
    return std::nullopt;
  }
  const AlignmentScorer& scorer = *feed.scorer();
  outcome.stepMs = feed.stepMs();
  outcome.frames = feed.frames();
  outcome.suggestion = JudgeScores(scorer.shifts(), scorer.scores(), scorer.compared(),
                                   scorer.framesWithMotion(), scorer.framesWithDetections());
  outcome.shifts = scorer.shifts();
  for (const double score : scorer.scores())
    outcome.scores.push_back(score /
                             static_cast<double>(std::max<std::int64_t>(1, outcome.frames)));
  outcome.parts = JudgeParts(scorer, feed.durationMs(), outcome.suggestion);
  outcome.driftMsPerMinute = DriftOf(outcome);
  return outcome;
}

}  // namespace ostrel
