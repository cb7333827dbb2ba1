#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// The caption of the messages that refuse a video handed in from outside the open dialog.
inline constexpr std::string_view kOutsideVideoCaption = "Open video";

// How a video reached the viewer without its open dialog.
enum class OutsideVideoSource {
  // Named on the command line: any existing file goes, as "All Files" lets the dialog choose
  // one; what cannot be played is reported by the Open itself.
  CommandLine,
  // Dropped on the window: only the containers the viewer plays, so that a stray drop of a
  // document does not end the video that plays.
  Drop,
};

// Whether `name` ends in one of the containers the viewer plays (avi, asf, wmv, mpg, mpeg, mov,
// mp4, mkv), in any letter case.
bool HasVideoExtension(const std::string& name);

// Why the file at `path` cannot be opened as handed in from `source`, as the text to show the
// user; nothing when it can.
std::optional<std::string> RefuseOutsideVideo(const std::string& path, OutsideVideoSource source);

}  // namespace ostrel
