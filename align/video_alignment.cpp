#include "align/video_alignment.h"

#include <cmath>
#include <memory>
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
  const AlignmentScorer* scorer() const { return scorer_.get(); }

 private:
  void Start(double frameRate) {
    const double rate = frameRate > 0.0 ? frameRate : kUsualFrameRate;
    stepMs_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(1000.0 / rate)));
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
  std::vector<std::uint8_t> pictures_[3];
  GreyPicture sizes_[3];
  ReferenceTime middlePosition_ = 0;  // of the picture between the two compared next
  MotionMap motion_;                  // kept, so that its table is not made anew each frame
  int held_ = 0;
  std::int64_t frames_ = 0;
  std::optional<ReferenceTime> first_;
  ReferenceTime last_ = 0;
};

}  // namespace

std::int32_t AlignmentOutcome::SuggestedAdjustMs() const {
  return WrappingAdd(offset.adjustMs, suggestion.shiftMs);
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
  outcome.suggestion = JudgeScores(scorer.shifts(), scorer.scores(), outcome.stepMs,
                                   scorer.framesWithMotion(), scorer.framesWithDetections());
  return outcome;
}

}  // namespace ostrel
