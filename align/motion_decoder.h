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

inline constexpr std::int32_t kMotionWidth = 160;

// Decodes the first video stream of `video` once, as fast as it can, scaled to `width`
// pixels wide in grey with the picture's shape kept:
//   filesrc ! decodebin ! videoconvert ! videoscale ! GRAY8 ! appsink
// Sound is never decoded into an output. False, with `error` set, when the file cannot be
// read or decoded or holds no video; a cancel is not an error.
bool DecodeSmallGrey(const std::string& video, std::int32_t width, SmallGreyVideo& sink,
                     std::string& error);

}  // namespace ostrel
