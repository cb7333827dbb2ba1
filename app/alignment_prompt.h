#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "viewer/alignment_job.h"

namespace ostrel {

// "Suggest alignment…": runs the analysis of the open video in the background behind a
// progress dialog that can cancel it, then tells what it found and offers to apply it. The
// window plays on and takes input all the while; nothing here is modal.
class AlignmentPrompt : public QObject {
  Q_OBJECT

 public:
  // `apply` moves the alignment of the video analysed by the accepted shift, in ms.
  using Apply = std::function<void(const AlignmentRequest&, std::int32_t)>;
  AlignmentPrompt(QWidget* window, Apply apply);
  ~AlignmentPrompt() override;

  // Starts an analysis of `request`, unless one is running already.
  void Start(const AlignmentRequest& request);
  bool Running() const { return job_ != nullptr; }
  // The box that tells the result, while it is shown; for tests.
  QMessageBox* resultBox() const { return resultBox_; }

 private:
  void Poll();
  void Finish();
  void ShowResult(const AlignmentRequest& request, const AlignmentOutcome& outcome);

  QWidget* window_;
  Apply apply_;
  std::unique_ptr<AlignmentJob> job_;
  QPointer<QProgressDialog> progress_;
  QPointer<QMessageBox> resultBox_;
  QTimer poll_;
};

}  // namespace ostrel
