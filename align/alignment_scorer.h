#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "align/motion_map.h"
#include "align/slot_regions.h"
#include "clock/clock_offset.h"
#include "track/track_store.h"
#include "video/reference_time.h"
#include "video/track_timeline.h"

namespace ostrel {

// The corrections tried: every multiple of `stepMs` from -rangeMs to +rangeMs, ascending,
// 0 always among them. Empty when either is not positive.
std::vector<std::int32_t> CandidateShifts(std::int32_t rangeMs, std::int32_t stepMs);

// Adds up, for each candidate shift of the clock offset, how much the picture moves under
// what the viewer would draw with that shift: for each decoded frame, the tracking frame is
// found as playback finds it (the same lookup, from the frame's own position) and each of
// its points and trajectory boxes votes with the motion under it above the frame's mean
// motion, divided by that mean. A change of the whole picture (light, noise) then moves the
// mean as much as the objects and votes for no shift; a still picture votes for none. Of
// each frame's votes only their differences between the shifts are kept (see
// AddCentredVotes). Shifts move startMs as the "<" and ">" buttons do: a positive shift shows later
// tracking frames on the same picture.
class AlignmentScorer {
 public:
  AlignmentScorer(TrackStore& store, ClockOffset offset, std::vector<std::int32_t> shiftsMs);
  AlignmentScorer(const AlignmentScorer&) = delete;
  AlignmentScorer& operator=(const AlignmentScorer&) = delete;

  // The motion of the frame shown at playback position `position`. Frames come in the order
  // they are shown; the store's CurrentSlot is used as scratch and left at -1.
  void AddFrame(ReferenceTime position, const MotionMap& motion);

  // What the frames of one stretch of the video add up to: the score of every shift, and
  // how many frames moved and met tracking data (without either there is nothing to align).
  struct Tally {
    explicit Tally(std::size_t shifts);
    std::vector<double> scores;          // by shift
    std::vector<std::int32_t> compared;  // by shift: frames that met tracking data
    std::int64_t framesWithMotion = 0;
    std::int64_t framesWithDetections = 0;
    void Add(const Tally& other);
  };

  const std::vector<std::int32_t>& shifts() const { return shifts_; }
  const std::vector<double>& scores() const { return whole_.scores; }
  const std::vector<std::int32_t>& compared() const { return whole_.compared; }
  std::int64_t framesWithMotion() const { return whole_.framesWithMotion; }
  std::int64_t framesWithDetections() const { return whole_.framesWithDetections; }

  // The video is also tallied in stretches of equal length, so that its parts can be judged
  // on their own: stretch k holds the frames from k x stretchLength() on.
  ReferenceTime stretchLength() const { return stretchLength_; }
  // Frames after the last stretch kept are in no stretch.
  const std::vector<Tally>& stretches() const { return stretches_; }

 private:
  struct Candidate {
    TrackTimeline timeline;
    std::int32_t slot = -1;
  };
  Tally* StretchAt(ReferenceTime position);
  void AddCentredVotes(Tally& stretch);
  void LengthenStretches();

  TrackStore& store_;
  SlotRegions regions_;
  std::vector<std::int32_t> shifts_;
  std::vector<Candidate> candidates_;
  Tally whole_;
  ReferenceTime stretchLength_;
  std::vector<Tally> stretches_;
  std::vector<std::optional<double>> votes_;  // the frame's vote of each shift, while added
};

}  // namespace ostrel
