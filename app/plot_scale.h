#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace ostrel {

// A linear map of the values `from` to `to` onto the pixels `first` to `last`, both ends
// included. Either may run backwards: a y axis grows upwards while its pixels count down.
// Values outside the span land outside the pixels.
struct PlotScale {
  double from = 0.0;
  double to = 1.0;
  int first = 0;
  int last = 0;

  int PixelOf(double value) const;
};

// The ticks of an axis from `from` to `to`: the multiples of one round step (1, 2 or 5 times
// a power of ten) that lie within it, the step the smallest giving no more than `most`
// intervals over the span. Nothing for an empty span.
std::vector<double> RoundTicks(double from, double to, int most);

// A shift of the clock in seconds, signed as the box's shifts in ms are: "-10 s", "0 s",
// "+2.5 s".
QString SecondsLabel(std::int32_t ms);
// A position in the video as a player shows it: "0:00", "1:20", "1:02:03".
QString PositionLabel(std::int64_t ms);

}  // namespace ostrel
