#pragma once

#include <gst/app/gstappsink.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "video/bitmap_info_header.h"
#include "video/graph_event.h"
#include "video/graph_event_queue.h"
#include "video/gst_handles.h"
#include "video/latest_frame_slot.h"
#include "video/media_services.h"
#include "video/playback_graph.h"
#include "video/reference_time.h"

namespace ostrel {

// One video file decoded and played: its controls, position and seeking, its events, the
// native size, the newest frame for display, and the grabber that hands out the last frame as
// a 24-bit bitmap. Every call is made from the thread the graph was created on (the UI
// thread); GStreamer's threads only hand frames and events over, announced by the signals.
// Whether a graph plays a video's sound. One that only grabs frames opens no audio output
// and does not decode the sound at all.
enum class GraphSound { Played, Ignored };

class MediaGraph : public PlaybackGraph {
 public:
  ~MediaGraph() override;
  MediaGraph(const MediaGraph&) = delete;
  MediaGraph& operator=(const MediaGraph&) = delete;

  // Opens `path` (UTF-8) and prerolls it: true once the first frame is decoded, paused at the
  // start. False, with RenderError() saying why and nothing left running, for a file that
  // cannot be read or decoded, has no video stream, or shows no frame within a few seconds.
  bool RenderFile(const std::string& path) override;
  const std::string& RenderError() const { return renderError_; }

  bool Run() override;   // plays
  bool Stop() override;  // pauses: position and picture stay
  // The state the graph is in or heading to; never waits.
  GraphState GetState() const override;

  // The playback position and the stop position (the video's duration), in 100 ns units,
  // counted from the first frame.
  bool GetPositions(ReferenceTime& current, ReferenceTime& stop) const override;
  // Moves the playback position (clamped to the video); the stop position stays.
  bool SetPositions(ReferenceTime current) override;
  // Waits, bounded as an open is, until a seek or a change of state has taken effect: its
  // frame decoded (and handed over), or the end reached. False when it did not in time.
  bool WaitUntilSettled() const;
  // While paused, moves on by one frame, which is handed over as any frame is; false when the
  // graph would not take the request. Past the last frame nothing comes.
  bool StepFrame();
  // Taken from the first frame's format when the file was rendered.
  std::optional<ReferenceTime> FrameInterval() const override { return frameInterval_; }
  // Away from the normal speed the sound keeps its pitch where GStreamer has a filter for
  // that; without one it is muted rather than played higher or lower.
  bool SetRate(double rate) override;
  bool SoundMuted() const;
  bool KeepsPitch() const { return keepsPitch_; }

  // The decoded picture's width and height in pixels.
  bool GetVideoSize(std::int32_t& width, std::int32_t& height) const override;
  // The format the grabber hands frames out in; nothing before a file is rendered.
  std::optional<BitmapInfoHeader> GetConnectedMediaType() const override;
  // While on, the grabber keeps the frame delivered last for display (before the first is
  // delivered, the newest decoded), so a capture is the picture on screen; switching it off
  // keeps the frame it holds.
  void SetBufferSamples(bool buffer) override;
  // The buffered frame in the layout of GetConnectedMediaType (biSizeImage bytes); false
  // when no frame was buffered.
  bool GetCurrentBuffer(std::vector<std::uint8_t>& pixels) const override;

  // The oldest waiting event; nothing, at once, when none waits.
  std::optional<GraphEvent> GetEvent() override;

  // The newest frame delivered to this thread, for display (null before the first).
  const QImage& CurrentFrame() const override { return currentFrame_; }
  std::optional<ReferenceTime> CurrentFramePosition() const override {
    return currentFramePosition_;
  }
  FrameHandOverStats FrameStats() const { return frames_.Stats(); }

  // Its signals: graphNotify is queued to this object's thread; of frameReady at most one
  // is ever queued, frames that arrive before it is delivered only replace the frame it shows.

 private:
  MediaGraph(GstElementPtr playbin, GstElementPtr grabber, GraphSound sound);
  friend std::unique_ptr<MediaGraph> MakeMediaGraph(GraphSound sound);
  // Lets tests raise an element's error inside a live graph, which real files rarely do on cue.
  friend class MediaGraphTestPeer;

  static GstFlowReturn OnNewPreroll(GstAppSink* sink, gpointer graph);
  static GstFlowReturn OnNewSample(GstAppSink* sink, gpointer graph);
  static void OnVideoEnd(GstAppSink* sink, gpointer graph);
  static GstBusSyncReply OnBusMessage(GstBus* bus, GstMessage* message, gpointer graph);

  void HandOver(GstSample* sample);
  // The sample's frame as a position of the video, counted from its first frame.
  std::optional<ReferenceTime> FramePosition(GstSample* sample) const;
  // The frame to grab: the one shown last, else the newest decoded.
  GstSamplePtr GrabbableSample() const;
  void PostEvent(GraphEvent event);
  // The end of playback, told once however many parts of the graph report it.
  void PostEnd();
  void DeliverFrame();
  void DeliverNotice();
  void Close();
  bool Preroll();
  bool Fail(std::string reason);
  bool SeekTo(ReferenceTime position);
  void MeasureTimeline();
  void QueryDuration() const;

  GstElementPtr playbin_;
  GstElementPtr grabber_;
  GraphSound sound_;  // the appsink, owned by the playbin too
  GstBusPtr bus_;
  LatestFrameSlot frames_;
  GraphEventQueue events_;
  std::atomic<bool> errorPosted_{false};
  // Since the last seek: the frames have run out, and the end has been told.
  std::atomic<bool> videoEnded_{false};
  std::atomic<bool> endPosted_{false};

  std::optional<BitmapInfoHeader> format_;
  ReferenceTime origin_ = 0;  // the stream time of the first frame
  mutable ReferenceTime duration_ = 0;
  mutable bool durationKnown_ = false;  // the graph has told it; else it is asked again
  mutable ReferenceTime lastPosition_ = 0;
  std::optional<ReferenceTime> frameInterval_;
  double rate_ = 1.0;
  bool keepsPitch_ = false;
  bool bufferSamples_ = false;
  GstSamplePtr keptSample_;  // the frame held while buffering is off
  QImage currentFrame_;
  GstSamplePtr currentSample_;  // the sample behind currentFrame_
  std::optional<ReferenceTime> currentFramePosition_;
  std::string renderError_;
};

// A fresh graph that has not yet rendered a file; nothing when the services cannot make
// one (for example when the playback elements are not installed).
std::unique_ptr<MediaGraph> CreateMediaGraph();
// The same for pictures alone, as a frame grab needs: no audio output is opened.
std::unique_ptr<MediaGraph> CreatePictureOnlyGraph();

}  // namespace ostrel
