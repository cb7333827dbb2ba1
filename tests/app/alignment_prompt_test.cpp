// "Suggest alignment…" in the real window on a demo video whose camera log was moved: the
// analysis runs while the window goes on, its result is offered and applied the way of the
// "<" and ">" buttons, a cancel leaves everything as it was, and without a video there is
// nothing to analyse.
#include "app/alignment_prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/alignment_plot.h"
#include "app/command_ids.h"
#include "app/control_bar.h"
#include "app/main_window.h"
#include "clock/time_adjust_log.h"
#include "tests/support/demo_folder.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_log_writer.h"
#include "video/media_graph.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMovedMs = 1500;  // the log says the video starts this much too late
constexpr std::int32_t kFrameMs = 33;
constexpr int kAnalysisWaitMs = 120'000;  // the sanitizers slow the decoding down a lot

class AlignmentPromptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH, "");
    ASSERT_NE(demo_, nullptr);
    // 10:00:01.500 for a video that starts at 10:00:00.000 on the demo's clock.
    testing::WriteTimeLog(demo_->path() / "demo.log",
                          {testing::CorrectionLine{'+', {0, 0, 0, 0}},
                           testing::VideoLine{"demo01", {10, 0, 1, kMovedMs % 1000}}});
  }
  static void TearDownTestSuite() { demo_.reset(); }

  void SetUp() override {
    window_ = std::make_unique<MainWindow>(
        CreateMediaGraph(), messages_, MainWindow::HandlerFactory{},
        [](const std::string&) { return std::optional<std::string>(demo_->File("demo01.avi")); });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void Open() {
    window_->OnCommand(kCommandOpenVideo);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->state().held.graphSeeking; }, 5000));
  }

  QProgressDialog* Progress() { return window_->findChild<QProgressDialog*>(); }

  static std::unique_ptr<testing::TempFolder> demo_;
  testing::RecordingMessages messages_;
  std::unique_ptr<MainWindow> window_;
};
std::unique_ptr<testing::TempFolder> AlignmentPromptTest::demo_;

TEST_F(AlignmentPromptTest, AMenuOfItsOwnFollowsTheFileAndViewMenus) {
  const QList<QAction*> menus = window_->menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[2]->text(), QStringLiteral("&Alignment"));
  ASSERT_EQ(menus[2]->menu()->actions().size(), 1);
  EXPECT_EQ(menus[2]->menu()->actions()[0]->text(), QString::fromUtf8("&Suggest alignment…"));
}

TEST_F(AlignmentPromptTest, TheSuggestionIsOfferedAndAppliedLikeTheOffsetButtons) {
  Open();
  const ClockOffset before = window_->state().clockOffset;
  ASSERT_EQ(before.adjustMs, 0);
  window_->menuBar()->actions()[2]->menu()->actions()[0]->trigger();
  // The analysis runs on: the window has its event loop back at once.
  EXPECT_TRUE(window_->alignmentPrompt().Running());
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(Progress()->windowModality(), Qt::NonModal);
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return window_->alignmentPrompt().resultBox(); }, kAnalysisWaitMs));
  AlignmentResultBox* box = window_->alignmentPrompt().resultBox();
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  EXPECT_TRUE(box->text().contains("Confidence")) << box->text().toStdString();
  EXPECT_EQ(window_->state().clockOffset, before);  // nothing moves before the user says so

  // The evidence comes with it: the score of every shift searched.
  EXPECT_NE(box->findChild<AlignmentPlot*>(), nullptr);

  box->button(QDialogButtonBox::Apply)->click();
  const ClockOffset after = window_->state().clockOffset;
  EXPECT_NEAR(after.adjustMs, -kMovedMs, kFrameMs);
  EXPECT_EQ(after.startMs - before.startMs, after.adjustMs - before.adjustMs);
  // The box is ticked, so "<" and ">" go on from here and clearing it saves the correction.
  EXPECT_TRUE(window_->TimeAdjustChecked());
  EXPECT_TRUE(window_->controlBar().control(kControlOffsetEarlier)->isEnabled());
  qobject_cast<QAbstractButton*>(window_->controlBar().control(kControlTimeAdjust))->click();
  std::ifstream log(demo_->path() / "timeadj.log", std::ios::binary);
  std::ostringstream written;
  written << log.rdbuf();
  EXPECT_EQ(written.str(), FormatTimeAdjustLog(after));
  fs::remove(demo_->path() / "timeadj.log");
}

TEST_F(AlignmentPromptTest, ACancelLeavesEverythingAsItWas) {
  Open();
  const ClockOffset before = window_->state().clockOffset;
  window_->SuggestAlignment();
  ASSERT_NE(Progress(), nullptr);
  QPushButton* cancel = Progress()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->alignmentPrompt().Running(); }, 10'000));
  QTest::qWait(200);
  EXPECT_EQ(window_->alignmentPrompt().resultBox(), nullptr);
  EXPECT_EQ(window_->state().clockOffset, before);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(AlignmentPromptTest, WithoutAVideoThereIsNothingToAnalyse) {
  window_->SuggestAlignment();
  EXPECT_FALSE(window_->alignmentPrompt().Running());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].caption, "Suggest alignment");
  EXPECT_NE(messages_.shown[0].text.find("Open a video first"), std::string::npos);
}

}  // namespace
}  // namespace ostrel
