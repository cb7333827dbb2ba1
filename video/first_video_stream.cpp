/*
 * Has a decodebin link only its first video pad to the sink pad of a given element, and post an
 * error when none came. Both callbacks share no state but whether that sink pad is linked, read
 * afresh on each call.
 */
#include "video/first_video_stream.h"

#include "video/gst_handles.h"
#include "video/sound_left_undecoded.h"

namespace ostrel {
namespace {

bool IsVideoPad(GstPad* pad) {
  GstCapsPtr caps(gst_pad_get_current_caps(pad));
  // Caps may not be negotiated yet when a pad appears, so the pad's possible caps are asked for
  // instead; only the first structure's media type is checked.
  if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
  if (!caps || gst_caps_get_size(caps.get()) == 0) return false;
  const gchar* name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
  return g_str_has_prefix(name, "video/");
}

void LinkFirstVideo(GstElement* /*decoder*/, GstPad* pad, gpointer into) {
  const GstPadPtr sink(gst_element_get_static_pad(static_cast<GstElement*>(into), "sink"));
  // A linked sink means an earlier video pad won, so later video streams stay unlinked.
  if (!gst_pad_is_linked(sink.get()) && IsVideoPad(pad)) gst_pad_link(pad, sink.get());
}

void RequireVideo(GstElement* decoder, gpointer into) {
  const GstPadPtr sink(gst_element_get_static_pad(static_cast<GstElement*>(into), "sink"));
  if (gst_pad_is_linked(sink.get())) return;
  GError* error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_WRONG_TYPE,
                                      "the file holds no video stream");
  gst_element_post_message(decoder, gst_message_new_error(GST_OBJECT(decoder), error, nullptr));
  g_error_free(error);
}

}  // namespace

void DecodeFirstVideoStreamInto(GstElement* decodebin, GstElement* into) {
  // No audio decoder runs for pictures alone.
  LeaveSoundUndecoded(decodebin);
  g_signal_connect(decodebin, "pad-added", G_CALLBACK(&LinkFirstVideo), into);
  g_signal_connect(decodebin, "no-more-pads", G_CALLBACK(&RequireVideo), into);
}

}  // namespace ostrel
