/*
 * Number helpers for drawing plots: a linear scale from values to pixels, a choice of round tick
 * values for an axis, and text labels for clock shifts and video positions.
 */
#include "app/plot_scale.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

int PlotScale::PixelOf(double value) const {
  // A span of zero width has no slope, so every value lands on the middle pixel.
  if (to == from) return first + (last - first) / 2;
  const double pixel = first + (value - from) * (last - first) / (to - from);
  // Far outside the plot the painter clips anyway; the bound only keeps the cast defined.
  constexpr double kFarOutside = 1e7;
  return static_cast<int>(std::lround(std::clamp(pixel, -kFarOutside, kFarOutside)));
}

std::vector<double> RoundTicks(double from, double to, int most) {
  std::vector<double> ticks;
  if (!(to > from) || most <= 0) return ticks;
  const double least = (to - from) / most;
  // From 0 to 37 with at most 5 intervals, least is 7.4 and power 1; none of 1, 2 or 5 reaches
  // 7.4, so the step stays 10 and the ticks are 0, 10, 20 and 30.
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  double step = 10.0 * power;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= least) {
      step = factor * power;
      break;
    }
  }
  // A tick on an end of the span counts though the division leaves a rounding error.
  constexpr double kSlack = 1e-9;
  const auto firstTick = static_cast<std::int64_t>(std::ceil(from / step - kSlack));
  const auto lastTick = static_cast<std::int64_t>(std::floor(to / step + kSlack));
  for (std::int64_t k = firstTick; k <= lastTick; ++k)
    ticks.push_back(static_cast<double>(k) * step);
  return ticks;
}

QString SecondsLabel(std::int32_t ms) {
  // The sign of a negative shift comes from QString::number itself, so -10000 gives "-10 s" and
  // 2500 gives "+2.5 s".
  return (ms > 0 ? "+" : "") + QString::number(ms / 1000.0) + " s";
}

QString PositionLabel(std::int64_t ms) {
  // Negative positions show as "0:00"; 3723000 ms is 3723 s, which is an hour or more and so gives
  // "1:02:03".
  const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
  const auto twoDigits = [](std::int64_t value) {
    return QString("%1").arg(value, 2, 10, QChar('0'));
  };
  if (seconds < 3600) return QString::number(seconds / 60) + ":" + twoDigits(seconds % 60);
  return QString::number(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
         twoDigits(seconds % 60);
}

}  // namespace ostrel
