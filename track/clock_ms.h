#pragma once

#include <cstdint>

namespace ostrel {

// Milliseconds on the recording clock that video and tracking data share.
using ClockMs = std::int32_t;

}  // namespace ostrel
