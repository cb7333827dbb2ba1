#pragma once

#include <QFrame>
#include <QPoint>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace ostrel {

// The small note that tells what a click on the picture found, over the client area beside
// the click, with a "Follow" button for a trajectory. It belongs to the client area rather
// than being a window of its own, so that it never takes the focus or the keyboard from the
// main window and goes wherever the window goes.
class PickPopup : public QFrame {
 public:
  // `follow` runs when "Follow" is pressed; the note closes then.
  PickPopup(QWidget& clientArea, std::function<void()> follow);

  // Shows `text` with its top-left corner by `at` (client area), moved as far as needed to
  // lie wholly inside the client area; "Follow" is offered only when `canFollow`.
  void ShowAt(const QString& text, QPoint at, bool canFollow);

  QLabel& text() { return *text_; }
  QPushButton& followButton() { return *follow_; }

 private:
  QLabel* text_;
  QPushButton* follow_;
};

}  // namespace ostrel
