#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <vector>

#include "viewer/timeline_summary.h"

namespace ostrel {

// The strip's rows: a band along the top tells where the point file has frames, the graph
// below it how many trajectories are alive.
inline constexpr int kTimelineBandRows = 8;
inline const QColor kTimelineCovered(60, 140, 80);
inline const QColor kTimelineGap(110, 30, 30);
inline const QColor kTimelineGraphBack(32, 32, 32);
inline const QColor kTimelineBar(110, 165, 220);
inline const QColor kTimelinePosition(255, 210, 0);

// Paints the columns of `strip` that `area` reaches: column x of `columns` at x, the band
// mixed from gap to covered by the share covered, a bar as high as its count against
// `mostAlive`, and the line of the playback position at `positionColumn` (none when it is
// -1). Without columns (no video) the strip is the graph's background alone.
void PaintTimeline(QPainter& painter, const QRect& strip, const QRect& area,
                   const std::vector<TimelineSpan>& columns, std::int32_t mostAlive,
                   int positionColumn);

}  // namespace ostrel
