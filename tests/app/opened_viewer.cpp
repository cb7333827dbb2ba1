/*
 * Builds the opened-viewer fixture on disk and on screen. SetUp writes the generated clip, a time
 * log line for it, a point file and a trajectory file, all from PointsOf and BoxOf. It then shows
 * a MainWindow whose open dialog always answers with the clip. OpenAndHold drives an open through
 * that window, waits until the overlay has been drawn mid-clip and playback has stopped. The
 * remaining helpers read the frame number out of picture pixels, map normalised coordinates to
 * client-area pixels and sample the overlay.
 */
#include "tests/app/opened_viewer.h"

#include <QTest>
#include <cmath>

#include "app/video_view.h"
#include "tests/support/point_file_writer.h"
#include "tests/support/test_videos.h"
#include "tests/support/time_log_writer.h"
#include "tests/support/trajectory_file_writer.h"
#include "video/media_graph.h"
#include "video/media_services.h"

namespace ostrel::testing {

TrajectoryRecord OpenedViewerTest::TrajectoryFor(std::int32_t trajectory) {
  TrajectoryRecord record;
  // Ids start at 1: trajectory 0 gets id 1 and trajectory 1 gets id 2.
  record.id = trajectory + 1;
  record.param3 = 0.9;
  // A raw frame 0 starts a new segment, so the second trajectory is picked up a frame later.
  for (std::int32_t frame = trajectory; frame < kFrames; ++frame) {
    const auto [left, bottom, right, top] = BoxOf(trajectory, frame);
    TrajectorySampleLine sample;
    sample.frame = frame;
    // For example, frame 3 gives 36,000,000 + 3 × 40 = 36,000,120 ms.
    sample.clockMs = kStartMs + frame * kFrameMs;
    // The corners run left-bottom, right-bottom, right-top, left-top. Here y grows upwards, as in
    // OnScreen, so top is greater than bottom.
    sample.corners = {TrackPoint{left, bottom}, TrackPoint{right, bottom}, TrackPoint{right, top},
                      TrackPoint{left, top}};
    sample.score = 0.9;
    record.samples.push_back(sample);
  }
  return record;
}

std::vector<TrackPoint> OpenedViewerTest::PointsOf(std::int32_t frame) {
  // The first point moves 0.01 right per frame: frame 0 is at x 0.2 and frame 24 at x 0.44.
  return {TrackPoint{0.2 + 0.01 * frame, 0.6}, TrackPoint{0.7, 0.3}};
}

std::array<double, 4> OpenedViewerTest::BoxOf(std::int32_t trajectory, std::int32_t frame) {
  if (trajectory == 0) {
    const double x = PointsOf(frame)[0].x;
    // The box is 0.16 wide and tall, centred on the moving point's x and on y 0.6. At frame 0 it
    // spans 0.12 to 0.28.
    return {x - 0.08, 0.52, x + 0.08, 0.68};
  }
  // The left edge of -0.05 lies outside the picture.
  return {-0.05, 0.2, 0.2, 0.4};
}

void OpenedViewerTest::SetUp() {
  // A failed ASSERT returns from SetUp, and derived fixtures check HasFatalFailure before going
  // on.
  ASSERT_TRUE(InitializeMediaServices());
  video_ = folder_.File("clip01.avi");
  WriteTestVideo(video_, clip_);
  WriteTimeLog(folder_.File("clip.log"), {VideoLine{"clip01", LogTime{10, 0, 0, 0}}});
  std::vector<PointRecord> records;
  for (std::int32_t frame = 0; frame < kFrames; ++frame) {
    // One record per frame, with the same clock values as the trajectory samples.
    records.emplace_back(frame, kStartMs + frame * kFrameMs, PointsOf(frame));
  }
  WritePointFile(folder_.File("clip01.lpa"), records);
  WriteTrajectoryFile(folder_.File("clip01.traj"), {TrajectoryFor(0), TrajectoryFor(1)});
  window_ = std::make_unique<MainWindow>(
      CreateMediaGraph(), messages_, MainWindow::HandlerFactory{},
      [this](const std::string&) { return std::optional<std::string>(video_); });
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

void OpenedViewerTest::OpenAndHold() {
  window_->OnCommand(12);
  // The streamed front() is only evaluated when the assertion fails, that is, when the list is not
  // empty.
  ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->videoView().isVisible(); }, 5000));
  // A tick with a current frame that both trajectories reach has drawn the overlay; the
  // video is stopped well before its end, so it does not start again meanwhile.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        // Slot 2 or later means both trajectories have samples. Staying below kFrames - 8, which
        // is 17, leaves room before the end of the clip.
        return !PointLayer(*State().overlay).isNull() && Slot() >= 2 && Slot() < kFrames - 8;
      },
      5000));
  window_->OnCommand(1001);
  // After command 1001, this waits up to 3 s for the graph to leave Running.
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return State().graph->GetState() != GraphState::Running; }, 3000));
  // A tick already under way has passed; a stopped video's ticks draw nothing.
  QTest::qWait(3 * MainWindow::kPlaybackTimerMs);
  ASSERT_GE(Slot(), 2);
  ASSERT_LT(Slot(), kFrames);
}

std::int32_t OpenedViewerTest::FrameShownIn(const QImage& picture) {
  if (picture.isNull()) return -1;
  const int y = picture.height() / 4;  // the box's middle row
  int first = -1;
  int last = -1;
  for (int x = 0; x < picture.width(); ++x) {
    const QColor colour = picture.pixelColor(x, y);
    // A pixel below 80 in every channel counts as part of the black box.
    if (colour.red() < 80 && colour.green() < 80 && colour.blue() < 80) {
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first < 0) return -1;
  // Halfway between the edges, so that a blurred edge a codec leaves counts for nothing.
  const double left = (first + last) / 2.0 - (kTestBoxSize - 1) / 2.0;
  return static_cast<std::int32_t>(std::lround(left / kTestBoxSize));
}

QPoint OpenedViewerTest::OnScreen(double x, double y) {
  const VideoRect& picture = State().videoRect;
  const auto round = [](double value) {
    // This rounds half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5);
  };
  // Normalised y 1 is the picture's top row, hence the 1 - y. For a picture 320 wide at left 10, x
  // 0.5 maps to column 170.
  return {round(picture.width * x) + picture.left, round((1 - y) * picture.height) + picture.top};
}

// The mask drops the alpha byte, so the result can be compared with plain RGB values.
QRgb OpenedViewerTest::MaskAt(QPoint at) { return Surface(*State().overlay).pixel(at) & 0xFFFFFFu; }

QImage OpenedViewerTest::PaintedClientArea() {
  // The grab renders the client area with its children. Converting to RGB32 gives pixels in one
  // known format for comparison.
  return window_->clientArea().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::int32_t OpenedViewerTest::Shown() { return FrameShownIn(window_->videoView().Frame()); }

void OpenedViewerTest::WaitForStillPicture() {
  // There are up to 20 tries, each waiting five frames (200 ms). The loop returns as soon as the
  // frame number is the same before and after a wait, which can include -1 when no box is found.
  // After about 4 s it fails.
  for (int tries = 0; tries < 20; ++tries) {
    const std::int32_t before = Shown();
    QTest::qWait(5 * kFrameMs);
    if (Shown() == before) return;
  }
  FAIL() << "the picture does not hold still";
}

}  // namespace ostrel::testing
