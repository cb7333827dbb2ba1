#pragma once

#include <gst/gst.h>

namespace ostrel {

// For graphs that take pictures alone. A decoder that decodes the sound hands raw audio on,
// and playbin then tries the machine's audio outputs one after another to take it, each
// complaining on the error stream where there is no sound device, even when no sound is to
// be played. Left as the file holds it, the sound never reaches that point.

// Has `decodebin` expose its sound streams undecoded.
void LeaveSoundUndecoded(GstElement* decodebin);
// The same for every decodebin that `bin` (a playbin, say) makes within it from now on.
void LeaveSoundUndecodedWithin(GstElement* bin);

}  // namespace ostrel
