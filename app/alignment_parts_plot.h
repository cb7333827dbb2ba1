#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "align/video_alignment.h"
#include "app/plot_scale.h"

namespace ostrel {

// The correction each part of the video finds on its own, along the video: a part with an
// answer is a bar across its stretch at its correction, a part without one a hollow outline
// across the plot's height. A clock that drifts shows as a slope; one that is off by a
// constant as a level row of bars on the correction for the whole video.
class AlignmentPartsPlot : public QWidget {
  Q_OBJECT

 public:
  explicit AlignmentPartsPlot(const AlignmentOutcome& outcome, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Where the parts are drawn, and the scales that place them there: a position in the
  // video across, a correction in ms (timeadj.log's sign) up.
  QRect PlotArea() const;
  PlotScale PositionScale() const;
  PlotScale CorrectionScale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Part {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    std::optional<std::int32_t> adjustMs;  // none without a clear answer
  };

  void PaintParts(QPainter& painter) const;
  void PaintLabels(QPainter& painter) const;

  std::vector<Part> parts_;
  std::optional<std::int32_t> wholeAdjustMs_;  // the correction for the whole video, if found
  double lowMs_ = 0.0;                         // the correction axis's span
  double highMs_ = 0.0;
};

}  // namespace ostrel
