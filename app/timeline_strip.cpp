/*
 * A widget that shows the timeline from a cache of columns worked out by TimelineColumns and keyed
 * by the load, the clock offset, the stop and the width. Follow is the cheap path taken as the
 * state changes: while the key matches it asks only for the position's old and new columns to be
 * repainted, otherwise for the whole strip. A paint that covers the whole strip runs TakeState,
 * which works the columns out again only for a new key; a partial paint uses the cache as it
 * stands. Presses and left-button drags seek through seek_, once for each column reached.
 */
#include "app/timeline_strip.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "app/timeline_painting.h"
#include "viewer/playback_control.h"
#include "viewer/timeline_columns.h"

namespace ostrel {

TimelineStrip::TimelineStrip(const PlaybackState& state, Seek seek, QWidget* parent)
    : QWidget(parent), state_(state), seek_(std::move(seek)) {
  // PaintTimeline fills every pixel it is asked for, so Qt need not clear the area before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The keys stay with the window, where they move the video and its clock.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(
      "Tracking data over the whole video: frames (green) and gaps (red), trajectories "
      "alive, the playback position. Click or drag to seek.");
}

void TimelineStrip::Dock(int clientWidth, int bottom) {
  // The strip spans the full width, its kHeight rows ending just above `bottom`.
  setGeometry(0, bottom - kHeight, clientWidth, kHeight);
}

TimelineStrip::ColumnsKey TimelineStrip::CurrentKey(ReferenceTime stop) const {
  return ColumnsKey{state_.timeline.load, state_.clockOffset, stop, width()};
}

void TimelineStrip::Follow() {
  // A hidden strip is not painted, so there is nothing to bring up to date.
  if (!isVisible()) return;
  const std::optional<PlaybackExtent> extent = ReadPlaybackExtent(state_);
  // Without a video, or with a changed key, the whole strip is invalidated so that its next paint
  // runs TakeState.
  if (!extent || columnsKey_ != CurrentKey(extent->stop)) {
    update();
    return;
  }
  const int column = ColumnOfPosition(extent->shown, extent->stop, width());
  if (column == positionColumn_) return;
  // The old column is repainted to erase the line and the new one to draw it; positionColumn_
  // already holds the new column when those paints run.
  update(positionColumn_, 0, 1, height());
  positionColumn_ = column;
  update(column, 0, 1, height());
}

void TimelineStrip::TakeState() {
  const std::optional<PlaybackExtent> extent = ReadPlaybackExtent(state_);
  if (!extent) {
    // With no video everything is cleared and a paint shows the graph's background alone.
    columnsKey_.reset();
    columns_.clear();
    positionColumn_ = -1;
    return;
  }
  if (const ColumnsKey key = CurrentKey(extent->stop); columnsKey_ != key) {
    // Only the mapping to the video is worked out again: the summary is the load's.
    columns_ = TimelineColumns(state_.timeline, state_.clockOffset, extent->stop, width());
    columnsKey_ = key;
  }
  // The position is worked out on every full paint, even when the cached columns still hold.
  positionColumn_ = ColumnOfPosition(extent->shown, extent->stop, width());
}

void TimelineStrip::paintEvent(QPaintEvent* event) {
  // A part of the strip is painted as Follow left it, so that the position's line stays in
  // the column it was last drawn in; the whole strip as the state is now.
  if (event->rect().contains(rect())) TakeState();
  QPainter painter(this);
  PaintTimeline(painter, rect(), event->rect(), columns_, state_.timeline.mostAlive,
                positionColumn_);
}

void TimelineStrip::SeekAt(double x) {
  if (width() <= 0) return;
  const std::optional<PlaybackExtent> extent = ReadPlaybackExtent(state_);
  if (!extent) return;
  const double fraction = x / width();
  const int column =
      ColumnOfPosition(PositionAtFraction(fraction, extent->stop), extent->stop, width());
  // During a drag, moves that stay in the column of the last seek send none, so a slow drag seeks
  // at most once per column.
  if (column == soughtColumn_) return;
  soughtColumn_ = column;
  seek_(PositionAtFraction(fraction, extent->stop));
}

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Forgetting the last sought column lets a click on that same column seek again.
  soughtColumn_ = -1;
  SeekAt(event->position().x());
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
  // Moves without the left button held go to QWidget as usual.
  if (!event->buttons().testFlag(Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  SeekAt(event->position().x());
}

QAction* AddTimelineItem(QMenu& menu, TimelineStrip& strip, std::function<void()> relayout) {
  QAction* item = menu.addAction("Time&line");
  item->setCheckable(true);
  // The item starts unchecked with the strip hidden, so the two agree before any toggle.
  item->setChecked(false);
  strip.hide();
  // The strip is the connection's context, so the connection ends when the strip is destroyed.
  QObject::connect(item, &QAction::toggled, &strip,
                   [&strip, relayout = std::move(relayout)](bool shown) {
                     strip.setVisible(shown);
                     // Relayout follows the change because TakenHeight depends on whether the
                     // strip is hidden.
                     relayout();
                   });
  return item;
}

}  // namespace ostrel
