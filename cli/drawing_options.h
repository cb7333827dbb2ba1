#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <optional>
#include <string>

#include "overlay/overlay_options.h"

namespace ostrel::cli {

// The options that choose what the tracking data's drawing shows and how, shared by the
// commands that draw it; left out, the drawing is the viewer's usual one.
struct DrawingOptions {
  QCommandLineOption colourBy{"colour-by",
                              "kind (default): trajectories in the pens of their kind.\n"
                              "id: each trajectory in a colour of its own, the same for an id "
                              "in every frame.",
                              "HOW"};
  QCommandLineOption lineWidth{
      "line-width",
      "1 (default), 2 or 4: trails and boxes, and the points' discs, that many "
      "times their usual size.",
      "N"};
  QCommandLineOption trailLength{
      "trail-length",
      "How many samples a trail joins, the current one included: a whole number, 1 or more "
      "(default 51), or whole for the trajectory's every sample up to the current one.",
      "N"};
  QCommandLineOption noPoints{"no-points", "Leaves the points out."};
  QCommandLineOption noTrails{"no-trails", "Leaves the trails out."};
  QCommandLineOption noBoxes{"no-boxes", "Leaves the boxes out."};
  QCommandLineOption ids{"ids", "Labels each box with its trajectory's id."};

  QList<QCommandLineOption> all() const {
    return {colourBy, lineWidth, trailLength, noPoints, noTrails, noBoxes, ids};
  }
};

// The drawing the options choose, or nothing with `problem` saying what is wrong.
std::optional<OverlayOptions> ReadDrawingOptions(const QCommandLineParser& parser,
                                                 const DrawingOptions& options,
                                                 std::string& problem);

}  // namespace ostrel::cli
