#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "align/motion_map.h"
#include "video/reference_time.h"

namespace ostrel {

// How far a decoding has got; the duration is 0 while unknown.
struct DecodeProgress {
  ReferenceTime position = 0;
  ReferenceTime duration = 0;
};

struct SmallGreyVideo {
  // Each decoded frame, in order, with the playback position it is shown at. The picture is
  // valid during the call only.
  std::function<void(ReferenceTime position, const GreyPicture& picture)> onFrame;
  // Asked a few times a second; false ends the decoding early (a cancel).
  std::function<bool(const DecodeProgress&)> keepGoing;
  // Frames per second of the stream when it says, else 0; set before the first frame.
  double frameRate = 0.0;
};

// About how wide the pictures compared are. At 160 a point's neighbourhood spans a quarter
// of an object of the demo and its votes blur: the peak of the scores stood out half as well.
inline constexpr std::int32_t kMotionWidth = 320;

// Decodes the first video stream of `video` once, as fast as it can, and hands out each
// frame's brightness shrunk by a whole factor to about `width` pixels wide (ShrinkGrey):
//   filesrc ! decodebin ! videoconvert (to a Y'CbCr layout, if not one already) ! appsink
// Sound is never decoded into an output. False, with `error` set, when the file cannot be
// read or decoded or holds no video; a cancel is not an error.
bool DecodeSmallGrey(const std::string& video, std::int32_t width, SmallGreyVideo& sink,
                     std::string& error);

}  // namespace ostrel
