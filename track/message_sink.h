#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// Who a message box belongs to: file loading and the time log speak without an owner,
// graph building during an Open speaks for the main window.
enum class MessageOwner { None, MainWindow };

// The caption of what the user is warned of while the work goes on.
inline constexpr std::string_view kWarningCaption = "Warning";

struct UserMessage {
  std::string text;
  std::string caption;
  MessageOwner owner = MessageOwner::None;
  // A message that only informs, while the program carries on: shown without waiting for
  // the user to close it, in place of any earlier one with the same caption still shown.
  bool modeless = false;

  bool operator==(const UserMessage&) const = default;
};

// The one way the core tells the user something went wrong, or something asked for. The
// desktop shell shows a box with an OK button, modal unless the message is modeless; the
// command-line tool prints; tests record.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const UserMessage& message) = 0;
};

}  // namespace ostrel
