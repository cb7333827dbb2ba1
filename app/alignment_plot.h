#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "align/video_alignment.h"
#include "app/plot_scale.h"

namespace ostrel {

// Places a shift of the clock across `area`: -rangeMs on its left column, +rangeMs on its
// right one, no shift in the middle.
PlotScale ShiftScale(std::int32_t rangeMs, const QRect& area);

// The polyline of the scores against their shifts: per pixel column only its lowest and
// highest points, in the order they come, so that a long range of shifts costs no more to
// draw than the plot's width and no peak between two points is lost.
std::vector<QPoint> CurvePoints(std::span<const std::int32_t> shifts,
                                std::span<const double> scores, const PlotScale& x,
                                const PlotScale& y);

// The evidence behind a suggestion: the score of every shift searched, the whole range
// across, with the peak's lobe shaded and the suggested shift marked, so that the user sees
// how far the answer stands out and whether it runs into an end of the range.
class AlignmentPlot : public QWidget {
  Q_OBJECT

 public:
  AlignmentPlot(const AlignmentOutcome& outcome, std::int32_t rangeMs, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Where the scores are drawn: the frame and the labels lie outside it.
  QRect PlotArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool HasLobe() const;
  void PaintMarks(QPainter& painter, const PlotScale& x) const;
  void PaintRangeAxis(QPainter& painter, const PlotScale& x) const;

  std::vector<std::int32_t> shifts_;
  std::vector<double> scores_;
  AlignmentSuggestion suggestion_;
  std::int32_t rangeMs_;
};

}  // namespace ostrel
