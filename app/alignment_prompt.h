#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/alignment_result_box.h"
#include "viewer/alignment_job.h"

namespace ostrel {

// "Suggest alignment…": runs the analysis of the open video in the background behind a
// progress dialog that can cancel it, then shows what it found with its evidence and offers
// to apply it, or to search a wider range when the answer may lie beyond the one searched.
// The window plays on and takes input all the while; nothing here is modal.
class AlignmentPrompt : public QObject {
  Q_OBJECT

 public:
  // `apply` moves the alignment of the video analysed by the accepted shift, in ms.
  using Apply = std::function<void(const AlignmentRequest&, std::int32_t)>;
  AlignmentPrompt(QWidget* window, Apply apply);
  ~AlignmentPrompt() override;

  // Starts an analysis of `request`, unless one is running already; a result still shown
  // is closed.
  void Start(const AlignmentRequest& request);
  bool Running() const { return job_ != nullptr; }
  // What the running analysis searches; nothing while none runs.
  const AlignmentRequest* RunningRequest() const { return job_ ? &job_->request() : nullptr; }
  // Shows what an analysis of `request` found, as at its end.
  void ShowResult(const AlignmentRequest& request, const AlignmentOutcome& outcome);
  // The box that tells the result, while it is shown; for tests.
  AlignmentResultBox* resultBox() const { return resultBox_; }

 private:
  void Poll();
  void Finish();

  QWidget* window_;
  Apply apply_;
  std::unique_ptr<AlignmentJob> job_;
  QPointer<QProgressDialog> progress_;
  QPointer<AlignmentResultBox> resultBox_;
  QTimer poll_;
};

}  // namespace ostrel
