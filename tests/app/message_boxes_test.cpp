/*
 * Tests MessageBoxes by showing messages and reading the resulting QMessageBox while it is open. A
 * modal message blocks inside Show, so ShowAndRead queues a zero-delay timer first: the box's own
 * event loop runs it, and it copies the box's state and presses OK. A message built with a true
 * fourth field must come back from Show at once as a non-modal box. Only one such box is kept per
 * caption, it is closed by CloseModeless, and it is deleted along with the MessageBoxes. WaitGuard
 * turns a Show that blocks where it should not into a test failure instead of a hang.
 */
#include "app/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace ostrel {
namespace {

struct SeenBox {
  QString caption;
  QString text;
  QWidget* parent = nullptr;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool modal = false;
};

// Shows `message` and reads the box while it is open, then presses its OK button.
SeenBox ShowAndRead(MessageBoxes& boxes, const UserMessage& message) {
  SeenBox seen;
  // The timer is queued before Show, so it can only fire once Show's modal loop is processing
  // events, and the box is the active modal widget by then.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no modal box, `seen` keeps its defaults, so the checks in the test fail instead of
    // crashing.
    if (!box) return;
    seen = SeenBox{box->windowTitle(),     box->text(), box->parentWidget(),
                   box->standardButtons(), box->icon(), box->isModal()};
    // Clicking OK ends the modal loop, which is what lets Show return.
    box->button(QMessageBox::Ok)->click();
  });
  boxes.Show(message);
  return seen;
}

TEST(MessageBoxesTest, ShowsTextAndCaptionWithAnOkButtonAndNoOwner) {
  MessageBoxes boxes;
  QWidget mainWindow;
  boxes.SetMainWindow(&mainWindow);
  const SeenBox seen =
      ShowAndRead(boxes, {"Failed in open LOG file.", "/videos/cam07_.log", MessageOwner::None});
  EXPECT_EQ(seen.caption, QStringLiteral("/videos/cam07_.log"));
  EXPECT_EQ(seen.text, QStringLiteral("Failed in open LOG file."));
  // A MessageOwner::None message has no parent even though a main window has been set.
  EXPECT_EQ(seen.parent, nullptr);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_TRUE(seen.modal);
}

TEST(MessageBoxesTest, MessagesOfTheMainWindowBelongToIt) {
  MessageBoxes boxes;
  QWidget mainWindow;
  boxes.SetMainWindow(&mainWindow);
  const SeenBox seen = ShowAndRead(
      boxes, {"再生に失敗しました", "アプリケーションエラー", MessageOwner::MainWindow});
  EXPECT_EQ(seen.caption, QString::fromUtf8("アプリケーションエラー"));
  EXPECT_EQ(seen.text, QString::fromUtf8("再生に失敗しました"));
  EXPECT_EQ(seen.parent, &mainWindow);
}

TEST(MessageBoxesTest, BeforeTheMainWindowExistsEveryMessageStandsAlone) {
  MessageBoxes boxes;
  const SeenBox seen = ShowAndRead(
      boxes, {"COMの初期化に失敗しました", "アプリケーションエラー", MessageOwner::MainWindow});
  EXPECT_EQ(seen.text, QString::fromUtf8("COMの初期化に失敗しました"));
  // Without SetMainWindow, even a MainWindow-owned message gets a null parent.
  EXPECT_EQ(seen.parent, nullptr);
}

// The message boxes shown now, among all the program's windows.
QList<QMessageBox*> VisibleBoxes() {
  QList<QMessageBox*> boxes;
  // A box with no parent is a top-level widget, so this finds it. The isVisible test skips boxes
  // that have been closed but still exist.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box && box->isVisible()) boxes.append(box);
  }
  return boxes;
}

UserMessage FrameTime(const char* text) {
  // The true fourth field makes the message modeless: the test below expects Show to return with a
  // non-modal box.
  return UserMessage{text, "Frame time in millisec", MessageOwner::None, true};
}

// Should Show wait for a box, this closes it after a while, so that a test fails, not hangs.
class WaitGuard {
 public:
  WaitGuard() {
    // The timer repeats every 300 ms, but it only fires while something runs the event loop, such
    // as a modal box's loop inside Show. It presses OK there so the test can go on.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        waited_ = true;
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start(300);
  }
  // The guard is declared first in each test, so it is destroyed last, after every Show has
  // returned.
  ~WaitGuard() { EXPECT_FALSE(waited_) << "Show waited for its box to be closed"; }

 private:
  QTimer timer_;
  bool waited_ = false;
};

TEST(MessageBoxesTest, AModelessMessageReturnsAtOnceAndKeepsOneBoxPerCaption) {
  const WaitGuard guard;
  MessageBoxes boxes;
  QWidget mainWindow;
  boxes.SetMainWindow(&mainWindow);
  boxes.Show(FrameTime("36000040"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QList<QMessageBox*> shown = VisibleBoxes();
  ASSERT_EQ(shown.size(), 1);
  QMessageBox* box = shown[0];
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Frame time in millisec"));
  EXPECT_EQ(box->text(), QStringLiteral("36000040"));
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_FALSE(box->isModal());

  // A newer time takes the older one's place, however often it is asked for.
  for (const char* text : {"36000080", "36000120", "36000160"}) boxes.Show(FrameTime(text));
  shown = VisibleBoxes();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0]->text(), QStringLiteral("36000160"));

  // OK closes it; the next time shows again.
  shown[0]->button(QMessageBox::Ok)->click();
  // OK hides the box, and a later Show makes it visible again.
  EXPECT_TRUE(VisibleBoxes().empty());
  boxes.Show(FrameTime("36000200"));
  ASSERT_EQ(VisibleBoxes().size(), 1);
  EXPECT_EQ(VisibleBoxes()[0]->text(), QStringLiteral("36000200"));
  boxes.CloseModeless();
}

TEST(MessageBoxesTest, ModelessBoxesCloseWhenTheViewerEndsAndGoWithTheirKeeper) {
  const WaitGuard guard;
  // QPointer becomes null when its box is deleted, so the check after the block shows that
  // destroying MessageBoxes deletes the box and does not just hide it.
  QPointer<QMessageBox> box;
  {
    MessageBoxes boxes;
    boxes.Show(FrameTime("1"));
    ASSERT_EQ(VisibleBoxes().size(), 1);
    box = VisibleBoxes()[0];
    boxes.CloseModeless();
    EXPECT_TRUE(VisibleBoxes().empty());
    boxes.Show(FrameTime("2"));
    EXPECT_EQ(VisibleBoxes().size(), 1);
  }
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(VisibleBoxes().empty());
}

}  // namespace
}  // namespace ostrel
