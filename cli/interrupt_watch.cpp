/*
 * Blocks the three termination signals and reads them from a non-blocking signalfd. Caught drains
 * the fd until one signal arrives, then keeps that first signal and reads no more.
 */
#include "cli/interrupt_watch.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ostrel::cli {

InterruptWatch::InterruptWatch() {
  sigemptyset(&watched_);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&watched_, signal);
  pthread_sigmask(SIG_BLOCK, &watched_, &before_);
  fd_ = signalfd(-1, &watched_, SFD_NONBLOCK | SFD_CLOEXEC);
}

InterruptWatch::~InterruptWatch() {
  if (fd_ >= 0) close(fd_);
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

std::optional<int> InterruptWatch::Caught() {
  signalfd_siginfo info{};
  while (!caught_ && fd_ >= 0 && read(fd_, &info, sizeof info) == sizeof info) {
    caught_ = static_cast<int>(info.ssi_signo);
  }
  return caught_;
}

// Restores the default action and unblocks only this signal, so raise ends the process by it. If
// raise returns, _exit gives the shell-style status of 128 plus the signal.
void InterruptWatch::EndBy(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace ostrel::cli
