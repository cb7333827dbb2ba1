#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "align/alignment_suggestion.h"
#include "align/motion_decoder.h"
#include "clock/clock_offset.h"
#include "track/message_sink.h"

namespace ostrel {

inline constexpr std::int32_t kDefaultAlignmentRangeMs = 10'000;
// The widest range searched: an hour either way.
inline constexpr std::int32_t kLongestAlignmentRangeMs = 3'600'000;
// The shortest video worth comparing: below a second there is too little motion to tell.
inline constexpr ReferenceTime kShortestAlignedVideo = 10'000'000;

struct AlignmentRequest {
  std::string video;
  ClockOffset offset;  // the alignment in force; the suggestion is a shift from it
  std::int32_t rangeMs = kDefaultAlignmentRangeMs;
};

// A stretch of the video judged on its own, to tell a clock that drifts from one that is
// off by a constant. Once the whole video has an answer, a part is judged around it only.
struct AlignmentPart {
  std::int64_t fromMs = 0;  // positions in the video
  std::int64_t toMs = 0;
  AlignmentSuggestion suggestion;
};

struct AlignmentOutcome {
  AlignmentSuggestion suggestion;
  ClockOffset offset;       // the alignment the shift is measured from
  std::int32_t stepMs = 0;  // the candidates' spacing: one frame interval
  std::int64_t frames = 0;  // frames compared
  bool cancelled = false;   // keepGoing said stop; the suggestion means nothing
  // The evidence: every candidate shift with its score per frame compared.
  std::vector<std::int32_t> shifts;
  std::vector<double> scores;
  // The video's parts in order (one part for a video shorter than 40 s), and the slope of
  // the found parts' corrections in ms per minute of video (none with fewer than two).
  std::vector<AlignmentPart> parts;
  std::optional<double> driftMsPerMinute;

  // The camera-wide correction with the suggested shift, as timeadj.log would hold it.
  std::int32_t SuggestedAdjustMs() const;
  // The same for a part's own shift.
  std::int32_t AdjustMsOf(const AlignmentSuggestion& part) const;
  // Whether the drift over the whole video comes to more than one frame: then no single
  // correction fits the whole video, and the user is told so.
  bool DriftMatters() const;
};

// "the clocks drift by about N ms a minute; the correction fits the middle of the video",
// for an outcome whose drift matters.
std::string DriftText(double msPerMinute);

// Finds the shift of `request.offset` that puts the tracking data of `request.video` on the
// motion of its picture (see AlignmentScorer). The tracking data is loaded into a store of
// the analysis's own, so it may run beside a viewer that shows the same data. Messages
// about the tracking files go to `messages`; nothing, with `error` set, when the video
// cannot be decoded, holds no tracking data or is shorter than a second.
std::optional<AlignmentOutcome> AlignVideo(
    const AlignmentRequest& request, const std::function<bool(const DecodeProgress&)>& keepGoing,
    MessageSink& messages, std::string& error);

}  // namespace ostrel
