/*
 * Prints each message as prefix, caption and text, starting every continuation line with the
 * prefix again, and keeps it in shown_ for later reports.
 */
#include "cli/console_messages.h"

#include <string_view>

namespace ostrel::cli {

void ConsoleMessages::Show(const UserMessage& message) {
  std::string_view text = message.text;
  err_ << prefix_ << message.caption << ": ";
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    err_ << text.substr(0, end) << '\n' << prefix_;
    text.remove_prefix(end + 1);
  }
  err_ << text << '\n';
  shown_.push_back(message);
}

}  // namespace ostrel::cli
