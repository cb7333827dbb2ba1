#include "align/motion_decoder.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "align/small_grey.h"
#include "video/bus_error_text.h"
#include "video/first_video_stream.h"
#include "video/gst_handles.h"

namespace ostrel {
namespace {

constexpr GstClockTime kPollInterval = 100 * GST_MSECOND;

// Stops the pipeline on every way out, before the handles let go of it.
struct StoppedOnExit {
  GstElement* pipeline;
  ~StoppedOnExit() { gst_element_set_state(pipeline, GST_STATE_NULL); }
};

class GreyPipeline {
 public:
  bool Build(const std::string& video, std::int32_t width, std::string& error);
  bool Run(SmallGreyVideo& sink, std::string& error);

 private:
  std::optional<ReferenceTime> HandOver(GstSample* sample, SmallGreyVideo& sink);
  std::optional<std::string> BusError();
  DecodeProgress Progress(ReferenceTime position) const;
  ReferenceTime FromFirstFrame(ReferenceTime streamTime);

  GstElementPtr pipeline_;
  GstBusPtr bus_;                  // looked at after every frame: taken once
  GstElement* appsink_ = nullptr;  // owned by the pipeline
  std::int32_t width_ = kMotionWidth;
  std::vector<std::uint8_t> small_;      // the last frame shrunk
  std::optional<ReferenceTime> origin_;  // the stream time of the first frame
};

// Playback counts positions from the file's first frame, whatever time stamp the container
// gave it (an MPEG programme stream's first frame is often stamped half a second in), and
// the tracking data must be placed where playback places it.
ReferenceTime GreyPipeline::FromFirstFrame(ReferenceTime streamTime) {
  if (!origin_) origin_ = streamTime;
  return std::max<ReferenceTime>(streamTime - *origin_, 0);
}

bool GreyPipeline::Build(const std::string& video, std::int32_t width, std::string& error) {
  width_ = width;
  pipeline_ = MakeElement("pipeline", "small-grey");
  if (pipeline_) bus_.reset(gst_element_get_bus(pipeline_.get()));
  // The decoder's own pictures are taken as they are whenever their first plane is the
  // brightness (the usual Y'CbCr layouts), so the conversion only ever works for the rare
  // file that decodes to something else; the shrinking is ours (ShrinkGrey). GStreamer's
  // own scaling and conversion of every full picture cost half as much again as decoding.
  const char* factories[] = {"filesrc", "decodebin", "videoconvert", "appsink"};
  std::vector<GstElement*> elements;
  for (const char* factory : factories) {
    GstElementPtr element = MakeElement(factory);
    if (!element || !pipeline_) {
      error = std::string("the GStreamer element ") + factory + " is not installed";
      return false;
    }
    gst_bin_add(GstCast<GstBin>(pipeline_.get()), element.get());
    elements.push_back(element.get());
  }
  GstElement* convert = elements[2];
  appsink_ = elements[3];
  g_object_set(elements[0], "location", video.c_str(), nullptr);
  const GstCapsPtr caps(gst_caps_from_string(
      "video/x-raw, format=(string){ I420, YV12, NV12, NV21, Y42B, Y444, Y41B, GRAY8 }"));
  // Frames are taken as fast as they are decoded, never at the pace of a clock.
  g_object_set(appsink_, "caps", caps.get(), "sync", FALSE, "max-buffers", 8u, nullptr);
  if (!gst_element_link(elements[0], elements[1]) || !gst_element_link(convert, appsink_)) {
    error = "the decoding pipeline could not be built";
    return false;
  }
  DecodeFirstVideoStreamInto(elements[1], convert);
  return true;
}

std::optional<ReferenceTime> GreyPipeline::HandOver(GstSample* sample, SmallGreyVideo& sink) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) return std::nullopt;
  if (sink.frameRate == 0.0 && GST_VIDEO_INFO_FPS_N(&info) > 0 && GST_VIDEO_INFO_FPS_D(&info) > 0)
    sink.frameRate = static_cast<double>(GST_VIDEO_INFO_FPS_N(&info)) / GST_VIDEO_INFO_FPS_D(&info);
  GstVideoFrame frame;
  if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) return std::nullopt;
  const GstSegment* segment = gst_sample_get_segment(sample);
  const GstClockTime pts = GST_BUFFER_PTS(buffer);
  const guint64 streamTime = segment && GST_CLOCK_TIME_IS_VALID(pts)
                                 ? gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts)
                                 : pts;
  const ReferenceTime position = FromFirstFrame(
      GST_CLOCK_TIME_IS_VALID(streamTime) ? NanosecondsToReferenceTime(streamTime) : 0);
  const std::int32_t width = GST_VIDEO_FRAME_COMP_WIDTH(&frame, 0);
  const std::int32_t height = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, 0);
  const std::int32_t stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
  const auto* luma = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
  const std::size_t bytes =
      height > 0 ? static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width)
                 : 0;
  const GreyPicture full{std::span<const std::uint8_t>(luma, bytes), width, height, stride};
  const GreyPicture small = ShrinkGrey(full, width_, small_);
  gst_video_frame_unmap(&frame);
  if (small.width == 0) return std::nullopt;
  sink.onFrame(position, small);
  return position;
}

std::optional<std::string> GreyPipeline::BusError() {
  const GstMessagePtr message(gst_bus_pop_filtered(bus_.get(), GST_MESSAGE_ERROR));
  if (!message) return std::nullopt;
  return BusErrorText(message.get(), "the video could not be decoded");
}

DecodeProgress GreyPipeline::Progress(ReferenceTime position) const {
  gint64 duration = 0;
  if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration) || duration < 0)
    duration = 0;
  return {position, NanosecondsToReferenceTime(duration)};
}

bool GreyPipeline::Run(SmallGreyVideo& sink, std::string& error) {
  const StoppedOnExit stopper{pipeline_.get()};
  if (gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    error = BusError().value_or("the video could not be played");
    return false;
  }
  auto* appsink = GstCast<GstAppSink>(appsink_);
  ReferenceTime position = 0;
  gint64 lastReport = -1;
  while (true) {
    const GstSamplePtr sample(gst_app_sink_try_pull_sample(appsink, kPollInterval));
    if (const auto failure = BusError()) {
      error = *failure;
      return false;
    }
    if (sample) {
      const std::optional<ReferenceTime> shown = HandOver(sample.get(), sink);
      if (!shown) {
        error = "a decoded frame could not be read";
        return false;
      }
      position = *shown;
    } else if (gst_app_sink_is_eos(appsink)) {
      return true;
    }
    const gint64 now = g_get_monotonic_time();
    if (lastReport < 0 || now - lastReport >= 100'000 || !sample) {
      lastReport = now;
      if (sink.keepGoing && !sink.keepGoing(Progress(position))) return true;
    }
  }
}

}  // namespace

bool DecodeSmallGrey(const std::string& video, std::int32_t width, SmallGreyVideo& sink,
                     std::string& error) {
  GreyPipeline pipeline;
  return pipeline.Build(video, width, error) && pipeline.Run(sink, error);
}

}  // namespace ostrel
