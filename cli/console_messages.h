#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "track/message_sink.h"

namespace ostrel::cli {

// Where the viewer would show a message box, the command line prints
// "ostrel-cli COMMAND: caption: text" to its error stream (each line of a longer text with
// the same start), and keeps the message for a machine-readable report.
class ConsoleMessages : public MessageSink {
 public:
  ConsoleMessages(std::ostream& err, std::string prefix) : err_(err), prefix_(std::move(prefix)) {}
  void Show(const UserMessage& message) override;

  const std::vector<UserMessage>& shown() const { return shown_; }

 private:
  std::ostream& err_;
  std::string prefix_;
  std::vector<UserMessage> shown_;
};

}  // namespace ostrel::cli
