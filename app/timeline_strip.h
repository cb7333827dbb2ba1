#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "clock/clock_offset.h"
#include "video/reference_time.h"
#include "viewer/playback_state.h"
#include "viewer/timeline_summary.h"

class QAction;
class QMenu;

namespace ostrel {

// The strip under the picture that shows the whole video at once: where the tracking data
// has frames and gaps, how many trajectories are alive, and where playback is. Clicking or
// dragging on it seeks there. It reads the viewer's state and changes nothing of it itself:
// seeking goes through `seek`.
class TimelineStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;
  using Seek = std::function<void(ReferenceTime)>;

  TimelineStrip(const PlaybackState& state, Seek seek, QWidget* parent = nullptr);

  // The height the strip takes from the picture: none while it is hidden.
  int TakenHeight() const { return isHidden() ? 0 : kHeight; }
  // Lays the strip across the client area with its bottom edge at `bottom`.
  void Dock(int clientWidth, int bottom);

  // Brings the strip up to the state: the whole strip is repainted after a load or a change
  // of the clock offset or the video's length, and only the position's old and new columns
  // after playback moved.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // What the columns were worked out for.
  struct ColumnsKey {
    std::uint64_t load = 0;
    ClockOffset offset;
    ReferenceTime stop = 0;
    int width = 0;

    bool operator==(const ColumnsKey&) const = default;
  };

  ColumnsKey CurrentKey(ReferenceTime stop) const;
  // Works out the columns again where the mapping to the video has changed, and the
  // position's column.
  void TakeState();
  void SeekAt(double x);

  const PlaybackState& state_;
  Seek seek_;
  std::optional<ColumnsKey> columnsKey_;
  std::vector<TimelineSpan> columns_;
  int positionColumn_ = -1;
  int soughtColumn_ = -1;  // the column of the drag's last seek
};

// Adds the checkable "Timeline" item to `menu`, off: checking it shows `strip`, clearing it
// hides it, and either then runs `relayout`.
QAction* AddTimelineItem(QMenu& menu, TimelineStrip& strip, std::function<void()> relayout);

}  // namespace ostrel
