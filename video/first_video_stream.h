#pragma once

#include <gst/gst.h>

namespace ostrel {

// Has `decodebin` decode the first video stream of its input into the sink pad of `into`:
// sound is left undecoded, further streams unlinked, and when the decoder has exposed all it
// found without a video among them an error goes to the bus ("the file holds no video
// stream"). For pipelines that take pictures from a file as fast as it decodes.
void DecodeFirstVideoStreamInto(GstElement* decodebin, GstElement* into);

}  // namespace ostrel
