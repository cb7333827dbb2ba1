#include "cli/frame_at_position.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "video/media_graph.h"
#include "video/playback_clock.h"

namespace ostrel::cli {
namespace {

// A step past the last frame brings nothing: waiting this long for one tells the end.
constexpr int kStepWaitMs = 2000;
// How often a seek that landed after the position is made again, each time further back,
// before the file is read from its first frame.
constexpr int kSeekAttempts = 6;
// For a video whose frame rate is not told: about one frame of the usual rates.
constexpr ReferenceTime kUsualFrameInterval = 40 * kReferenceUnitsPerMs;

// While paused, moves on to the next frame and waits for it to be handed over (or for the
// graph to tell its end); false when none came in time: the frame shown was the last.
bool StepAndWaitForFrame(MediaGraph& graph) {
  QCoreApplication::processEvents();
  QEventLoop loop;
  bool arrived = false;
  QObject::connect(&graph, &MediaGraph::frameReady, &loop, [&] {
    arrived = true;
    loop.quit();
  });
  QObject::connect(&graph, &MediaGraph::graphNotify, &loop, &QEventLoop::quit);
  QTimer::singleShot(kStepWaitMs, &loop, &QEventLoop::quit);
  if (!graph.StepFrame()) return false;
  loop.exec();
  return arrived;
}

// A seek in a paused graph decodes the frame at the new position and hands it over; one past
// the last frame brings none.
bool SeekAndWaitForFrame(MediaGraph& graph, ReferenceTime position) {
  // A frame announced before the seek must not be taken for the one after it.
  QCoreApplication::processEvents();
  const QObject listener;
  bool arrived = false;
  QObject::connect(&graph, &MediaGraph::frameReady, &listener, [&] { arrived = true; });
  const bool settled = graph.SetPositions(position) && graph.WaitUntilSettled();
  QCoreApplication::processEvents();
  return settled && arrived;
}

// The file opened anew, paused at its first frame, which is delivered.
bool OpenAtFirstFrame(MediaGraph& graph, const std::string& video, std::string& error) {
  if (!graph.RenderFile(video)) {
    error = graph.RenderError();
    return false;
  }
  graph.SetBufferSamples(true);
  QCoreApplication::processEvents();
  return true;
}

bool FrameShownBy(const MediaGraph& graph, ReferenceTime position) {
  const std::optional<ReferenceTime> shown = graph.CurrentFramePosition();
  return shown && *shown <= position;
}

// Brings the graph to a frame that starts at or before `position`, a frame ahead of it where
// the seek allows. The seeks of some containers land later than asked (in MPEG a second and
// more): such a seek is made again further back, and at last the file is read from its start.
bool ShowFrameNotAfter(MediaGraph& graph, const std::string& video, ReferenceTime position,
                       std::string& error) {
  const ReferenceTime interval = graph.FrameInterval().value_or(kUsualFrameInterval);
  ReferenceTime target = position - interval;
  ReferenceTime backOff = interval;
  bool moved = false;
  for (int attempt = 0; attempt < kSeekAttempts && target > 0; ++attempt) {
    moved = true;
    const bool arrived = SeekAndWaitForFrame(graph, target);
    if (arrived && FrameShownBy(graph, position)) return true;
    // Landed after the position, or past the last frame.
    const ReferenceTime beyond =
        arrived ? graph.CurrentFramePosition().value_or(position) - position : 0;
    target -= beyond + backOff;
    backOff *= 2;
  }
  return !moved || OpenAtFirstFrame(graph, video, error);
}

bool TakeShownFrame(const MediaGraph& graph, GrabbedFrame& frame) {
  const std::optional<BitmapInfoHeader> header = graph.GetConnectedMediaType();
  if (!header || !graph.GetCurrentBuffer(frame.pixels)) return false;
  frame.header = *header;
  return true;
}

// Steps on from the frame shown while the next frame still starts at or before `position`,
// keeping the last such frame: the one on screen at `position` while the video plays.
bool KeepFrameAt(MediaGraph& graph, ReferenceTime position, GrabbedFrame& frame) {
  if (!TakeShownFrame(graph, frame)) return false;
  while (StepAndWaitForFrame(graph) && FrameShownBy(graph, position)) {
    if (!TakeShownFrame(graph, frame)) return false;
  }
  return true;
}

}  // namespace

std::optional<GrabbedFrame> GrabFrameAt(const std::string& video, ReferenceTime position,
                                        std::string& error) {
  if (!InitializeMediaServices()) {
    error = "the media services could not start";
    return std::nullopt;
  }
  // A capture is a picture only: the sound is neither decoded nor given an output.
  const std::unique_ptr<MediaGraph> graph = CreatePictureOnlyGraph();
  if (!graph) {
    error = "no media graph could be made";
    return std::nullopt;
  }
  if (!OpenAtFirstFrame(*graph, video, error)) return std::nullopt;
  if (!ShowFrameNotAfter(*graph, video, position, error)) return std::nullopt;
  GrabbedFrame frame;
  if (!KeepFrameAt(*graph, position, frame)) {
    error = "the grabber holds no frame";
    return std::nullopt;
  }
  return frame;
}

}  // namespace ostrel::cli
