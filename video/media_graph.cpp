#include "video/media_graph.h"

#include <algorithm>
#include <utility>

#include "video/bus_error_text.h"
#include "video/frame_grab.h"
#include "video/frame_image.h"
#include "video/sound_left_undecoded.h"

namespace ostrel {
namespace {

// Long enough for a slow disk and a cold decoder, short enough that a stuck file is reported.
constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;

// playbin's flags: video and sound with software volume; no subtitles, no deinterlacing,
// no colour balance (the viewer shows the frames as decoded).
constexpr guint kPlayFlagVideo = 1u << 0;
constexpr guint kPlayFlagAudio = 1u << 1;
constexpr guint kPlayFlagSoftVolume = 1u << 4;

GstElementPtr MakeGrabber() {
  GstElementPtr sink = MakeElement("appsink", "Grabber");
  if (!sink) return sink;
  GstCapsPtr caps(gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr));
  // One frame queued at most: a late UI thread sees the newest frame, never a backlog.
  g_object_set(sink.get(), "caps", caps.get(), "max-buffers", 1u, "drop", TRUE, "sync", TRUE,
               "enable-last-sample", FALSE, nullptr);
  return sink;
}

// playbin's filter for the sound, so that a faster or slower speed keeps its pitch; null
// when GStreamer has no such element here.
GstElementPtr MakePitchKeeper() { return MakeElement("scaletempo"); }

// Opening the device is the only sure test that there is one.
bool CanOpen(GstElement* sink) {
  const bool opened = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
  gst_element_set_state(sink, GST_STATE_NULL);
  return opened;
}

// The sink for a video's sound: the desktop's default audio output when it can be opened,
// otherwise a sink that discards the sound in step with the clock, so that a machine
// without sound still plays its videos at their pace. Null only when neither exists.
GstElementPtr MakeAudioOutput() {
  GstElementPtr sink = MakeElement("autoaudiosink");
  if (sink && CanOpen(sink.get())) return sink;
  GstElementPtr silent = MakeElement("fakesink");
  if (silent) g_object_set(silent.get(), "sync", TRUE, nullptr);
  return silent;
}

// Where `sample`'s frame lies on the stream's timeline; GST_CLOCK_TIME_NONE when unknown.
GstClockTime FirstFrameStreamTime(GstSample* sample) {
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
  const GstSegment* segment = sample ? gst_sample_get_segment(sample) : nullptr;
  if (!buffer || !segment || buffer->pts == GST_CLOCK_TIME_NONE) return GST_CLOCK_TIME_NONE;
  return gst_segment_to_stream_time(segment, GST_FORMAT_TIME, buffer->pts);
}

// The length of one frame of `sample`'s stream by its nominal rate; none for a variable rate.
std::optional<GstClockTime> NominalFrameLength(GstSample* sample) {
  GstCaps* caps = gst_sample_get_caps(sample);
  const GstStructure* format = caps ? gst_caps_get_structure(caps, 0) : nullptr;
  gint numerator = 0;
  gint denominator = 0;
  if (!format || !gst_structure_get_fraction(format, "framerate", &numerator, &denominator) ||
      numerator <= 0 || denominator <= 0) {
    return std::nullopt;
  }
  return gst_util_uint64_scale_int(GST_SECOND, denominator, numerator);
}

// When the frame began. The frame an accurate seek lands inside began before the segment
// that the seek opened, and the decoder cut its time stamp to the segment's start: its own
// start is then its end less a whole frame, which is the frame the picture shows.
GstClockTime FrameStart(GstSample* sample, const GstBuffer& buffer, const GstSegment& segment) {
  if (buffer.pts != segment.start || buffer.duration == GST_CLOCK_TIME_NONE) return buffer.pts;
  const std::optional<GstClockTime> whole = NominalFrameLength(sample);
  if (!whole || buffer.duration >= *whole || buffer.pts + buffer.duration < *whole) {
    return buffer.pts;
  }
  return buffer.pts + buffer.duration - *whole;
}

// The stream time of `sample`'s frame in nanoseconds, also for a frame that starts before
// its segment; nothing when unknown.
std::optional<std::int64_t> FrameStreamTime(GstSample* sample) {
  GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
  const GstSegment* segment = sample ? gst_sample_get_segment(sample) : nullptr;
  if (!buffer || !segment || buffer->pts == GST_CLOCK_TIME_NONE) return std::nullopt;
  guint64 streamTime = 0;
  const int sign = gst_segment_to_stream_time_full(
      segment, GST_FORMAT_TIME, FrameStart(sample, *buffer, *segment), &streamTime);
  if (sign == 0) return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(streamTime);
  return sign > 0 ? magnitude : -magnitude;
}

}  // namespace

std::unique_ptr<MediaGraph> MakeMediaGraph(GraphSound sound) {
  GstElementPtr playbin = MakeElement("playbin");
  GstElementPtr grabber = MakeGrabber();
  if (!playbin || !grabber) return nullptr;
  return std::unique_ptr<MediaGraph>(new MediaGraph(std::move(playbin), std::move(grabber), sound));
}

std::unique_ptr<MediaGraph> CreateMediaGraph() { return MakeMediaGraph(GraphSound::Played); }

std::unique_ptr<MediaGraph> CreatePictureOnlyGraph() { return MakeMediaGraph(GraphSound::Ignored); }

MediaGraph::MediaGraph(GstElementPtr playbin, GstElementPtr grabber, GraphSound sound)
    : playbin_(std::move(playbin)),
      grabber_(std::move(grabber)),
      sound_(sound),
      bus_(gst_element_get_bus(playbin_.get())) {
  GstAppSinkCallbacks callbacks{};
  callbacks.new_preroll = &MediaGraph::OnNewPreroll;
  callbacks.new_sample = &MediaGraph::OnNewSample;
  callbacks.eos = &MediaGraph::OnVideoEnd;
  gst_app_sink_set_callbacks(GstCast<GstAppSink>(grabber_.get()), &callbacks, this, nullptr);
  gst_bus_set_sync_handler(bus_.get(), &MediaGraph::OnBusMessage, this, nullptr);
  const guint flags = sound_ == GraphSound::Played
                          ? kPlayFlagVideo | kPlayFlagAudio | kPlayFlagSoftVolume
                          : kPlayFlagVideo;
  g_object_set(playbin_.get(), "video-sink", grabber_.get(), "flags", flags, nullptr);
  if (sound_ != GraphSound::Played) {
    // Without the audio flag playbin still decodes the sound, and looks for an output to take it.
    LeaveSoundUndecodedWithin(playbin_.get());
    return;
  }
  GstElementPtr pitchKeeper = MakePitchKeeper();
  keepsPitch_ = pitchKeeper != nullptr;
  if (keepsPitch_) g_object_set(playbin_.get(), "audio-filter", pitchKeeper.get(), nullptr);
}

MediaGraph::~MediaGraph() {
  // NULL joins every streaming thread, so no callback can reach this object afterwards.
  gst_element_set_state(playbin_.get(), GST_STATE_NULL);
  gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
  GstAppSinkCallbacks none{};
  gst_app_sink_set_callbacks(GstCast<GstAppSink>(grabber_.get()), &none, nullptr, nullptr);
}

GstFlowReturn MediaGraph::OnNewPreroll(GstAppSink* sink, gpointer graph) {
  static_cast<MediaGraph*>(graph)->HandOver(gst_app_sink_pull_preroll(sink));
  return GST_FLOW_OK;
}

GstFlowReturn MediaGraph::OnNewSample(GstAppSink* sink, gpointer graph) {
  // The sink hands out a reference to a sample of its own, which it changes in place for
  // the frames after, and after a flushing seek (every loop) without first making it
  // writable. Kept in the slot, it would be shared then; the slot keeps a sample of its own
  // on the same frame, so the sink's is let go here.
  const GstSamplePtr pulled(gst_app_sink_pull_sample(sink));
  if (pulled) static_cast<MediaGraph*>(graph)->HandOver(gst_sample_copy(pulled.get()));
  return GST_FLOW_OK;
}

// The viewer loops when the picture ends. The graph ends only when the sound has ended too,
// which may be much later: raw PCM sound in AVI, given the tempo filter at a faster speed, runs
// on at the normal speed for several times the video's length.
void MediaGraph::OnVideoEnd(GstAppSink*, gpointer graph) {
  auto* self = static_cast<MediaGraph*>(graph);
  self->videoEnded_ = true;
  self->PostEnd();
}

GstBusSyncReply MediaGraph::OnBusMessage(GstBus*, GstMessage* message, gpointer graph) {
  auto* self = static_cast<MediaGraph*>(graph);
  if (message->type == GST_MESSAGE_EOS) {
    self->PostEnd();
  } else if (message->type == GST_MESSAGE_ERROR && !self->errorPosted_.exchange(true)) {
    // One failure is reported once, however many elements echo it.
    self->PostEvent({kEventErrorAbort, BusErrorText(message, "playback failed")});
  }
  // Nothing reads the bus itself, so no message may stay queued on it.
  return GST_BUS_DROP;
}

void MediaGraph::HandOver(GstSample* sample) {
  if (!sample) return;
  if (frames_.Put(GstSamplePtr(sample))) {
    QMetaObject::invokeMethod(
        this, [this] { DeliverFrame(); }, Qt::QueuedConnection);
  }
}

void MediaGraph::PostEvent(GraphEvent event) {
  if (events_.Push(std::move(event))) {
    QMetaObject::invokeMethod(
        this, [this] { DeliverNotice(); }, Qt::QueuedConnection);
  }
}

void MediaGraph::PostEnd() {
  if (!endPosted_.exchange(true)) PostEvent({kEventComplete, {}});
}

void MediaGraph::DeliverFrame() {
  GstSamplePtr sample = frames_.Take();
  QImage image = FrameImage(ShareSample(sample));
  if (image.isNull()) return;
  currentFrame_ = std::move(image);
  currentFramePosition_ = FramePosition(sample.get());
  currentSample_ = std::move(sample);
  emit frameReady();
}

std::optional<ReferenceTime> MediaGraph::FramePosition(GstSample* sample) const {
  const std::optional<std::int64_t> streamTime = FrameStreamTime(sample);
  if (!streamTime) return std::nullopt;
  return std::max<ReferenceTime>(NanosecondsToReferenceTime(*streamTime) - origin_, 0);
}

GstSamplePtr MediaGraph::GrabbableSample() const {
  return currentSample_ ? ShareSample(currentSample_) : frames_.Peek();
}

void MediaGraph::DeliverNotice() {
  events_.NoticeTaken();
  emit graphNotify();
}

void MediaGraph::Close() {
  gst_element_set_state(playbin_.get(), GST_STATE_NULL);
  frames_.Clear();
  events_.Clear();
  errorPosted_ = false;
  videoEnded_ = false;
  endPosted_ = false;
  format_.reset();
  origin_ = 0;
  duration_ = 0;
  durationKnown_ = false;
  lastPosition_ = 0;
  frameInterval_.reset();
  rate_ = 1.0;
  g_object_set(playbin_.get(), "mute", FALSE, nullptr);
  keptSample_.reset();
  currentFrame_ = QImage();
  currentSample_.reset();
  currentFramePosition_.reset();
}

bool MediaGraph::RenderFile(const std::string& path) {
  Close();
  renderError_.clear();
  GError* error = nullptr;
  const GCharPtr uri(gst_filename_to_uri(path.c_str(), &error));
  const GErrorPtr ownedError(error);
  if (!uri) return Fail(error && error->message ? error->message : "not a file name");
  g_object_set(playbin_.get(), "uri", uri.get(), nullptr);
  // Without the audio flag playbin never asks for a sink, so none is opened to be told so.
  if (sound_ == GraphSound::Played) {
    GstElementPtr audio = MakeAudioOutput();
    g_object_set(playbin_.get(), "audio-sink", audio.get(), nullptr);
  }
  return Preroll();
}

bool MediaGraph::Preroll() {
  if (gst_element_set_state(playbin_.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    return Fail("the file cannot be played");
  }
  const GstStateChangeReturn result =
      gst_element_get_state(playbin_.get(), nullptr, nullptr, kPrerollTimeout);
  if (result == GST_STATE_CHANGE_FAILURE) return Fail("the file cannot be played");
  if (result == GST_STATE_CHANGE_ASYNC) return Fail("no picture within the time allowed");
  gint videoStreams = 0;
  g_object_get(playbin_.get(), "n-video", &videoStreams, nullptr);
  if (videoStreams <= 0) return Fail("the file holds no video stream");
  BitmapInfoHeader header;
  if (!SampleHeader(frames_.Peek().get(), header)) return Fail("no video frame was decoded");
  format_ = header;
  MeasureTimeline();
  return true;
}

void MediaGraph::MeasureTimeline() {
  // Some containers (MPEG above all) stamp their first frame later than 0; the viewer's
  // clock counts from the first frame, so positions are kept relative to it.
  const GstClockTime first = FirstFrameStreamTime(frames_.Peek().get());
  if (first != GST_CLOCK_TIME_NONE)
    origin_ = NanosecondsToReferenceTime(static_cast<std::int64_t>(first));
  if (const std::optional<GstClockTime> frame = NominalFrameLength(frames_.Peek().get())) {
    frameInterval_ = NanosecondsToReferenceTime(static_cast<std::int64_t>(*frame));
  }
  // The first frame's stamp is not taken off the duration: where it is late (MPEG), the
  // duration is estimated from the stream's clock, which starts ahead of the frames.
  QueryDuration();
}

void MediaGraph::QueryDuration() const {
  gint64 duration = 0;
  if (gst_element_query_duration(playbin_.get(), GST_FORMAT_TIME, &duration) && duration > 0) {
    duration_ = std::max(duration_, NanosecondsToReferenceTime(duration));
    durationKnown_ = true;
  }
}

bool MediaGraph::Fail(std::string reason) {
  // The element's own words say more than our summary; they arrived as the first event.
  std::optional<GraphEvent> event;
  while ((event = events_.Pop())) {
    if (event->code == kEventErrorAbort) {
      reason = event->text;
      break;
    }
  }
  Close();
  renderError_ = std::move(reason);
  return false;
}

bool MediaGraph::Run() {
  if (!format_) return false;
  return gst_element_set_state(playbin_.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

bool MediaGraph::Stop() {
  if (!format_) return false;
  return gst_element_set_state(playbin_.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
}

GraphState MediaGraph::GetState() const {
  GstState current = GST_STATE_NULL;
  GstState pending = GST_STATE_VOID_PENDING;
  const GstStateChangeReturn result = gst_element_get_state(playbin_.get(), &current, &pending, 0);
  const GstState state =
      result == GST_STATE_CHANGE_ASYNC && pending != GST_STATE_VOID_PENDING ? pending : current;
  if (state == GST_STATE_PLAYING) return GraphState::Running;
  if (state == GST_STATE_PAUSED) return GraphState::Paused;
  return GraphState::Stopped;
}

bool MediaGraph::GetPositions(ReferenceTime& current, ReferenceTime& stop) const {
  if (!format_) return false;
  gint64 position = 0;
  // While a seek flushes, the pipeline cannot answer; the last answer is still the truth.
  if (gst_element_query_position(playbin_.get(), GST_FORMAT_TIME, &position) && position >= 0) {
    lastPosition_ = std::max<ReferenceTime>(NanosecondsToReferenceTime(position) - origin_, 0);
  }
  // Once the frames have run out, a clock that runs on (the sound's) says nothing of the
  // video's length: the end is where the video ends.
  if (videoEnded_ && durationKnown_) lastPosition_ = std::min(lastPosition_, duration_);
  // A bare stream's parser tells the duration only once it has read some frames; until then
  // it is asked again.
  if (!durationKnown_) QueryDuration();
  // A duration estimated from the bit rate can fall short of the last frame, and one that
  // cannot be told at all is 0; the end is then at least where playback has got to.
  duration_ = std::max(duration_, lastPosition_);
  current = lastPosition_;
  stop = duration_;
  return true;
}

bool MediaGraph::SetPositions(ReferenceTime current) {
  if (!format_) return false;
  const ReferenceTime target =
      std::clamp<ReferenceTime>(current, 0, std::max<ReferenceTime>(duration_, 0));
  return SeekTo(target);
}

bool MediaGraph::SeekTo(ReferenceTime position) {
  // The flush drops an end still on its way; the next one is told again.
  videoEnded_ = false;
  endPosted_ = false;
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (!gst_element_seek(playbin_.get(), rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                        ReferenceTimeToNanoseconds(position + origin_), GST_SEEK_TYPE_NONE,
                        GST_CLOCK_TIME_NONE)) {
    return false;
  }
  lastPosition_ = position;
  return true;
}

bool MediaGraph::WaitUntilSettled() const {
  const GstStateChangeReturn result =
      gst_element_get_state(playbin_.get(), nullptr, nullptr, kPrerollTimeout);
  return result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL;
}

bool MediaGraph::StepFrame() {
  if (!format_) return false;
  return gst_element_send_event(playbin_.get(),
                                gst_event_new_step(GST_FORMAT_BUFFERS, 1, 1.0, TRUE, FALSE));
}

bool MediaGraph::SetRate(double rate) {
  if (!format_ || !(rate > 0)) return false;
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  GetPositions(current, stop);
  const double before = rate_;
  rate_ = rate;
  if (!SeekTo(current)) {
    rate_ = before;
    return false;
  }
  g_object_set(playbin_.get(), "mute", rate != 1.0 && !keepsPitch_ ? TRUE : FALSE, nullptr);
  return true;
}

bool MediaGraph::SoundMuted() const {
  gboolean muted = FALSE;
  g_object_get(playbin_.get(), "mute", &muted, nullptr);
  return muted != FALSE;
}

bool MediaGraph::GetVideoSize(std::int32_t& width, std::int32_t& height) const {
  if (!format_) return false;
  width = format_->biWidth;
  height = format_->biHeight;
  return true;
}

std::optional<BitmapInfoHeader> MediaGraph::GetConnectedMediaType() const { return format_; }

void MediaGraph::SetBufferSamples(bool buffer) {
  if (bufferSamples_ && !buffer) keptSample_ = GrabbableSample();
  if (buffer) keptSample_.reset();
  bufferSamples_ = buffer;
}

bool MediaGraph::GetCurrentBuffer(std::vector<std::uint8_t>& pixels) const {
  if (!format_) return false;
  const GstSamplePtr sample = bufferSamples_ ? GrabbableSample() : ShareSample(keptSample_);
  return sample && GrabFrameAsBottomUpBgr(sample, *format_, pixels);
}

std::optional<GraphEvent> MediaGraph::GetEvent() { return events_.Pop(); }

}  // namespace ostrel
