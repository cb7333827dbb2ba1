#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "track/message_sink.h"

class QMessageBox;

namespace ostrel {

// Shows each message as a box with an OK button and no icon. A message that belongs to the
// main window is parented to it (once it exists), so it stays on top of it; the others stand
// alone. A message waits in a modal box until it is closed, unless it is modeless: then it
// is shown and the program goes on, and a later modeless message of the same caption takes
// the place of one still shown, so asking again and again never piles boxes up.
class MessageBoxes : public MessageSink {
 public:
  MessageBoxes() = default;
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  ~MessageBoxes() override;

  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  void Show(const UserMessage& message) override;
  // Closes every modeless box still shown, as the viewer ends.
  void CloseModeless();

 private:
  QWidget* OwnerOf(const UserMessage& message) const;
  void ShowModeless(const UserMessage& message);

  QPointer<QWidget> mainWindow_;
  // One box per caption, kept for the next message of that caption once it is closed.
  std::map<std::string, QPointer<QMessageBox>> modeless_;
};

}  // namespace ostrel
