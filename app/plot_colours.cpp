#include "app/plot_colours.h"

#include <algorithm>
#include <cmath>

namespace ostrel {
namespace {

// `share` of the way from `from` to `to`.
QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

double Luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

PlotColours PlotColoursFor(const QPalette& palette) {
  PlotColours colours;
  colours.back = palette.color(QPalette::Active, QPalette::Base);
  colours.ink = palette.color(QPalette::Active, QPalette::Text);
  colours.frame = Mix(colours.back, colours.ink, 0.35);
  colours.faint = Mix(colours.back, colours.ink, 0.45);
  // One orange does not stand out on white and on near black both: a deep one on a light
  // ground, a bright one on a dark ground.
  const bool lightGround = Luminance(colours.back) >= Luminance(colours.ink);
  colours.accent = lightGround ? QColor(196, 92, 0) : QColor(255, 168, 64);
  colours.lobe = Mix(colours.back, colours.accent, 0.2);
  return colours;
}

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace ostrel
