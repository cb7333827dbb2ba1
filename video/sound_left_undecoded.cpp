#include "video/sound_left_undecoded.h"

#include <cstring>

namespace ostrel {
namespace {

// decodebin asks before it plugs an element for each stream it finds: sound goes no further.
// The signal's handlers run in turn and the last one's answer stands, so this answer holds
// whatever an element that made the decoder answered before it.
gboolean ContinueUnlessSound(GstElement* /*decoder*/, GstPad* /*pad*/, GstCaps* caps,
                             gpointer /*unused*/) {
  if (!caps || gst_caps_get_size(caps) == 0) return TRUE;
  const gchar* name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
  return !g_str_has_prefix(name, "audio/");
}

bool IsDecodebin(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  return factory && std::strcmp(GST_OBJECT_NAME(factory), "decodebin") == 0;
}

void OnElementAdded(GstBin* /*bin*/, GstBin* /*parent*/, GstElement* element, gpointer /*unused*/) {
  if (IsDecodebin(element)) LeaveSoundUndecoded(element);
}

}  // namespace

void LeaveSoundUndecoded(GstElement* decodebin) {
  g_signal_connect(decodebin, "autoplug-continue", G_CALLBACK(&ContinueUnlessSound), nullptr);
}

void LeaveSoundUndecodedWithin(GstElement* bin) {
  g_signal_connect(bin, "deep-element-added", G_CALLBACK(&OnElementAdded), nullptr);
}

}  // namespace ostrel
