/*
 * Gathers each part's correction and the whole video's correction, then fixes the correction
 * axis's span around them. PlotArea sizes its margins from the labels. The two scales map
 * positions and corrections into that area. paintEvent draws the frame and labels first, then
 * clips to the area and draws the parts.
 */
#include "app/alignment_parts_plot.h"

#include <QPainter>
#include <algorithm>

#include "app/plot_colours.h"

namespace ostrel {
namespace {

// Room between the title and the plot area, and the length of a tick mark, in pixels.
constexpr int kGap = 4;
constexpr int kTick = 4;
constexpr int kMostPositionTicks = 8;
// Labelled ticks on the correction axis: few, so that their labels never crowd.
constexpr int kMostCorrectionTicks = 3;
// The least room above and below the corrections shown, in ms: a frame's worth at least, so
// that equal corrections still have an axis around them.
constexpr double kLeastPaddingMs = 10.0;
// Share of the corrections' spread added as padding. With corrections 50 ms apart this gives 10
// ms, before the frame and least minimums apply.
constexpr double kPaddingShare = 0.2;
// Around the alignment in force when no part has an answer.
constexpr double kEmptySpanMs = 100.0;

// Only positive corrections get a sign of their own; negatives keep QString's minus and zero stays
// bare. For example, 12.6 reads "+13".
QString CorrectionLabel(double ms) {
  const auto rounded = static_cast<std::int64_t>(std::llround(ms));
  return (rounded > 0 ? "+" : "") + QString::number(rounded);
}

}  // namespace

AlignmentPartsPlot::AlignmentPartsPlot(const AlignmentOutcome& outcome, QWidget* parent)
    : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  std::vector<double> corrections;
  for (const AlignmentPart& part : outcome.parts) {
    // A part starts without a correction; only a Found verdict gives it one.
    Part shown{part.fromMs, part.toMs, std::nullopt};
    if (part.suggestion.verdict == AlignmentVerdict::Found) {
      shown.adjustMs = outcome.AdjustMsOf(part.suggestion);
      corrections.push_back(*shown.adjustMs);
    }
    parts_.push_back(shown);
  }
  // The whole video's correction joins the span so its dashed line falls inside the axis.
  if (outcome.suggestion.verdict == AlignmentVerdict::Found) {
    wholeAdjustMs_ = outcome.SuggestedAdjustMs();
    corrections.push_back(*wholeAdjustMs_);
  }
  // With nothing found, the axis is centred on the alignment in force, 100 ms either way.
  if (corrections.empty()) {
    lowMs_ = outcome.offset.adjustMs - kEmptySpanMs;
    highMs_ = outcome.offset.adjustMs + kEmptySpanMs;
    return;
  }
  const auto [low, high] = std::minmax_element(corrections.begin(), corrections.end());
  // For example, corrections of -20 and +30 with a 33 ms step give padding max(10, 33, 10) = 33,
  // so the axis runs from -53 to +63.
  const double padding = std::max(
      {kPaddingShare * (*high - *low), static_cast<double>(outcome.stepMs), kLeastPaddingMs});
  lowMs_ = *low - padding;
  highMs_ = *high + padding;
}

QSize AlignmentPartsPlot::sizeHint() const { return {440, 8 * fontMetrics().height()}; }

QSize AlignmentPartsPlot::minimumSizeHint() const { return {240, 6 * fontMetrics().height()}; }

QRect AlignmentPartsPlot::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  int labels = 0;
  // The left margin fits the widest correction label among the ticks actually drawn.
  for (const double tick : RoundTicks(lowMs_, highMs_, kMostCorrectionTicks))
    labels = std::max(labels, metrics.horizontalAdvance(CorrectionLabel(tick)));
  const std::int64_t end = parts_.empty() ? 0 : parts_.back().toMs;
  // The end label is centred on the last position, so half its width must fit to the right.
  const int right = metrics.horizontalAdvance(PositionLabel(end)) / 2 + 2;
  const int top = metrics.height() + kGap;
  // The bottom margin holds the position ticks and one line of labels.
  const int bottom = height() - 1 - (kTick + 2 + metrics.height());
  return QRect(QPoint(labels + kTick + 4, top), QPoint(width() - 1 - right, bottom));
}

PlotScale AlignmentPartsPlot::PositionScale() const {
  const QRect area = PlotArea();
  // With no parts the span is 0 to 1, so the scale never has zero width.
  const double end = parts_.empty() ? 1.0 : static_cast<double>(parts_.back().toMs);
  return {0.0, end, area.left(), area.right()};
}

PlotScale AlignmentPartsPlot::CorrectionScale() const {
  const QRect area = PlotArea();
  // The pixel range runs from bottom to top, so larger corrections sit higher.
  return {lowMs_, highMs_, area.bottom(), area.top()};
}

void AlignmentPartsPlot::PaintParts(QPainter& painter) const {
  const PlotColours colours = PlotColoursFor(palette());
  const QRect area = PlotArea();
  const PlotScale x = PositionScale();
  const PlotScale y = CorrectionScale();
  if (wholeAdjustMs_) {
    painter.setPen(QPen(colours.accent, 1, Qt::DashLine));
    const int row = y.PixelOf(*wholeAdjustMs_);
    painter.drawLine(area.left(), row, area.right(), row);
  }
  // Neighbouring parts keep a gap between them, so each reads as a part of its own.
  for (const Part& part : parts_) {
    // One pixel is taken off each end of a part, leaving a gap between neighbours.
    const int from = x.PixelOf(static_cast<double>(part.fromMs)) + 1;
    const int to = x.PixelOf(static_cast<double>(part.toMs)) - 1;
    if (part.adjustMs) {
      const int row = y.PixelOf(*part.adjustMs);
      // A bar three pixels tall, cut to the area.
      painter.fillRect(QRect(QPoint(from, row - 1), QPoint(to, row + 1)) & area, colours.ink);
    } else {
      painter.setPen(QPen(colours.faint, 1, Qt::DashLine));
      painter.drawRect(QRect(QPoint(from + 1, area.top() + 2), QPoint(to - 1, area.bottom() - 2)));
    }
  }
}

void AlignmentPartsPlot::PaintLabels(QPainter& painter) const {
  const PlotColours colours = PlotColoursFor(palette());
  const QRect area = PlotArea();
  const QFontMetrics metrics = fontMetrics();
  const PlotScale x = PositionScale();
  const PlotScale y = CorrectionScale();
  // Filling one pixel wider with the frame colour, then the area with the background, leaves a
  // one-pixel border.
  painter.fillRect(area.adjusted(-1, -1, 1, 1), colours.frame);
  painter.fillRect(area, colours.back);
  for (const double tick : RoundTicks(x.from, x.to, kMostPositionTicks))
    painter.fillRect(x.PixelOf(tick), area.bottom() + 2, 1, kTick - 1, colours.frame);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(area.left() - 1, 0, width() - area.left(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   "Correction found in each part of the video, ms");
  for (const double tick : RoundTicks(y.from, y.to, kMostCorrectionTicks)) {
    const int row = y.PixelOf(tick);
    painter.fillRect(area.left() - 1 - kTick, row, kTick - 1, 1, colours.frame);
    painter.drawText(
        QRect(0, row - metrics.height() / 2, area.left() - kTick - 3, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, CorrectionLabel(tick));
  }
  const int labelTop = area.bottom() + 2 + kTick;
  // Only the video's start and end positions are labelled; the other ticks stay bare.
  for (const double position : {x.from, x.to}) {
    const QString label = PositionLabel(static_cast<std::int64_t>(position));
    const int labelWidth = metrics.horizontalAdvance(label);
    painter.drawText(
        QRect(x.PixelOf(position) - labelWidth / 2, labelTop, labelWidth, metrics.height()),
        Qt::AlignCenter, label);
  }
}

void AlignmentPartsPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = PlotArea();
  // A widget too small for any plot area draws nothing at all.
  if (area.width() < 2 || area.height() < 2) return;
  PaintLabels(painter);
  // Clipping keeps bars and the whole video's line from spilling into the labels.
  painter.setClipRect(area);
  PaintParts(painter);
}

}  // namespace ostrel
