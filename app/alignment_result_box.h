#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

#include "align/video_alignment.h"

class QLabel;
class QPushButton;

namespace ostrel {

// What "Suggest alignment…" found, with its evidence: the text of the answer, the score of
// every shift searched, and, for a video judged in parts, each part's own correction along
// the video. A found shift is offered with Apply and Cancel; an answer that may lie beyond
// the range searched offers to search a wider one. The box is not modal: the window plays on
// beside it. It deletes itself once closed.
class AlignmentResultBox : public QDialog {
  Q_OBJECT

 public:
  // `widerRangeMs` is the range a wider search would cover; 0 (or no more than the range
  // searched) when none can be offered.
  AlignmentResultBox(const AlignmentRequest& request, const AlignmentOutcome& outcome,
                     std::int32_t widerRangeMs, QWidget* parent);

  QString text() const;
  // The box's Apply, Cancel or Close button; nothing when the box has no such button.
  QPushButton* button(QDialogButtonBox::StandardButton which) const;
  // "Search a wider range", when offered.
  QPushButton* widerSearchButton() const { return widerSearch_; }

 signals:
  void applyChosen();
  void widerSearchChosen();

 private:
  QLabel* text_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* widerSearch_ = nullptr;
};

// The box's text for an outcome of `request`: the answer, the drift when it matters, and
// for an answer that may lie beyond the range the advice to search wider (to `widerRangeMs`
// when that is wider).
QString AlignmentResultText(const AlignmentRequest& request, const AlignmentOutcome& outcome,
                            std::int32_t widerRangeMs);

}  // namespace ostrel
