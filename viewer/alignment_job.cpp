#include "viewer/alignment_job.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace ostrel {
namespace {

// The viewer told the user about the tracking files when it opened the video.
class QuietMessages : public MessageSink {
 public:
  void Show(const UserMessage&) override {}
};

// The analysis decodes as fast as it can, and on a machine of few cores it would take the
// processor from the playback it runs beside. Its thread, and every decoding thread
// GStreamer starts from it (they inherit the priority), give way to the viewer's instead.
void GiveWayToPlayback() {
  constexpr int kNiceness = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
}

}  // namespace

AlignmentJob::AlignmentJob(AlignmentRequest request)
    : request_(std::move(request)), thread_([this] { Work(); }) {}

AlignmentJob::~AlignmentJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void AlignmentJob::Work() {
  GiveWayToPlayback();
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
