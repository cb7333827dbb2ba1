/*
 * Turns the drawing options of a parsed command line into OverlayOptions. Each option that takes a
 * value is checked by its own reader against the words or numbers it accepts. The first bad value
 * stops the read and leaves its message in `problem`. Value options that are left out keep
 * OverlayOptions' defaults, while the four flags always set points, trails, boxes and ids.
 */
#include "cli/drawing_options.h"

#include <limits>

namespace ostrel::cli {
namespace {

// Returning nullopt lets a caller set the message and leave with a single `return Refuse(...)`.
std::nullopt_t Refuse(std::string& problem, const char* text) {
  problem = text;
  return std::nullopt;
}

std::optional<OverlayColouring> ReadColouring(const QString& name) {
  if (name == "kind") return OverlayColouring::ByKind;
  if (name == "id") return OverlayColouring::ById;
  return std::nullopt;
}

// Only the exact strings are accepted, so "3", "02" and " 2" are all refused.
std::optional<std::int32_t> ReadLineScale(const QString& text) {
  if (text == "1") return 1;
  if (text == "2") return 2;
  if (text == "4") return 4;
  return std::nullopt;
}

// The trail reach of a trail length: one sample fewer than the length.
std::optional<std::int32_t> ReadTrailReach(const QString& text) {
  if (text == "whole") return kWholeTrail;
  bool ok = false;
  const qlonglong samples = text.toLongLong(&ok);
  // The range is checked before narrowing. "51" gives a reach of 50, and "1" gives 0, the current
  // sample alone; "0", negatives and non-numbers are refused.
  if (!ok || samples < 1 || samples > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(samples - 1);
}

}  // namespace

std::optional<OverlayOptions> ReadDrawingOptions(const QCommandLineParser& parser,
                                                 const DrawingOptions& options,
                                                 std::string& problem) {
  OverlayOptions drawing;
  if (parser.isSet(options.colourBy)) {
    const auto colouring = ReadColouring(parser.value(options.colourBy));
    if (!colouring) return Refuse(problem, "--colour-by takes kind or id.");
    drawing.colouring = *colouring;
  }
  if (parser.isSet(options.lineWidth)) {
    const auto scale = ReadLineScale(parser.value(options.lineWidth));
    if (!scale) return Refuse(problem, "--line-width takes 1, 2 or 4.");
    drawing.lineScale = *scale;
  }
  if (parser.isSet(options.trailLength)) {
    const auto reach = ReadTrailReach(parser.value(options.trailLength));
    if (!reach)
      return Refuse(problem,
                    "--trail-length takes a whole number of samples, 1 or more, or whole.");
    drawing.trailReach = *reach;
  }
  // Each flag turns off a part that is otherwise drawn, except --ids, which turns labels on.
  drawing.points = !parser.isSet(options.noPoints);
  drawing.trails = !parser.isSet(options.noTrails);
  drawing.boxes = !parser.isSet(options.noBoxes);
  drawing.ids = parser.isSet(options.ids);
  return drawing;
}

}  // namespace ostrel::cli
