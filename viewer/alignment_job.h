#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "align/video_alignment.h"

namespace ostrel {

// The alignment analysis on a thread of its own, so that the viewer plays on and answers
// while the video is decoded once more. The analysis loads its own copy of the tracking
// data and shares nothing with the window but the flags below.
class AlignmentJob {
 public:
  explicit AlignmentJob(AlignmentRequest request);
  // Cancels a job still running and waits for its thread, which stops within a tenth of a
  // second.
  ~AlignmentJob();
  AlignmentJob(const AlignmentJob&) = delete;
  AlignmentJob& operator=(const AlignmentJob&) = delete;

  const AlignmentRequest& request() const { return request_; }
  // How much of the video is decoded, 0 to 1 (0 while its length is unknown).
  double Progress() const { return permille_.load() / 1000.0; }
  bool Done() const { return done_.load(std::memory_order_acquire); }
  void Cancel() { cancel_.store(true); }

  // Once Done: what the analysis found (cancelled, when it was), or why it could not run.
  const std::optional<AlignmentOutcome>& outcome() const { return outcome_; }
  const std::string& error() const { return error_; }

 private:
  void Work();

  AlignmentRequest request_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> permille_{0};
  std::optional<AlignmentOutcome> outcome_;
  std::string error_;
  std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace ostrel
