/*
 * Declares the parsed render request and the option definitions it is read from. RenderOptions
 * supplies the QCommandLineOptions that RunRender registers and ReadRenderRequest reads back into
 * a RenderRequest.
 */
#pragma once

#include <QCommandLineParser>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/drawing_options.h"
#include "overlay/overlay_options.h"
#include "overlay/overlay_style.h"
#include "video/render_encoding.h"
#include "video/render_range.h"

namespace ostrel::cli {

// What "ostrel-cli render" is asked to do.
struct RenderRequest {
  std::string video;
  std::string output;
  // Chosen from the output's extension; ReadRenderRequest refuses an output whose extension has no
  // encoding.
  RenderEncoding encoding;
  RenderRange range;
  // Added, with wrapping, to the start time read from the camera log.
  std::int32_t offsetMs = 0;
  OverlayStyle style = OverlayStyle::Live;
  // Filled from the drawing options held in RenderOptions.
  OverlayOptions drawing;
};

struct RenderOptions {
  // {EXTENSIONS} is a placeholder that the RenderOptions constructor replaces with the known
  // output extensions.
  QCommandLineOption output{{"o", "output"},
                            "The file to write; its extension chooses the container: "
                            "{EXTENSIONS}. An existing file is replaced.",
                            "FILE"};
  QCommandLineOption from{
      "from", "Playback position of the first frame written, in milliseconds (default 0).", "MS"};
  QCommandLineOption to{"to",
                        "Playback position where writing stops, in milliseconds; the frame at MS "
                        "is not written (default: the end).",
                        "MS"};
  QCommandLineOption offset{"offset",
                            "Milliseconds added to the video's start time from the camera log, "
                            "as the arrow keys add them in the viewer (default 0).",
                            "MS"};
  QCommandLineOption style{"style",
                           "live (default): as the viewer shows the video at its native size: "
                           "points inverting the picture, trails and boxes only while the "
                           "tracking frame lies within a second of the video's time.\n"
                           "snapshot: as an annotated capture: white discs, every trail and "
                           "box of the frame in the capture's pens.",
                           "STYLE"};
  // Its options reach the parser through drawing.all().
  DrawingOptions drawing;

  RenderOptions();
};

// The request the command line makes, or nothing with `problem` saying what is wrong.
std::optional<RenderRequest> ReadRenderRequest(const QCommandLineParser& parser,
                                               const RenderOptions& options, std::string& problem);

}  // namespace ostrel::cli
