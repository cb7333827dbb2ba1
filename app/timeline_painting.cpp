/*
 * Paints the timeline strip from columns worked out elsewhere: for each pixel column a coloured
 * band across the top and a bar below it, then the playback position as a one-pixel line over the
 * full height. PaintTimeline clips the work to the area to repaint and to the columns that exist;
 * PaintColumns then groups neighbouring columns that share band colour and bar height, so each run
 * costs three rectangle fills instead of three per column.
 */
#include "app/timeline_painting.h"

#include <algorithm>
#include <cmath>

namespace ostrel {
namespace {

// A share of 0 gives the gap colour and 1 the covered one; 0.5 gives (85, 85, 55), channel by
// channel halfway between.
QColor BandColour(double covered) {
  const auto mix = [covered](int gap, int full) {
    return static_cast<int>(std::lround(gap + (full - gap) * covered));
  };
  return QColor(mix(kTimelineGap.red(), kTimelineCovered.red()),
                mix(kTimelineGap.green(), kTimelineCovered.green()),
                mix(kTimelineGap.blue(), kTimelineCovered.blue()));
}

int BarHeight(std::int32_t alive, std::int32_t mostAlive, int graphHeight) {
  // A count of none, or a zero maximum, shows no bar.
  if (alive <= 0 || mostAlive <= 0) return 0;
  // Every count above none shows at least a pixel.
  const auto height = static_cast<int>(
      std::lround(static_cast<double>(alive) * graphHeight / static_cast<double>(mostAlive)));
  return std::clamp(height, 1, graphHeight);
}

// Columns that look alike are painted as one rectangle: neighbouring columns mostly do.
void PaintColumns(QPainter& painter, const QRect& strip, int from, int to,
                  const std::vector<TimelineSpan>& columns, std::int32_t mostAlive) {
  const int graphTop = strip.top() + kTimelineBandRows;
  // A strip no taller than the band leaves the graph no rows.
  const int graphHeight = std::max(0, strip.height() - kTimelineBandRows);
  int run = from;
  while (run < to) {
    const QColor band = BandColour(columns[static_cast<std::size_t>(run)].covered);
    const int bar =
        BarHeight(columns[static_cast<std::size_t>(run)].mostAlive, mostAlive, graphHeight);
    int end = run + 1;
    // A run ends where either the colour or the bar height changes, since either needs rectangles
    // of its own.
    while (end < to && BandColour(columns[static_cast<std::size_t>(end)].covered) == band &&
           BarHeight(columns[static_cast<std::size_t>(end)].mostAlive, mostAlive, graphHeight) ==
               bar) {
      ++end;
    }
    const int left = strip.left() + run;
    const int width = end - run;
    painter.fillRect(left, strip.top(), width, kTimelineBandRows, band);
    // The graph's background fills above the bar so that a repaint clears any taller bar drawn
    // there before.
    painter.fillRect(left, graphTop, width, graphHeight - bar, kTimelineGraphBack);
    painter.fillRect(left, graphTop + graphHeight - bar, width, bar, kTimelineBar);
    run = end;
  }
}

}  // namespace

void PaintTimeline(QPainter& painter, const QRect& strip, const QRect& area,
                   const std::vector<TimelineSpan>& columns, std::int32_t mostAlive,
                   int positionColumn) {
  const QRect painted = area & strip;
  if (painted.isEmpty()) return;
  // Strip columns without data, beyond the end of the vector, keep this background.
  painter.fillRect(painted, kTimelineGraphBack);
  const int count = std::min(strip.width(), static_cast<int>(columns.size()));
  const int from = std::max(0, painted.left() - strip.left());
  // painted.right() is the last pixel inside the rectangle, hence the +1 for an end that is
  // excluded.
  const int to = std::min(count, painted.right() + 1 - strip.left());
  if (from < to) PaintColumns(painter, strip, from, to, columns, mostAlive);
  // A position of -1, or one past the columns painted, draws no line.
  if (positionColumn >= 0 && positionColumn < count) {
    painter.fillRect(strip.left() + positionColumn, strip.top(), 1, strip.height(),
                     kTimelinePosition);
  }
}

}  // namespace ostrel
