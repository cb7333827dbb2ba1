#include "app/alignment_plot.h"

#include <QPainter>
#include <algorithm>

#include "app/plot_colours.h"

namespace ostrel {
namespace {

constexpr int kGap = 4;
constexpr int kTick = 4;
// At most this many intervals between the shift axis's ticks: enough to read a shift off,
// few enough not to crowd a narrow box.
constexpr int kMostTicks = 8;
// Room above the highest score and below the lowest, as shares of their span, so that the
// peak never touches the frame.
constexpr double kHeadroom = 0.15;
constexpr double kFootroom = 0.06;
constexpr int kDotSpacing = 3;

PlotScale ScoreScale(std::span<const double> scores, const QRect& area) {
  const auto [lowest, highest] = std::minmax_element(scores.begin(), scores.end());
  const double low = lowest == scores.end() ? 0.0 : *lowest;
  const double high = highest == scores.end() ? 1.0 : *highest;
  const double span = high > low ? high - low : 1.0;
  return {low - kFootroom * span, high + kHeadroom * span, area.bottom(), area.top()};
}

// A vertical band from column `from` to `to`, never narrower than three columns so that a
// lobe one shift wide still shows.
QRect Band(int from, int to, const QRect& area) {
  if (to - from < 2) {
    const int middle = from + (to - from) / 2;
    from = middle - 1;
    to = middle + 1;
  }
  return QRect(QPoint(from, area.top()), QPoint(to, area.bottom())) & area;
}

}  // namespace

PlotScale ShiftScale(std::int32_t rangeMs, const QRect& area) {
  return {-static_cast<double>(rangeMs), static_cast<double>(rangeMs), area.left(), area.right()};
}

std::vector<QPoint> CurvePoints(std::span<const std::int32_t> shifts,
                                std::span<const double> scores, const PlotScale& x,
                                const PlotScale& y) {
  std::vector<QPoint> points;
  const std::size_t count = std::min(shifts.size(), scores.size());
  std::size_t i = 0;
  while (i < count) {
    const int column = x.PixelOf(shifts[i]);
    std::size_t low = i;
    std::size_t high = i;
    std::size_t end = i + 1;
    for (; end < count && x.PixelOf(shifts[end]) == column; ++end) {
      if (scores[end] < scores[low]) low = end;
      if (scores[end] > scores[high]) high = end;
    }
    points.emplace_back(column, y.PixelOf(scores[std::min(low, high)]));
    if (low != high) points.emplace_back(column, y.PixelOf(scores[std::max(low, high)]));
    i = end;
  }
  return points;
}

AlignmentPlot::AlignmentPlot(const AlignmentOutcome& outcome, std::int32_t rangeMs, QWidget* parent)
    : QWidget(parent),
      shifts_(outcome.shifts),
      scores_(outcome.scores),
      suggestion_(outcome.suggestion),
      rangeMs_(rangeMs) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize AlignmentPlot::sizeHint() const { return {440, 10 * fontMetrics().height()}; }

QSize AlignmentPlot::minimumSizeHint() const { return {240, 7 * fontMetrics().height()}; }

QRect AlignmentPlot::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  // The ends' labels sit centred under the ends: half the wider one is kept free beside them.
  const int side = std::max(metrics.horizontalAdvance(SecondsLabel(-rangeMs_)),
                            metrics.horizontalAdvance(SecondsLabel(rangeMs_))) /
                       2 +
                   2;
  const int top = metrics.height() + kGap;
  const int bottom = height() - 1 - (kTick + 2 + metrics.height());
  return QRect(QPoint(side, top), QPoint(width() - 1 - side, bottom));
}

bool AlignmentPlot::HasLobe() const {
  // Without a peak to speak of the lobe is left at 0 to 0.
  switch (suggestion_.verdict) {
    case AlignmentVerdict::Found: return true;
    case AlignmentVerdict::Ambiguous:
    case AlignmentVerdict::Edge: return suggestion_.lobeFromMs != 0 || suggestion_.lobeToMs != 0;
    case AlignmentVerdict::NoMotion:
    case AlignmentVerdict::NoDetections: return false;
  }
  return false;
}

void AlignmentPlot::PaintMarks(QPainter& painter, const PlotScale& x) const {
  const PlotColours colours = PlotColoursFor(palette());
  const QRect area = PlotArea();
  if (HasLobe()) {
    painter.fillRect(Band(x.PixelOf(suggestion_.lobeFromMs), x.PixelOf(suggestion_.lobeToMs), area),
                     colours.lobe);
  }
  // No shift, the log's own alignment, for reference.
  const int zero = x.PixelOf(0);
  for (int row = area.top(); row <= area.bottom(); row += kDotSpacing)
    painter.fillRect(zero, row, 1, 1, colours.faint);
  if (suggestion_.verdict == AlignmentVerdict::Found) {
    const int shift = x.PixelOf(suggestion_.shiftMs);
    painter.fillRect(Band(shift, shift, area), colours.accent);
  }
}

void AlignmentPlot::PaintRangeAxis(QPainter& painter, const PlotScale& x) const {
  const PlotColours colours = PlotColoursFor(palette());
  const QRect area = PlotArea();
  painter.fillRect(area.left() - 1, area.top() - 1, area.width() + 2, 1, colours.frame);
  painter.fillRect(area.left() - 1, area.bottom() + 1, area.width() + 2, 1, colours.frame);
  for (const double tick : RoundTicks(-rangeMs_, rangeMs_, kMostTicks))
    painter.fillRect(x.PixelOf(tick), area.bottom() + 2, 1, kTick - 1, colours.frame);
  // The ends of the range searched are drawn in full ink: a lobe running into one of them
  // says the answer may lie beyond.
  painter.fillRect(area.left() - 1, area.top() - 1, 1, area.height() + 2 + kTick, colours.ink);
  painter.fillRect(area.right() + 1, area.top() - 1, 1, area.height() + 2 + kTick, colours.ink);
  painter.setPen(palette().color(QPalette::WindowText));
  const int labelTop = area.bottom() + 2 + kTick;
  const int labelHeight = fontMetrics().height();
  for (const std::int32_t ms : {-rangeMs_, 0, rangeMs_}) {
    const QString label = SecondsLabel(ms);
    const int labelWidth = fontMetrics().horizontalAdvance(label);
    painter.drawText(QRect(x.PixelOf(ms) - labelWidth / 2, labelTop, labelWidth, labelHeight),
                     Qt::AlignCenter, label);
  }
}

void AlignmentPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = PlotArea();
  if (area.width() < 2 || area.height() < 2) return;
  const PlotColours colours = PlotColoursFor(palette());
  const PlotScale x = ShiftScale(rangeMs_, area);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(area.left() - 1, 0, width() - area.left(), fontMetrics().height()),
                   Qt::AlignLeft | Qt::AlignVCenter, "Score of each shift of the clock");
  painter.fillRect(area, colours.back);
  PaintRangeAxis(painter, x);
  PaintMarks(painter, x);
  painter.setClipRect(area);
  if (scores_.empty() || scores_.size() != shifts_.size()) {
    painter.setPen(colours.faint);
    painter.drawText(area, Qt::AlignCenter, "No scores to show");
    return;
  }
  const std::vector<QPoint> curve = CurvePoints(shifts_, scores_, x, ScoreScale(scores_, area));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.ink, 1.5));
  painter.drawPolyline(curve.data(), static_cast<int>(curve.size()));
}

}  // namespace ostrel
