/*
 * Runs one background alignment analysis at a time and walks it to its answer. Start creates the
 * job and a non-modal progress dialog, a timer polls the job every 100 ms to move the bar, and
 * once the job is done Finish hands its outcome to ShowResult or reports its error. The result
 * box's buttons lead back here: Apply through the stored callback, a wider search through Start
 * again. The progress dialog and the result box are held by QPointer, so one Qt has already
 * deleted reads as null.
 */
#include "app/alignment_prompt.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <cmath>

#include "viewer/alignment_control.h"

namespace ostrel {
namespace {

constexpr int kPollMs = 100;
const char* const kTitle = "Suggest alignment";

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
  // One analysis at a time: a Start while a job runs is ignored, its request dropped.
  if (job_) return;
  // Closed, not deleted: the box may be the one whose button asked for this analysis.
  if (resultBox_) resultBox_->close();
  resultBox_.clear();
  job_ = std::make_unique<AlignmentJob>(request);
  // The bar runs from 0 to 1000, and Poll scales Progress() by 1000 to fill it.
  progress_ = new QProgressDialog("Comparing the picture's motion with the tracking data…",
                                  "Cancel", 0, 1000, window_);
  progress_->setWindowTitle(kTitle);
  progress_->setWindowModality(Qt::NonModal);
  progress_->setMinimumDuration(0);
  // Reaching the maximum must neither close nor reset the dialog; Finish removes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Cancelling only asks the job to stop. Poll still waits for Done, and a cancelled outcome then
  // shows nothing.
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    if (job_) job_->Cancel();
  });
  progress_->show();
  poll_.start();
}

void AlignmentPrompt::Poll() {
  if (!job_) return;
  // Rounded to the nearest step: a progress of 0.4567 sets 457.
  if (progress_) progress_->setValue(static_cast<int>(std::lround(job_->Progress() * 1000)));
  if (job_->Done()) Finish();
}

void AlignmentPrompt::Finish() {
  poll_.stop();
  // Moving the job out makes Running() false before any box or warning shows, so a wider search
  // chosen from the result can Start at once.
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
  if (resultBox_) resultBox_->close();
  // The wider request is built once: its range decides whether the box offers the wider search,
  // and the same request is what that button starts.
  const AlignmentRequest wider = WiderAlignmentRequest(request);
  resultBox_ = new AlignmentResultBox(request, outcome, wider.rangeMs, window_);
  const std::int32_t shift = outcome.suggestion.shiftMs;
  // The request and the shift are copied into the lambda, since `outcome` is only a reference for
  // the length of this call.
  connect(resultBox_, &AlignmentResultBox::applyChosen, this,
          [this, request, shift] { apply_(request, shift); });
  connect(resultBox_, &AlignmentResultBox::widerSearchChosen, this,
          [this, wider] { Start(wider); });
  // Shown, not opened: open() would make it modal to the window, which plays on.
  resultBox_->show();
}

}  // namespace ostrel
