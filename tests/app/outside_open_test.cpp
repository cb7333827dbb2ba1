// Videos handed to the viewer from outside its open dialog: named on the command line or
// dropped on the window, opened by the real window and GStreamer.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/control_bar.h"
#include "app/video_view.h"
#include "tests/app/opened_viewer.h"
#include "video/media_graph.h"

namespace ostrel::testing {
namespace {

// The fixture replaces the base window with one whose open dialog records the folder it is asked
// for and answers with nothing, so any dialog request shows up in dialogFolders_.
class OutsideOpenTest : public OpenedViewerTest {
 protected:
  void SetUp() override {
    OpenedViewerTest::SetUp();
    if (HasFatalFailure()) return;
    // A dialog that is never expected: a video handed in must not ask for another.
    window_ =
        std::make_unique<MainWindow>(CreateMediaGraph(), messages_, MainWindow::HandlerFactory{},
                                     [this](const std::string& folder) {
                                       dialogFolders_.push_back(folder);
                                       return std::optional<std::string>();
                                     });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Drops `mime` on the middle of the client area, as a desktop's file manager would.
  void Drop(const QMimeData& mime) {
    const QPoint at = window_->clientArea().geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    // A real drag only goes on to a drop once the drag-enter has been accepted, so a refused enter
    // stops the test here.
    ASSERT_TRUE(enter.isAccepted()) << "a list of files is taken to be looked at";
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
  }

  void ExpectPlaying() {
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
    EXPECT_EQ(State().videoPath, video_);
    // The working folder becomes the folder that holds the opened video.
    EXPECT_EQ(State().WorkingFolder, std::filesystem::path(video_).parent_path().string());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->videoView().isVisible(); }, 5000));
    EXPECT_TRUE(window_->controlBar().isEnabled());
    EXPECT_EQ(State().graph->GetState(), GraphState::Running);
    EXPECT_TRUE(dialogFolders_.empty());
  }

  void ExpectRefused(const std::string& text) {
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, text);
    EXPECT_EQ(messages_.shown[0].caption, "Open video");
    EXPECT_EQ(messages_.shown[0].owner, MessageOwner::MainWindow);
    EXPECT_TRUE(State().videoPath.empty());
    EXPECT_FALSE(window_->videoView().isVisible());
    EXPECT_FALSE(window_->controlBar().isEnabled());
    EXPECT_TRUE(dialogFolders_.empty());
  }

  std::vector<std::string> dialogFolders_;
};

TEST_F(OutsideOpenTest, AGivenPathOpensAsTheDialogsAnswerAndTheNextOpenAsksAgain) {
  window_->OpenVideoAt(video_, OutsideVideoSource::CommandLine);
  ExpectPlaying();
  window_->OnCommand(12);
  // A video opened from outside still leaves the next menu open asking the dialog, starting in
  // that video's folder.
  EXPECT_EQ(dialogFolders_, std::vector<std::string>{folder_.path().string()})
      << "the menu's Open asks in the given file's folder";
}

TEST_F(OutsideOpenTest, ARelativePathIsTakenFromTheCurrentFolder) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder_.path().string())));
  window_->OpenVideoAt("clip01.avi", OutsideVideoSource::CommandLine);
  // The current folder is restored before ExpectPlaying, because a failing ASSERT there would
  // return early and leave the process in the temporary folder.
  QDir::setCurrent(before);
  ExpectPlaying();
}

TEST_F(OutsideOpenTest, AMissingPathIsReportedAndTheWindowStaysEmpty) {
  const std::string missing = folder_.File("nothing.avi");
  window_->OpenVideoAt(missing, OutsideVideoSource::CommandLine);
  // The refusal text carries the path as it was given.
  ExpectRefused("The file " + missing + " does not exist.");
}

TEST_F(OutsideOpenTest, ADroppedVideoOpens) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(video_))});
  Drop(mime);
  ExpectPlaying();
}

TEST_F(OutsideOpenTest, DropsOfAnythingButOneVideoFileAreRefused) {
  const std::string text = folder_.File("notes.txt");
  // The temporary stream is written and closed at the end of the statement, so the file exists
  // before it is dropped.
  std::ofstream(text) << "not a video\n";
  const QString video = QString::fromStdString(video_);
  const struct {
    const char* what;
    QList<QUrl> urls;
    std::string message;
  } cases[] = {
      {"two files",
       {QUrl::fromLocalFile(video), QUrl::fromLocalFile(video)},
       "Drop one video file at a time."},
      {"a web address",
       {QUrl("https://example.org/clip01.avi")},
       "Only a video file on this computer can be opened."},
      {"a folder",
       {QUrl::fromLocalFile(QString::fromStdString(folder_.path().string()))},
       folder_.path().string() + " is a folder. Open a video file."},
      {"a text file",
       {QUrl::fromLocalFile(QString::fromStdString(text))},
       text + " is not a video the viewer opens. Drop an .avi, .asf, .wmv, .mpg, .mpeg, "
              ".mov, .mp4 or .mkv file."},
  };
  for (const auto& drop : cases) {
    SCOPED_TRACE(drop.what);
    // Clearing the messages before each case lets ExpectRefused require exactly one message for
    // that case. SCOPED_TRACE names the case in any failure.
    messages_.shown.clear();
    QMimeData mime;
    mime.setUrls(drop.urls);
    Drop(mime);
    ExpectRefused(drop.message);
  }
}

TEST_F(OutsideOpenTest, DraggedTextIsNotTaken) {
  QMimeData mime;
  // The data carries only text and no URLs, so the window does not accept the drag.
  mime.setText("clip01.avi");
  QDragEnterEvent enter(window_->clientArea().geometry().center(), Qt::CopyAction, &mime,
                        Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace ostrel::testing
