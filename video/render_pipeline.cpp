/*
 * Builds and runs the render graph. Create makes the object and has Build make, configure and link
 * ten elements, put the frame tap on the first queue's output, and hand decodebin's first video
 * stream to the input conversion. Run sets the graph playing and waits on the bus for an error or
 * the end of the stream, reporting progress four times a second from the tap's shared counters and
 * the pipeline's duration. The counters are written on the streaming thread and read here with
 * relaxed loads. The pipeline is set to NULL both in Run and in the destructor.
 */
#include "video/render_pipeline.h"

#include <gst/video/video.h>

#include <vector>

#include "video/bus_error_text.h"
#include "video/first_video_stream.h"
#include "video/yuv_frame_picture.h"

namespace ostrel {
namespace {

constexpr GstClockTime kReportInterval = 250 * GST_MSECOND;
// 64 shifted left by 20 is 67,108,864 bytes, the byte limit given to each queue.
constexpr guint kQueueBytes = 64u << 20;

// Skips any setting the encoder has no property for. gst_util_set_object_arg parses each value
// string into that property's own type.
void ApplySettings(GstElement* element, const RenderEncoding& encoding) {
  for (const auto& [name, value] : encoding.encoderSettings) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), name.c_str())) {
      gst_util_set_object_arg(G_OBJECT(element), name.c_str(), value.c_str());
    }
  }
}

}  // namespace

// The tap keeps a reference to counters_. The header declares counters_ before tap_, so the
// counters already exist when the tap is made.
RenderPipeline::RenderPipeline(RenderRange range, FramePainter painter)
    : tap_(range, std::move(painter), counters_) {}

// NULL state stops the streaming threads before tap_, which the pad probe points at, is destroyed.
RenderPipeline::~RenderPipeline() {
  if (pipeline_) gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
}

std::unique_ptr<RenderPipeline> RenderPipeline::Create(const std::string& input,
                                                       const std::string& output,
                                                       const RenderEncoding& encoding,
                                                       RenderRange range, FramePainter painter,
                                                       std::string& error) {
  // The constructor is private, so make_unique cannot be used. A failed Build drops the partly
  // built object, and its destructor sets whatever pipeline exists to NULL.
  std::unique_ptr<RenderPipeline> pipeline(new RenderPipeline(range, std::move(painter)));
  if (!pipeline->Build(input, output, encoding, error)) return nullptr;
  return pipeline;
}

bool RenderPipeline::Build(const std::string& input, const std::string& output,
                           const RenderEncoding& encoding, std::string& error) {
  pipeline_ = MakeElement("pipeline", "render");
  // Three threads share the work, as in a plain transcode: decoding up to the first queue,
  // drawing between the queues, encoding (with the encoder's own threads) after the second.
  enum Stage {
    kSource,
    kDecoder,
    kConvertIn,
    kFormats,
    kToDrawing,
    kToEncoder,
    kConvertOut,
    kEncoder,
    kMuxer,
    kSink
  };
  // Listed in Stage order, so elements[k] is the element of stage k. Only the encoder and the
  // muxer are chosen by the encoding.
  const std::vector<const char*> factories = {
      "filesrc", "decodebin",    "videoconvert",           "capsfilter",           "queue",
      "queue",   "videoconvert", encoding.encoder.c_str(), encoding.muxer.c_str(), "filesink"};
  std::vector<GstElementPtr> elements;
  // The loop stops at the first element that cannot be made, so error names that factory.
  for (const char* factory : factories) {
    elements.push_back(MakeElement(factory));
    if (!elements.back() || !pipeline_) {
      error = std::string("the GStreamer element ") + factory + " is not installed";
      return false;
    }
    gst_bin_add(GstCast<GstBin>(pipeline_.get()), elements.back().get());
  }
  g_object_set(elements[kSource].get(), "location", input.c_str(), nullptr);
  g_object_set(elements[kSink].get(), "location", output.c_str(), nullptr);
  // Frames are drawn into as they were decoded; the conversions pass them through untouched
  // unless the decoder or the encoder needs another layout.
  g_object_set(elements[kFormats].get(), "caps", DrawableVideoCaps().get(), nullptr);
  ApplySettings(elements[kEncoder].get(), encoding);
  // Up to a second of frames either side of the drawing (the queues' own time limit) within
  // 64 MB, rather than the seven 720p frames their 10 MB hold: decoding and encoding come
  // in bursts, and a short queue leaves one of them waiting.
  for (Stage queue : {kToDrawing, kToEncoder})
    g_object_set(elements[queue].get(), "max-size-bytes", kQueueBytes, nullptr);
  // decodebin is linked only to its source, because its output pads appear only once the file's
  // streams are found. Everything from the input conversion to the sink is linked as one chain. A
  // failure in either link is reported as the encoder not feeding the muxer.
  if (!gst_element_link(elements[kSource].get(), elements[kDecoder].get()) ||
      !gst_element_link_many(elements[kConvertIn].get(), elements[kFormats].get(),
                             elements[kToDrawing].get(), elements[kToEncoder].get(),
                             elements[kConvertOut].get(), elements[kEncoder].get(),
                             elements[kMuxer].get(), elements[kSink].get(), nullptr)) {
    error = "the encoder " + encoding.encoder + " cannot feed the muxer " + encoding.muxer;
    return false;
  }
  // Probing the first queue's output means painting runs on that queue's streaming thread, between
  // the two queues.
  const GstPadPtr tapped(gst_element_get_static_pad(elements[kToDrawing].get(), "src"));
  tap_.Attach(tapped.get());
  DecodeFirstVideoStreamInto(elements[kDecoder].get(), elements[kConvertIn].get());
  bus_.reset(gst_element_get_bus(pipeline_.get()));
  return true;
}

RenderProgress RenderPipeline::Progress() const {
  RenderProgress progress;
  progress.frames = counters_.frames.load(std::memory_order_relaxed);
  progress.position = counters_.position.load(std::memory_order_relaxed);
  gint64 duration = 0;
  // A failed query, or a duration of 0 or less, leaves duration at 0, which RenderProgress takes
  // to mean unknown.
  if (gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration) && duration > 0) {
    progress.duration = NanosecondsToReferenceTime(duration);
  }
  return progress;
}

bool RenderPipeline::Run(const ProgressReport& report, std::string& error) {
  error.clear();
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
  // The filtered pop drops every other bus message, so only an error or end-of-stream ends the
  // wait.
  const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS);
  bool finished = false;
  while (!finished) {
    const GstMessagePtr message(gst_bus_timed_pop_filtered(bus_.get(), kReportInterval, wanted));
    // A timeout with no message is the moment to report. A false answer leaves the loop with error
    // set, so the render returns false.
    if (!message) {
      if (report(Progress())) continue;
      error = "stopped before the end";
      break;
    }
    // Either message ends the loop. End-of-stream leaves error empty, so Run goes on to succeed.
    finished = true;
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR)
      error = BusErrorText(message.get(), "the pipeline failed");
  }
  // Read before the state change, while the pipeline still answers the duration query.
  const RenderProgress last = Progress();
  gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  if (!error.empty()) return false;
  // The final report's answer is ignored, because the render has already finished.
  report(last);
  return true;
}

}  // namespace ostrel
