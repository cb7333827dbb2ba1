#include "viewer/alignment_job.h"

#include <algorithm>

namespace ostrel {
namespace {

// The viewer told the user about the tracking files when it opened the video.
class QuietMessages : public MessageSink {
 public:
  void Show(const UserMessage&) override {}
};

}  // namespace

AlignmentJob::AlignmentJob(AlignmentRequest request)
    : request_(std::move(request)), thread_([this] { Work(); }) {}

AlignmentJob::~AlignmentJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void AlignmentJob::Work() {
  QuietMessages messages;
  outcome_ = AlignVideo(
      request_,
      [this](const DecodeProgress& progress) {
        if (progress.duration > 0) {
          permille_.store(static_cast<int>(
              std::clamp<ReferenceTime>(progress.position * 1000 / progress.duration, 0, 1000)));
        }
        return !cancel_.load();
      },
      messages, error_);
  done_.store(true, std::memory_order_release);
}

}  // namespace ostrel
