/*
 * Describes a mapped GStreamer video frame as a YuvPicture that points at the frame's own planes,
 * and builds caps that limit a stream to the formats such a picture can describe. PictureOfFrame
 * refuses any format outside the shared list. DrawableVideoCaps is built from that same list, so
 * frames that have passed those caps are accepted.
 */
#include "video/yuv_frame_picture.h"

#include <algorithm>
#include <array>

namespace ostrel {
namespace {

// 8-bit Y'CbCr layouts: fully planar, or with interleaved chroma in NV12 and NV21.
constexpr std::array kDrawableFormats = {GST_VIDEO_FORMAT_I420, GST_VIDEO_FORMAT_YV12,
                                         GST_VIDEO_FORMAT_NV12, GST_VIDEO_FORMAT_NV21,
                                         GST_VIDEO_FORMAT_Y42B, GST_VIDEO_FORMAT_Y444};

bool IsDrawable(GstVideoFormat format) {
  return std::find(kDrawableFormats.begin(), kDrawableFormats.end(), format) !=
         kDrawableFormats.end();
}

// In NV12 and NV21, U and V share one plane. The component offset picks the byte within each pair
// and the pixel stride of 2 steps over the other; for NV12, U sits at offset 0 and V at offset 1.
YuvPlane Plane(const GstVideoFrame& frame, int component) {
  const GstVideoFormatInfo* format = frame.info.finfo;
  auto* plane =
      static_cast<std::uint8_t*>(frame.data[GST_VIDEO_FORMAT_INFO_PLANE(format, component)]);
  return {plane + GST_VIDEO_FORMAT_INFO_POFFSET(format, component),
          GST_VIDEO_FRAME_COMP_STRIDE(&frame, component),
          GST_VIDEO_FRAME_COMP_PSTRIDE(&frame, component)};
}

// The frame's colorimetry as the viewer's conversion to R'G'B' reads it; an unknown matrix
// is taken as BT.601's.
YuvCoding CodingOf(const GstVideoInfo& info) {
  YuvCoding coding;
  gdouble kr = 0;
  gdouble kb = 0;
  if (gst_video_color_matrix_get_Kr_Kb(info.colorimetry.matrix, &kr, &kb)) {
    coding.kr = kr;
    coding.kb = kb;
  }
  std::array<gint, GST_VIDEO_MAX_COMPONENTS> offset{};
  std::array<gint, GST_VIDEO_MAX_COMPONENTS> scale{};
  // For 8-bit full range, the luma offset is 0 and the chroma offset 128, both with an excursion
  // of 255. For limited range, luma is 16 with 219 and chroma is 128 with 224.
  gst_video_color_range_offsets(info.colorimetry.range, info.finfo, offset.data(), scale.data());
  coding.lumaOffset = offset[GST_VIDEO_COMP_Y];
  coding.lumaExcursion = scale[GST_VIDEO_COMP_Y];
  // U's values serve for both chroma components, which share them.
  coding.chromaOffset = offset[GST_VIDEO_COMP_U];
  coding.chromaExcursion = scale[GST_VIDEO_COMP_U];
  return coding;
}

}  // namespace

GstCapsPtr DrawableVideoCaps() {
  GstCapsPtr caps(gst_caps_new_empty_simple("video/x-raw"));
  GValue formats = G_VALUE_INIT;
  g_value_init(&formats, GST_TYPE_LIST);
  for (const GstVideoFormat format : kDrawableFormats) {
    GValue name = G_VALUE_INIT;
    g_value_init(&name, G_TYPE_STRING);
    g_value_set_static_string(&name, gst_video_format_to_string(format));
    // The list takes each name value over, so only the list needs unsetting once
    // gst_caps_set_value has copied it.
    gst_value_list_append_and_take_value(&formats, &name);
  }
  gst_caps_set_value(caps.get(), "format", &formats);
  g_value_unset(&formats);
  return caps;
}

std::optional<YuvPicture> PictureOfFrame(const GstVideoFrame& frame) {
  const GstVideoFormatInfo* format = frame.info.finfo;
  if (!IsDrawable(GST_VIDEO_FORMAT_INFO_FORMAT(format))) return std::nullopt;
  YuvPicture picture;
  picture.width = GST_VIDEO_INFO_WIDTH(&frame.info);
  picture.height = GST_VIDEO_INFO_HEIGHT(&frame.info);
  picture.y = Plane(frame, GST_VIDEO_COMP_Y);
  picture.u = Plane(frame, GST_VIDEO_COMP_U);
  picture.v = Plane(frame, GST_VIDEO_COMP_V);
  // The shifts are log2 of the chroma subsampling: I420, YV12, NV12 and NV21 have 1 and 1, Y42B
  // has 1 and 0, and Y444 has 0 and 0.
  picture.chromaShiftX = GST_VIDEO_FORMAT_INFO_W_SUB(format, GST_VIDEO_COMP_U);
  picture.chromaShiftY = GST_VIDEO_FORMAT_INFO_H_SUB(format, GST_VIDEO_COMP_U);
  picture.coding = CodingOf(frame.info);
  return picture;
}

}  // namespace ostrel
