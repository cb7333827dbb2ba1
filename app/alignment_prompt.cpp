#include "app/alignment_prompt.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <cmath>

namespace ostrel {
namespace {

constexpr int kPollMs = 100;
const char* const kTitle = "Suggest alignment";

QString Signed(std::int32_t ms) { return (ms > 0 ? "+" : "") + QString::number(ms) + " ms"; }

QString FoundText(const AlignmentOutcome& outcome) {
  const AlignmentSuggestion& s = outcome.suggestion;
  return QString(
             "The tracking data sits best on the picture's motion with the clock moved by %1.\n\n"
             "Correction for timeadj.log: %2 (now %3)\nConfidence: %4 (%5)\n\n"
             "Apply it? The overlay follows at once; clearing \"%6\" then saves it.")
      .arg(Signed(s.shiftMs), Signed(outcome.SuggestedAdjustMs()), Signed(outcome.offset.adjustMs),
           QString::number(s.confidence, 'f', 2), QString::fromUtf8(VerdictText(s.verdict).data()),
           QString::fromUtf8("AVI時刻調整"));
}

QString NotFoundText(const AlignmentOutcome& outcome) {
  return QString("No alignment is suggested: %1.\nConfidence: %2.")
      .arg(QString::fromUtf8(VerdictText(outcome.suggestion.verdict).data()),
           QString::number(outcome.suggestion.confidence, 'f', 2));
}

}  // namespace

AlignmentPrompt::AlignmentPrompt(QWidget* window, Apply apply)
    : window_(window), apply_(std::move(apply)) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &AlignmentPrompt::Poll);
}

AlignmentPrompt::~AlignmentPrompt() {
  delete progress_;
  delete resultBox_;
}

void AlignmentPrompt::Start(const AlignmentRequest& request) {
  if (job_) return;
  delete resultBox_;
  job_ = std::make_unique<AlignmentJob>(request);
  progress_ = new QProgressDialog("Comparing the picture's motion with the tracking data…",
                                  "Cancel", 0, 1000, window_);
  progress_->setWindowTitle(kTitle);
  progress_->setWindowModality(Qt::NonModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    if (job_) job_->Cancel();
  });
  progress_->show();
  poll_.start();
}

void AlignmentPrompt::Poll() {
  if (!job_) return;
  if (progress_) progress_->setValue(static_cast<int>(std::lround(job_->Progress() * 1000)));
  if (job_->Done()) Finish();
}

void AlignmentPrompt::Finish() {
  poll_.stop();
  const std::unique_ptr<AlignmentJob> job = std::move(job_);
  if (progress_) progress_->deleteLater();
  if (!job->outcome()) {
    QMessageBox::warning(
        window_, kTitle,
        QString("The video could not be analysed: %1.").arg(QString::fromStdString(job->error())));
    return;
  }
  if (!job->outcome()->cancelled) ShowResult(job->request(), *job->outcome());
}

void AlignmentPrompt::ShowResult(const AlignmentRequest& request, const AlignmentOutcome& outcome) {
  const bool found = outcome.suggestion.verdict == AlignmentVerdict::Found;
  resultBox_ =
      new QMessageBox(found ? QMessageBox::Question : QMessageBox::Information, kTitle,
                      found ? FoundText(outcome) : NotFoundText(outcome),
                      found ? QMessageBox::Apply | QMessageBox::Cancel : QMessageBox::Ok, window_);
  resultBox_->setAttribute(Qt::WA_DeleteOnClose);
  resultBox_->setWindowModality(Qt::NonModal);
  const std::int32_t shift = outcome.suggestion.shiftMs;
  QMessageBox* box = resultBox_;
  connect(box, &QMessageBox::buttonClicked, this,
          [this, box, request, shift](QAbstractButton* button) {
            if (box->standardButton(button) == QMessageBox::Apply) apply_(request, shift);
          });
  // Shown, not opened: open() would make it modal to the window, which plays on.
  box->show();
}

}  // namespace ostrel
