// What the box at the end of "Suggest alignment…" says and offers for hand-made outcomes:
// the answer and its buttons for every verdict, the plots of the evidence, the drift when it
// matters, and the wider search that an answer at the end of the range calls for.
#include "app/alignment_result_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/alignment_parts_plot.h"
#include "app/alignment_plot.h"
#include "app/alignment_prompt.h"
#include "tests/app/hand_made_outcome.h"

namespace ostrel::testing {
namespace {

// The shift every Found suggestion here carries. Apply must hand exactly this to the callback, and
// added to the request's -200 ms it gives the -1480 ms correction that the found text names.
constexpr std::int32_t kFoundShiftMs = -1'280;

// Builds the suggestion each verdict is judged with, its fields in AlignmentSuggestion's order.
// Found carries kFoundShiftMs and the 0.87 confidence its text shows. NoMotion and NoDetections
// keep a default suggestion with only the verdict set, which NoDetections shows as Confidence:
// 0.00.
AlignmentSuggestion Judged(AlignmentVerdict verdict) {
  AlignmentSuggestion suggestion;
  suggestion.verdict = verdict;
  switch (verdict) {
    case AlignmentVerdict::Found:
      suggestion = {verdict, kFoundShiftMs, 0.87, 12.0, 0.2, -1'440, -1'120};
      break;
    case AlignmentVerdict::Ambiguous:
      suggestion = {verdict, 0, 0.31, 4.0, 0.8, 3'000, 3'240};
      break;
    case AlignmentVerdict::Edge: suggestion = {verdict, 0, 0.0, 9.0, 0.3, 9'600, 10'000}; break;
    case AlignmentVerdict::NoMotion:
    case AlignmentVerdict::NoDetections: break;
  }
  return suggestion;
}

// Each test drives one prompt parented to a bare window, with outcomes made by hand, and every
// call of the apply callback is recorded in applied_.
class AlignmentResultBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewPrompt();
    // No such file exists: the outcomes come from HandMadeOutcome, and the wider-search test only
    // checks that an analysis starts.
    request_.video = "/nonexistent/ostrel/cam07_012.avi";
    request_.offset = ClockOffset{36'000'000, -200};
  }

  // A prompt of its own: the one before, with an analysis it may run, is cancelled and
  // waited for.
  void NewPrompt() {
    // The callback only records what it is given, so the tests tell Apply from Cancel and Close by
    // whether applied_ grows.
    prompt_ = std::make_unique<AlignmentPrompt>(
        &window_, [this](const AlignmentRequest& request, std::int32_t shiftMs) {
          applied_.push_back({request, shiftMs});
        });
  }

  // The prompt keeps the box, so the reference dangles once a closed box is deleted; tests that
  // close one watch it through QPointer. Throwing keeps a prompt that made no box from yielding a
  // null reference.
  AlignmentResultBox& Show(const AlignmentOutcome& outcome) {
    prompt_->ShowResult(request_, outcome);
    AlignmentResultBox* box = prompt_->resultBox();
    if (box == nullptr) throw std::logic_error("the prompt shows no result");
    return *box;
  }

  AlignmentResultBox& Show(AlignmentVerdict verdict) {
    // The scores peak at 1000 ms while Found says -1280 ms, so what the box says comes from the
    // suggestion, not from the scores.
    return Show(HandMadeOutcome(request_.rangeMs, 40, 1'000, Judged(verdict)));
  }

  // Closed boxes wait on posted DeferredDelete events, which no event loop delivers during a test;
  // sending them here lets a QPointer to a closed box turn null.
  static void DeleteClosedBoxes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  struct Applied {
    AlignmentRequest request;
    std::int32_t shiftMs;
  };

  // Declared before prompt_, so it is destroyed after the prompt.
  QWidget window_;
  std::unique_ptr<AlignmentPrompt> prompt_;
  AlignmentRequest request_;
  std::vector<Applied> applied_;
};

TEST_F(AlignmentResultBoxTest, EachVerdictHasItsTextAndButtons) {
  const struct {
    AlignmentVerdict verdict;
    bool applies;        // Apply and Cancel, rather than Close
    bool searchesWider;  // "Search a wider range"
    const char* says;
  } cases[] = {
      {AlignmentVerdict::Found, true, false,
       "The tracking data sits best on the picture's motion with the clock moved by -1280 ms."},
      {AlignmentVerdict::Ambiguous, false, true,
       "The camera log may be more than 10 s off. \"Search a wider range\" looks up to 30 s "
       "either way."},
      {AlignmentVerdict::Edge, false, true, "No alignment is suggested: the best shift lies at"},
      {AlignmentVerdict::NoMotion, false, false, "No alignment is suggested: the picture does"},
      {AlignmentVerdict::NoDetections, false, false, "Confidence: 0.00."},
  };
  // The Ambiguous text names the request's unchanged range and three times it, hence 10 s and 30
  // s.
  for (const auto& c : cases) {
    AlignmentResultBox& box = Show(c.verdict);
    const std::string text = box.text().toStdString();
    SCOPED_TRACE(text);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.windowModality(), Qt::NonModal);
    EXPECT_EQ(box.windowTitle(), "Suggest alignment");
    EXPECT_NE(text.find(c.says), std::string::npos);
    EXPECT_NE(text.find("Confidence"), std::string::npos);
    // "Apply it?" appears exactly when Apply and Cancel do, and "may be more than" exactly when
    // the wider-search button does, so the text and the buttons are checked to agree.
    EXPECT_EQ(text.find("Apply it?") != std::string::npos, c.applies);
    EXPECT_EQ(text.find("may be more than") != std::string::npos, c.searchesWider);
    EXPECT_EQ(box.button(QDialogButtonBox::Apply) != nullptr, c.applies);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel) != nullptr, c.applies);
    // A box has either Apply and Cancel or Close, never both sets.
    EXPECT_EQ(box.button(QDialogButtonBox::Close) == nullptr, c.applies);
    const QPushButton* wider = box.widerSearchButton();
    EXPECT_EQ(wider != nullptr, c.searchesWider);
    if (wider) {
      EXPECT_EQ(wider->text(), "Search a wider range");
    }
    // The evidence is drawn for every verdict.
    EXPECT_NE(box.findChild<AlignmentPlot*>(), nullptr);
  }
}

TEST_F(AlignmentResultBoxTest, TheFoundTextTellsTheCorrectionForTheLog) {
  const std::string text = Show(AlignmentVerdict::Found).text().toStdString();
  EXPECT_NE(text.find("Correction for timeadj.log: -1480 ms (now -200 ms)\nConfidence: 0.87 "
                      "(the shift found stands out)"),
            std::string::npos)
      << text;
}

// Cancel only hides its box. Apply and Close also delete theirs once deferred deletes run, and
// only Apply reaches the callback, with the request unchanged.
TEST_F(AlignmentResultBoxTest, ApplyMovesTheClockByTheShiftAndCancelDoesNot) {
  AlignmentResultBox& cancelled = Show(AlignmentVerdict::Found);
  cancelled.button(QDialogButtonBox::Cancel)->click();
  EXPECT_TRUE(applied_.empty());
  EXPECT_FALSE(cancelled.isVisible());

  AlignmentResultBox& applied = Show(AlignmentVerdict::Found);
  // After the click only this QPointer may be read; the reference applied may dangle.
  const QPointer<AlignmentResultBox> applying = &applied;
  applied.button(QDialogButtonBox::Apply)->click();
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_EQ(applied_[0].shiftMs, kFoundShiftMs);
  EXPECT_EQ(applied_[0].request.video, request_.video);
  EXPECT_EQ(applied_[0].request.offset, request_.offset);
  DeleteClosedBoxes();
  EXPECT_TRUE(applying.isNull());

  AlignmentResultBox& closed = Show(AlignmentVerdict::Edge);
  const QPointer<AlignmentResultBox> closing = &closed;
  closed.button(QDialogButtonBox::Close)->click();
  DeleteClosedBoxes();
  EXPECT_TRUE(closing.isNull());
  EXPECT_EQ(applied_.size(), 1u);
}

TEST_F(AlignmentResultBoxTest, ThePartsArePlottedOnlyForAVideoOfMoreThanOnePart) {
  // These replace HandMadeOutcome's single part. None or one gives no plot; two or three do, even
  // when no part has a shift, so the count alone decides.
  const std::pair<std::vector<std::optional<std::int32_t>>, bool> cases[] = {
      {{}, false},
      {{-1'280}, false},
      {{-1'300, -1'260}, true},
      {{-1'300, std::nullopt, -1'260}, true},
      {{std::nullopt, std::nullopt, std::nullopt}, true},
  };
  for (const auto& [shifts, plotted] : cases) {
    AlignmentOutcome outcome =
        HandMadeOutcome(request_.rangeMs, 40, kFoundShiftMs, Judged(AlignmentVerdict::Found));
    outcome.parts = HandMadeParts(shifts, 40'000);
    EXPECT_EQ(Show(outcome).findChild<AlignmentPartsPlot*>() != nullptr, plotted) << shifts.size();
  }
}

TEST_F(AlignmentResultBoxTest, TheDriftIsToldOnlyWhenItMatters) {
  const char* const kDrift =
      "The clocks drift by about 14 ms a minute; the correction fits the middle of the video.";
  // Three parts of a minute each, a frame 40 ms: the drift matters above 40 ms in all.
  const struct {
    AlignmentVerdict verdict;
    std::optional<double> msPerMinute;
    const char* says;  // nothing: no drift sentence at all
  } cases[] = {
      {AlignmentVerdict::Found, std::nullopt, nullptr}, {AlignmentVerdict::Found, 5.0, nullptr},
      {AlignmentVerdict::Found, 13.0, nullptr},         {AlignmentVerdict::Found, 14.2, kDrift},
      {AlignmentVerdict::Found, -14.0, kDrift},         {AlignmentVerdict::Ambiguous, 14.0, kDrift},
      {AlignmentVerdict::Ambiguous, 13.0, nullptr},
  };
  // Three one-minute parts make three minutes. At 13 ms a minute the drift is 39 ms and stays
  // untold. At 14.2 it is 42.6 ms and at -14 it is 42 ms, and both are told, rounded and without
  // the sign. Ambiguous is treated as Found is.
  for (const auto& c : cases) {
    AlignmentOutcome outcome = HandMadeOutcome(request_.rangeMs, 40, 1'000, Judged(c.verdict));
    outcome.parts = HandMadeParts({-1'300, -1'290, -1'260}, 60'000);
    outcome.driftMsPerMinute = c.msPerMinute;
    const std::string text = Show(outcome).text().toStdString();
    SCOPED_TRACE(text);
    if (c.says) {
      EXPECT_NE(text.find(c.says), std::string::npos);
    } else {
      // With no sentence expected, the word "drift" may not appear at all.
      EXPECT_EQ(text.find("drift"), std::string::npos);
    }
  }
}

// Three times the range, capped at an hour: 10000 becomes 30000 and 30000 becomes 90000, while
// 2000000, whose triple of 6000000 passes the cap, becomes 3600000.
TEST_F(AlignmentResultBoxTest, AWiderSearchRunsTheAnalysisAgainOverThreeTimesTheRange) {
  const struct {
    AlignmentVerdict verdict;
    std::int32_t rangeMs;
    std::int32_t widerMs;
  } cases[] = {
      {AlignmentVerdict::Edge, 10'000, 30'000},
      {AlignmentVerdict::Ambiguous, 30'000, 90'000},
      {AlignmentVerdict::Edge, 2'000'000, 3'600'000},  // an hour either way at most
  };
  for (const auto& c : cases) {
    // Set before Show, so the hand-made scores and the request handed to the prompt both span this
    // range.
    request_.rangeMs = c.rangeMs;
    AlignmentResultBox& shown = Show(c.verdict);
    const QPointer<AlignmentResultBox> box = &shown;
    QPushButton* wider = shown.widerSearchButton();
    ASSERT_NE(wider, nullptr);
    wider->click();
    // A new analysis of the same video from the same alignment, through the same prompt;
    // the box that asked for it is gone.
    ASSERT_TRUE(prompt_->Running());
    const AlignmentRequest* running = prompt_->RunningRequest();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->rangeMs, c.widerMs);
    EXPECT_EQ(running->video, request_.video);
    EXPECT_EQ(running->offset, request_.offset);
    EXPECT_EQ(prompt_->resultBox(), nullptr);
    DeleteClosedBoxes();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(applied_.empty());
    // Each case starts from a prompt with nothing running.
    NewPrompt();
  }
}

TEST_F(AlignmentResultBoxTest, AtTheWidestRangeNoWiderSearchIsOffered) {
  // This is already the cap, so the box states that no wider range exists instead of offering the
  // button, and it starts nothing.
  request_.rangeMs = 3'600'000;
  AlignmentResultBox& box = Show(AlignmentVerdict::Edge);
  EXPECT_EQ(box.widerSearchButton(), nullptr);
  EXPECT_NE(box.text().indexOf("The camera log may be more than 3600 s off. No wider range "
                               "can be searched."),
            -1)
      << box.text().toStdString();
  EXPECT_FALSE(prompt_->Running());
}

}  // namespace
}  // namespace ostrel::testing
