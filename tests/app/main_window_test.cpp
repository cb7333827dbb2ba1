/*
 * Checks the main window as the user meets it. The tests cover its title, size and icon, the file
 * menu, and the control bar docked and disabled at the bottom. They also cover commands and keys
 * dispatched by id whatever has the focus, timer ticks and graph notices, layout on resize with
 * the picture letterboxed, and the order of release on close. The fixture's factory hands the
 * window recording handlers and keeps a pointer to read their calls. The last two tests build the
 * window without a factory and check that nothing happens before a video is open.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "app/control_bar.h"
#include "app/dialog_units.h"
#include "app/trackbar.h"
#include "app/video_view.h"
#include "tests/app/recording_handlers.h"
#include "tests/support/recording_messages.h"
#include "video/media_graph.h"

namespace ostrel {
namespace {

using testing::RecordingHandlers;
using testing::RecordingMessages;
using Calls = std::vector<std::string>;

// A main window whose dispatch reaches recording handlers.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Declared before window, so this nullptr initializer runs first and cannot overwrite what the
  // factory stores; messages likewise exists before the window that takes it by reference.
  RecordingHandlers* handlers = nullptr;
  RecordingMessages messages;
  // The factory keeps a raw pointer to the handlers it gives away in the unique_ptr, so that
  // pointer is only good while the window holds them.
  MainWindow window{nullptr, messages, [this](MainWindow&) {
                      auto recording = std::make_unique<RecordingHandlers>();
                      handlers = recording.get();
                      return recording;
                    }};
};

// Searches only the items directly under each top-level menu, by exact text, and returns null when
// none matches.
QAction* FindMenuAction(QMenuBar* bar, const QString& text) {
  for (QAction* top : bar->actions()) {
    if (!top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->text() == text) return item;
    }
  }
  return nullptr;
}

TEST_F(MainWindowTest, StartsWithItsTitleSizeAndIcon) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("OstrelApp[Tovik]"));
  // The size is the window's outer one, its frame included.
  EXPECT_EQ(window.frameGeometry().size(), QSize(800, 600));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.state().videoRect, (VideoRect{0, 0, 800, 600}));
  EXPECT_EQ(window.state().videoSize, (VideoSize{0, 0}));
  EXPECT_EQ(window.state().trackStore.CurrentSlot, -1);
  EXPECT_EQ(window.state().clockOffset, (ClockOffset{0, 0}));
  EXPECT_FALSE(window.playbackTimer().isActive());
  EXPECT_EQ(window.playbackTimer().interval(), 100);
}

TEST_F(MainWindowTest, MenuHoldsOpenAndExitUnderFile) {
  const QList<QAction*> menus = window.menuBar()->actions();
  // The file menu comes first; the view and alignment menus of their own follow it.
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), QString::fromUtf8("ファイル(&F)"));
  ASSERT_NE(menus[0]->menu(), nullptr);
  const QList<QAction*> items = menus[0]->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Open AVI"));
  // The item's data is its command id: 12 for Open and 11 for Exit, the id that OnCommand(11)
  // exits on below.
  EXPECT_EQ(items[0]->data().toInt(), 12);
  EXPECT_EQ(items[1]->text(), QStringLiteral("Exit"));
  EXPECT_EQ(items[1]->data().toInt(), 11);
}

TEST_F(MainWindowTest, MenuItemsReachTheirHandlers) {
  FindMenuAction(window.menuBar(), QStringLiteral("Open AVI"))->trigger();
  FindMenuAction(window.menuBar(), QStringLiteral("Exit"))->trigger();
  // One handler call per item, in trigger order.
  EXPECT_EQ(handlers->calls, (Calls{"OpenVideo", "ExitViewer"}));
}

TEST_F(MainWindowTest, ControlBarStartsDisabledAndDockedOnTheBottomEdge) {
  ControlBar& bar = window.controlBar();
  EXPECT_FALSE(bar.isEnabled());
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.parentWidget(), &window.clientArea());
  const QSize client = window.clientArea().size();
  // bottom() is the menu bar's last row, so the client area begins on the row after it.
  EXPECT_EQ(window.clientArea().geometry().top(), window.menuBar()->geometry().bottom() + 1);
  // The bar spans the client area's full width at its bottom edge.
  EXPECT_EQ(bar.geometry(), QRect(0, client.height() - bar.height(), client.width(), bar.height()));
  // Controls that are enabled in their own right still report disabled through the disabled bar.
  for (const int id : {1001, 1002, 1003, 1006, 1008, 1010, 1011}) {
    EXPECT_FALSE(bar.control(id)->isEnabled()) << id;
  }
  // A click on the disabled bar reaches no handler.
  QTest::mouseClick(bar.control(1011), Qt::LeftButton);
  QTest::mouseClick(bar.trackbar(), Qt::LeftButton, {}, QPoint(bar.trackbar()->width() - 5, 5));
  EXPECT_EQ(handlers->calls, Calls{});
}

TEST_F(MainWindowTest, EnabledBarReachesTheDispatchByIdWithShiftAsHeld) {
  ControlBar& bar = window.controlBar();
  bar.setEnabled(true);
  // These five start disabled in their own right, so enabling the bar alone would leave them dead.
  for (const int id : {1004, 1005, 1007, 1009, 1012}) bar.control(id)->setEnabled(true);
  const std::pair<int, Qt::KeyboardModifiers> clicks[] = {{1001, {}},
                                                          {1002, {}},
                                                          {1003, {}},
                                                          {1004, {}},
                                                          {1004, Qt::ShiftModifier},
                                                          {1005, {}},
                                                          {1005, Qt::ShiftModifier},
                                                          {1007, {}},
                                                          {1008, {}},
                                                          {1009, {}},
                                                          {1010, {}},
                                                          {1011, {}},
                                                          {1012, {}}};
  for (const auto& [id, modifiers] : clicks) {
    QTest::mouseClick(bar.control(id), Qt::LeftButton, modifiers);
  }
  QTest::mouseClick(bar.trackbar(), Qt::LeftButton, {}, QPoint(bar.trackbar()->width() - 5, 5));
  // Shift shows as "shift" on the offset steps. 1007 and 1012 reach IgnoreCommand with their ids,
  // and the trackbar click comes last as SeekFromTrackbar.
  EXPECT_EQ(
      handlers->calls,
      (Calls{"StopPlayback", "StartPlayback", "RewindToStart", "StepOffset LeftButton",
             "StepOffset LeftButton shift", "StepOffset RightButton",
             "StepOffset RightButton shift", "IgnoreCommand 1007", "ToggleGrabber", "Capture",
             "ToggleTimeAdjustment", "ShowFrameTime", "IgnoreCommand 1012", "SeekFromTrackbar"}));
}

TEST_F(MainWindowTest, ArrowKeysOfTheWindowStepTheOffsetWithShiftAsReported) {
  QTest::keyClick(&window, Qt::Key_Left);
  QTest::keyClick(&window, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_Right);
  QTest::keyClick(&window, Qt::Key_Right, Qt::ShiftModifier);
  // Up and X, sent straight to the window, reach no handler.
  QTest::keyClick(&window, Qt::Key_Up);
  QTest::keyClick(&window, Qt::Key_X);
  EXPECT_EQ(handlers->calls, (Calls{"StepOffset LeftArrowKey", "StepOffset LeftArrowKey shift",
                                    "StepOffset RightArrowKey", "StepOffset RightArrowKey shift"}));
}

// Typed as the desktop types it: to the window, which hands it to whatever has the focus.
void TypeKey(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // Sent to the window handle, the key goes wherever the focus is, as a real keystroke does,
  // rather than straight to one widget.
  QTest::keyClick(window.windowHandle(), key, modifiers);
}

TEST_F(MainWindowTest, ArrowKeysStepTheOffsetWhateverHasTheFocus) {
  ControlBar& bar = window.controlBar();
  bar.setEnabled(true);
  bar.trackbar()->setValue(50);
  // The frame-time button, the time-adjustment box, the stop button, the trackbar and, as 0, the
  // window itself.
  for (const int id : {1011, 1010, 1001, 1006, 0}) {
    SCOPED_TRACE(id);
    QWidget* focus = id == 0 ? static_cast<QWidget*>(&window) : bar.control(id);
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    handlers->calls.clear();
    TypeKey(window, Qt::Key_Left);
    TypeKey(window, Qt::Key_Right, Qt::ShiftModifier);
    // The keypad flag on an arrow changes nothing.
    TypeKey(window, Qt::Key_Left, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(handlers->calls, (Calls{"StepOffset LeftArrowKey", "StepOffset RightArrowKey shift",
                                      "StepOffset LeftArrowKey shift"}));
    EXPECT_EQ(QApplication::focusWidget(), focus) << "an arrow moved the focus";
    // Even the focused trackbar leaves the arrows to the offset and keeps its value.
    EXPECT_EQ(bar.trackbar()->value(), 50) << "an arrow moved the trackbar";
  }
}

TEST_F(MainWindowTest, TabAltArrowsAndUpDownDoNothingOutsideTheTrackbar) {
  ControlBar& bar = window.controlBar();
  bar.setEnabled(true);
  bar.trackbar()->setValue(50);
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Tab, {}},
                                                            {Qt::Key_Backtab, Qt::ShiftModifier},
                                                            {Qt::Key_Left, Qt::AltModifier},
                                                            {Qt::Key_Right, Qt::AltModifier},
                                                            {Qt::Key_Up, {}},
                                                            {Qt::Key_Down, {}}};
  for (const int id : {1011, 1010, 1006, 0}) {
    QWidget* focus = id == 0 ? static_cast<QWidget*>(&window) : bar.control(id);
    focus->setFocus();
    // Tab and Backtab must not move the focus, and none of these keys may move the thumb or reach
    // a handler; Up and Down are not tried on the trackbar.
    for (const auto& [key, modifiers] : keys) {
      if (id == 1006 && (key == Qt::Key_Up || key == Qt::Key_Down)) continue;
      TypeKey(window, key, modifiers);
      EXPECT_EQ(QApplication::focusWidget(), focus) << "key " << key << " on control " << id;
      EXPECT_EQ(bar.trackbar()->value(), 50) << "key " << key << " on control " << id;
    }
  }
  EXPECT_EQ(handlers->calls, Calls{});
}

TEST_F(MainWindowTest, MovingKeysReachTheVideoWhateverHasTheFocus) {
  ControlBar& bar = window.controlBar();
  bar.setEnabled(true);
  bar.trackbar()->setValue(50);
  auto* timeAdjust = qobject_cast<QAbstractButton*>(bar.control(1010));
  const bool ticked = timeAdjust->isChecked();
  // Space plays or stops unless a button or box has the focus, which it presses as before.
  const std::pair<int, const char*> focused[] = {
      {1001, "StopPlayback"},  {1002, "StartPlayback"},  {1010, "ToggleTimeAdjustment"},
      {1011, "ShowFrameTime"}, {1006, "TogglePlayback"}, {0, "TogglePlayback"}};
  for (const auto& [id, space] : focused) {
    SCOPED_TRACE(id);
    QWidget* focus = id == 0 ? static_cast<QWidget*>(&window) : bar.control(id);
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    handlers->calls.clear();
    TypeKey(window, Qt::Key_Period);
    TypeKey(window, Qt::Key_Comma);
    TypeKey(window, Qt::Key_Space);
    TypeKey(window, Qt::Key_Home);
    TypeKey(window, Qt::Key_Period, Qt::KeypadModifier);
    // Full stop steps forward and comma steps back, the keypad full stop as well; Home rewinds the
    // video but leaves the thumb where it is.
    EXPECT_EQ(handlers->calls, (Calls{"StepFrame Forward", "StepFrame Back", space, "RewindToStart",
                                      "StepFrame Forward"}));
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(bar.trackbar()->value(), 50) << "Home moved the thumb";
  }
  // Only the 1010 round pressed the box, so its state flipped exactly once.
  EXPECT_NE(timeAdjust->isChecked(), ticked) << "Space on the box ticks it";
}

TEST_F(MainWindowTest, AFocusedTrackbarTakesItsOwnKeysAndSeeksWhenOneIsLetGo) {
  ControlBar& bar = window.controlBar();
  bar.setEnabled(true);
  bar.trackbar()->setFocus();
  TypeKey(window, Qt::Key_PageDown);
  // PageDown steps the trackbar a page, from 0 to 20, and letting the key go seeks. Right still
  // steps the offset and leaves the value at 20.
  EXPECT_EQ(bar.trackbar()->value(), 20);
  TypeKey(window, Qt::Key_Right);
  EXPECT_EQ(bar.trackbar()->value(), 20);
  EXPECT_EQ(handlers->calls, (Calls{"SeekFromTrackbar", "StepOffset RightArrowKey"}));
}

TEST_F(MainWindowTest, AcceleratorsAreConsumedWithoutAHandler) {
  QTest::keyClick(&window, Qt::Key_Question, Qt::AltModifier);
  QTest::keyClick(&window, Qt::Key_Slash, Qt::AltModifier);
  // Both accelerators reach command 10, which is ignored, and they open no menu or popup.
  EXPECT_EQ(handlers->calls, (Calls{"IgnoreCommand 10", "IgnoreCommand 10"}));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(window.state().clockOffset, (ClockOffset{0, 0}));
}

TEST_F(MainWindowTest, TimerTicksAndGraphNoticesReachTheirHandlers) {
  window.playbackTimer().setInterval(1);
  window.playbackTimer().start();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !handlers->calls.empty(); }, 2000));
  window.playbackTimer().stop();
  // Only the first call is checked, since further ticks may land before stop.
  EXPECT_EQ(handlers->calls.front(), "PlaybackTick");
  handlers->calls.clear();
  window.OnGraphNotify();
  EXPECT_EQ(handlers->calls, Calls{"DrainGraphEvents"});
}

TEST_F(MainWindowTest, ResizingWithoutAVideoMovesOnlyTheBar) {
  const int barHeight = window.controlBar().height();
  for (const QSize size : {QSize(1000, 700), QSize(640, 480), QSize(300, 120)}) {
    window.resize(size);
    QApplication::processEvents();
    const QSize client = window.clientArea().size();
    EXPECT_EQ(window.controlBar().geometry(),
              QRect(0, client.height() - barHeight, client.width(), barHeight))
        << size.width() << "x" << size.height();
    // With no video window held, the picture rectangle keeps its starting 800 by 600.
    EXPECT_EQ(window.state().videoRect, (VideoRect{0, 0, 800, 600}));
  }
  EXPECT_TRUE(window.videoView().isHidden());
  EXPECT_TRUE(handlers->calls.empty()) << "no picture, no overlay to draw";
}

TEST_F(MainWindowTest, NeverShrinksBelowTheWidthTheBarNeeds) {
  ControlBar& bar = window.controlBar();
  // 494 dialog units, the bar's width, in pixels of the bar's own base units.
  const int barWidth = DialogUnitsToPixelsX(494, bar.baseUnits());
  // Even at 10 by 10, narrower than the bar, the client area stays at least the bar's width and
  // height, and every control stays inside the bar.
  for (const QSize size : {QSize(300, 120), QSize(barWidth - 1, 50), QSize(10, 10)}) {
    window.resize(size);
    QApplication::processEvents();
    const QSize client = window.clientArea().size();
    EXPECT_GE(client.width(), barWidth) << size.width() << "x" << size.height();
    EXPECT_GE(client.height(), bar.height()) << size.width() << "x" << size.height();
    EXPECT_EQ(bar.geometry(),
              QRect(0, client.height() - bar.height(), client.width(), bar.height()));
    for (QWidget* control : bar.findChildren<QWidget*>()) {
      EXPECT_TRUE(bar.rect().contains(control->geometry())) << control->objectName().toStdString();
    }
  }
  // Wider than the bar needs, the window follows freely.
  window.resize(barWidth + 50, 400);
  QApplication::processEvents();
  EXPECT_EQ(window.clientArea().width(), barWidth + 50);
}

TEST_F(MainWindowTest, ResizingWithAVideoLetterboxesThePicture) {
  // The picture is laid out only with both a video size and a held video window.
  window.state().videoSize = VideoSize{640, 480};
  window.state().held.videoWindow = true;
  const int barHeight = window.controlBar().height();
  const int menuHeight = window.clientArea().geometry().top();
  // A client area 1000 pixels wide and (620 + bar) high: the height decides.
  window.resize(1000, menuHeight + 620 + barHeight);
  QApplication::processEvents();
  ASSERT_EQ(window.clientArea().size(), QSize(1000, 620 + barHeight));
  // 620 × 640 / 480 gives 826 whole pixels, centred at (1000 − 826) / 2 = 87.
  EXPECT_EQ(window.state().videoRect, (VideoRect{87, 0, 826, 620}));
  EXPECT_EQ(window.videoView().geometry(), QRect(87, 0, 826, 620));
  // 800 wide: 800 x 480 = 384000 <= 620 x 640 = 396800, the width decides.
  window.resize(800, menuHeight + 620 + barHeight);
  QApplication::processEvents();
  ASSERT_EQ(window.clientArea().size(), QSize(800, 620 + barHeight));
  // 800 × 480 / 640 = 600, centred at (620 − 600) / 2 = 10.
  EXPECT_EQ(window.state().videoRect, (VideoRect{0, 10, 800, 600}));
  EXPECT_EQ(window.videoView().geometry(), QRect(0, 10, 800, 600));
  // Each size change has the overlay drawn afresh for the frame on screen.
  EXPECT_EQ(std::count(handlers->calls.begin(), handlers->calls.end(), "FollowShownFrame"), 2);
}

TEST_F(MainWindowTest, NoPictureIsLaidOutWhileNoVideoWindowIsHeld) {
  window.state().videoSize = VideoSize{640, 480};
  window.resize(1000, 700);
  QApplication::processEvents();
  // A video size alone is not enough: without held.videoWindow, even an explicit Relayout keeps
  // the starting rectangle.
  window.Relayout();
  EXPECT_EQ(window.state().videoRect, (VideoRect{0, 0, 800, 600}));
}

TEST_F(MainWindowTest, ClosingReleasesInOrderAndEndsTheViewerOnce) {
  QSignalSpy ended(&window, &MainWindow::viewerEnded);
  window.state().trackStore.pointFrames.resize(3);
  window.state().trackStore.CurrentSlot = 1;
  window.state().held.videoWindow = true;
  window.videoView().show();
  window.playbackTimer().start();
  window.close();
  EXPECT_FALSE(window.playbackTimer().isActive());
  EXPECT_FALSE(window.state().held.videoWindow);
  EXPECT_TRUE(window.videoView().isHidden());
  // A capacity of 0 shows that the frames' storage was released, not just emptied.
  EXPECT_EQ(window.state().trackStore.pointFrames.capacity(), 0u);
  EXPECT_EQ(window.state().trackStore.CurrentSlot, -1);
  // A second close does not emit viewerEnded again.
  EXPECT_EQ(ended.size(), 1);
  window.close();
  EXPECT_EQ(ended.size(), 1);
}

// Without a factory the window runs its own handlers; command 11 is Exit, as the menu's data
// shows.
TEST(MainWindowViewerHandlersTest, ExitClosesTheWindowAndEndsTheViewer) {
  RecordingMessages messages;
  MainWindow window(nullptr, messages);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy ended(&window, &MainWindow::viewerEnded);
  window.OnCommand(11);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ended.size(), 1);
  EXPECT_TRUE(messages.shown.empty());
}

// With no video open, the arrows, the accelerator, every command id and a graph notice all leave
// the offset, the picture rectangle and the slot as they started. The bar stays disabled and no
// message is shown.
TEST(MainWindowViewerHandlersTest, NothingChangesBeforeAVideoIsOpen) {
  RecordingMessages messages;
  MainWindow window(nullptr, messages);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy ended(&window, &MainWindow::viewerEnded);
  for (const auto modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
    QTest::keyClick(&window, Qt::Key_Left, modifiers);
    QTest::keyClick(&window, Qt::Key_Right, modifiers);
  }
  QTest::keyClick(&window, Qt::Key_Question, Qt::AltModifier);
  for (const int id : {10, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1009, 1010, 1011, 1012}) {
    window.OnCommand(id);
  }
  window.OnGraphNotify();
  EXPECT_EQ(window.state().clockOffset, (ClockOffset{0, 0}));
  EXPECT_EQ(window.state().videoRect, (VideoRect{0, 0, 800, 600}));
  EXPECT_EQ(window.state().trackStore.CurrentSlot, -1);
  EXPECT_FALSE(window.controlBar().isEnabled());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ended.size(), 0);
}

}  // namespace
}  // namespace ostrel
