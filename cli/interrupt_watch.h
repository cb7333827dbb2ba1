#pragma once

#include <signal.h>

#include <optional>

namespace ostrel::cli {

// Turns SIGINT, SIGTERM and SIGHUP into something a long command notices between its
// steps, so that it can clean up before it ends. While a watch lives the signals are
// blocked in the thread that made it and in every thread started afterwards, and collected
// through a signalfd; make it before any worker thread starts. Linux only.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();  // the signals are delivered as usual again
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // The first of the signals that has arrived, if any; never waits.
  std::optional<int> Caught();

  // Ends the process by `signal` as if the watch had never caught it, so that a shell or a
  // parent sees the usual status of an interrupted program.
  [[noreturn]] static void EndBy(int signal);

 private:
  sigset_t watched_{};
  sigset_t before_{};
  int fd_ = -1;
  std::optional<int> caught_;
};

}  // namespace ostrel::cli
