/*
 * Builds the non-modal box that reports an alignment outcome. AlignmentResultText assembles the
 * message from the verdict, the drift and the range searched. The constructor sets that text
 * beside an icon, above the score plot and, when the video was judged in more than one part, the
 * parts plot. The buttons follow the verdict: Apply and Cancel for a found shift, Close otherwise,
 * plus a wider search when the answer may lie beyond the range and a wider range exists. Choices
 * leave the box only as its two signals.
 */
#include "app/alignment_result_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/alignment_parts_plot.h"
#include "app/alignment_plot.h"

namespace ostrel {
namespace {

const char* const kTitle = "Suggest alignment";
constexpr int kIconSize = 32;

// Only positive values get a plus: 250 gives "+250 ms", 0 gives "0 ms", -40 gives "-40 ms".
QString Signed(std::int32_t ms) { return (ms > 0 ? "+" : "") + QString::number(ms) + " ms"; }

// Divided as a double so part seconds survive: 2500 gives "2.5 s", 10000 gives "10 s".
QString Seconds(std::int32_t ms) { return QString::number(ms / 1000.0) + " s"; }

QString FoundSummary(const AlignmentOutcome& outcome) {
  const AlignmentSuggestion& s = outcome.suggestion;
  // %2 is the correction proposed for the log and %3 the adjustment it holds now. Confidence has
  // two decimals, so 0.876 shows as "0.88".
  return QString(
             "The tracking data sits best on the picture's motion with the clock moved by %1.\n\n"
             "Correction for timeadj.log: %2 (now %3)\nConfidence: %4 (%5)")
      .arg(Signed(s.shiftMs), Signed(outcome.SuggestedAdjustMs()), Signed(outcome.offset.adjustMs),
           QString::number(s.confidence, 'f', 2), QString::fromUtf8(VerdictText(s.verdict).data()));
}

QString ApplyQuestion() {
  // The quoted name is the caption of the control bar's time-adjust check box.
  return QString("Apply it? The overlay follows at once; clearing \"%1\" then saves it.")
      .arg(QString::fromUtf8("AVI時刻調整"));
}

QString NotFoundText(const AlignmentOutcome& outcome) {
  return QString("No alignment is suggested: %1.\nConfidence: %2.")
      .arg(QString::fromUtf8(VerdictText(outcome.suggestion.verdict).data()),
           QString::number(outcome.suggestion.confidence, 'f', 2));
}

QString DriftSentence(double msPerMinute) {
  QString sentence = QString::fromStdString(DriftText(msPerMinute));
  // Only the first character is raised, so the phrase can open a sentence. An empty phrase leaves
  // just the full stop.
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
  return sentence + ".";
}

// Edge says outright that the answer may lie beyond the range; an ambiguous peak may be a
// rival of one that does.
bool MayLieBeyond(AlignmentVerdict verdict) {
  return verdict == AlignmentVerdict::Edge || verdict == AlignmentVerdict::Ambiguous;
}

QString WidenAdvice(std::int32_t rangeMs, std::int32_t widerRangeMs) {
  // With a range of 5000 ms this reads "more than 5 s off".
  const QString advice = QString("The camera log may be more than %1 off.").arg(Seconds(rangeMs));
  // A wider range of 0, or one no larger than the range, means no wider search. The constructor
  // tests the same condition before adding its button, so the text and the buttons agree.
  if (widerRangeMs <= rangeMs) return advice + " No wider range can be searched.";
  return advice +
         QString(" \"Search a wider range\" looks up to %1 either way.").arg(Seconds(widerRangeMs));
}

QLabel* IconLabel(QStyle::StandardPixmap icon, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(parent->style()->standardIcon(icon).pixmap(kIconSize, kIconSize));
  label->setAlignment(Qt::AlignTop);
  return label;
}

}  // namespace

QString AlignmentResultText(const AlignmentRequest& request, const AlignmentOutcome& outcome,
                            std::int32_t widerRangeMs) {
  const AlignmentVerdict verdict = outcome.suggestion.verdict;
  const bool found = verdict == AlignmentVerdict::Found;
  QString text = found ? FoundSummary(outcome) : NotFoundText(outcome);
  // Dereferences the drift whenever DriftMatters() holds, so that test must imply a value is
  // present.
  if (outcome.DriftMatters()) text += "\n\n" + DriftSentence(*outcome.driftMsPerMinute);
  if (MayLieBeyond(verdict)) text += "\n\n" + WidenAdvice(request.rangeMs, widerRangeMs);
  // The question comes last, after any drift or range note, and only for a found shift, the one
  // case with an Apply button.
  if (found) text += "\n\n" + ApplyQuestion();
  return text;
}

AlignmentResultBox::AlignmentResultBox(const AlignmentRequest& request,
                                       const AlignmentOutcome& outcome, std::int32_t widerRangeMs,
                                       QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(kTitle);
  // The box deletes itself once closed, which is why AlignmentPrompt holds it by QPointer instead
  // of owning it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::NonModal);
  const AlignmentVerdict verdict = outcome.suggestion.verdict;
  const bool found = verdict == AlignmentVerdict::Found;

  text_ = new QLabel(AlignmentResultText(request, outcome, widerRangeMs), this);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* top = new QHBoxLayout;
  top->addWidget(
      IconLabel(found ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation, this));
  top->addWidget(text_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  // Both plots get stretch 1, so resizing the box grows the plots rather than the text.
  layout->addWidget(new AlignmentPlot(outcome, request.rangeMs, this), 1);
  // One part is the whole video again: its correction is the answer already shown.
  if (outcome.parts.size() > 1) layout->addWidget(new AlignmentPartsPlot(outcome, this), 1);

  // Cancel and Close both end in `rejected`, wired below. Apply's role emits neither accepted nor
  // rejected, hence its own clicked connection.
  buttons_ = new QDialogButtonBox(
      found ? QDialogButtonBox::Apply | QDialogButtonBox::Cancel : QDialogButtonBox::Close, this);
  if (found) {
    connect(button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
      emit applyChosen();
      // The signal goes out before accept() closes the box, and closing schedules the box's
      // deletion.
      accept();
    });
  }
  // Same condition as WidenAdvice's offer, so the button appears only where the text names it.
  if (MayLieBeyond(verdict) && widerRangeMs > request.rangeMs) {
    widerSearch_ = buttons_->addButton("Search a wider range", QDialogButtonBox::ActionRole);
    connect(widerSearch_, &QPushButton::clicked, this, [this] {
      emit widerSearchChosen();
      // Closing deletes the box, so the signal is emitted first, while its receivers can still
      // reach it.
      close();
    });
  }
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
}

QString AlignmentResultBox::text() const { return text_->text(); }

QPushButton* AlignmentResultBox::button(QDialogButtonBox::StandardButton which) const {
  return buttons_->button(which);
}

}  // namespace ostrel
