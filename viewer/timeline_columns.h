#pragma once

#include <vector>

#include "clock/clock_offset.h"
#include "video/reference_time.h"
#include "viewer/timeline_summary.h"

namespace ostrel {

// A strip of `width` columns across a video `stop` long: what each column's stretch of the
// video holds, its positions taken to the tracking clock through `offset` as the overlay
// takes them. Empty for a strip without width or a video without length.
std::vector<TimelineSpan> TimelineColumns(const TimelineSummary& summary, const ClockOffset& offset,
                                          ReferenceTime stop, int width);

// The column whose stretch holds `position`, within the strip; -1 for a strip without width
// or a video without length.
int ColumnOfPosition(ReferenceTime position, ReferenceTime stop, int width);

// The position `fraction` of the way along a video `stop` long, kept within the video:
// from its start to just before its end.
ReferenceTime PositionAtFraction(double fraction, ReferenceTime stop);

}  // namespace ostrel
