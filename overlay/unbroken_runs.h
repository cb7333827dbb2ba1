#pragma once

#include <cstdint>

#include "track/track_store.h"

namespace ostrel {

// Calls visit(last, first) for each run of samples without a break flag, from the latest run
// back to the earliest: a trajectory's whole path as the trails it is drawn with, each from
// its last sample back to its first. A sample with a break flag belongs to no run.
template <typename Visit>
void ForEachUnbrokenRun(const SampleArray& samples, Visit&& visit) {
  std::int32_t last = static_cast<std::int32_t>(samples.size()) - 1;
  const auto broken = [&](std::int32_t i) {
    return samples[static_cast<std::size_t>(i)].breakFlag != 0;
  };
  while (last >= 0) {
    if (broken(last)) {
      --last;
      continue;
    }
    std::int32_t first = last;
    while (first > 0 && !broken(first - 1)) --first;
    visit(last, first);
    last = first - 1;
  }
}

}  // namespace ostrel
