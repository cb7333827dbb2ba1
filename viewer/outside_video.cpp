/*
 * Decides whether a path handed in from outside the open dialog can be opened, and returns the
 * text to show the user when it cannot. RefuseOutsideVideo checks in turn that the path exists, is
 * not a folder and is a regular file, and stops at the first refusal. Only for a drop does it then
 * ask HasVideoExtension, which lowercases the path's extension and looks it up without its dot in
 * the fixed container list.
 */
#include "viewer/outside_video.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ostrel {
namespace {

constexpr std::array<std::string_view, 8> kVideoExtensions = {"avi",  "asf", "wmv", "mpg",
                                                              "mpeg", "mov", "mp4", "mkv"};

std::string Lowered(std::string text) {
  // Each byte goes through unsigned char so that std::tolower never sees a negative value for
  // bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool HasVideoExtension(const std::string& name) {
  const std::string extension = Lowered(std::filesystem::path(name).extension().string());
  // A name without an extension gives "" and one ending in a dot gives "."; both are refused here,
  // before the dot is cut off.
  if (extension.size() < 2) return false;
  const std::string_view bare = std::string_view(extension).substr(1);
  return std::find(kVideoExtensions.begin(), kVideoExtensions.end(), bare) !=
         kVideoExtensions.end();
}

std::optional<std::string> RefuseOutsideVideo(const std::string& path, OutsideVideoSource source) {
  std::error_code error;
  // The error_code overload does not throw; a status that cannot be read has no file type, so
  // exists() is false and the path is reported as missing.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "The file " + path + " does not exist.";
  if (std::filesystem::is_directory(status)) {
    return path + " is a folder. Open a video file.";
  }
  if (!std::filesystem::is_regular_file(status)) return path + " is not a file.";
  if (source == OutsideVideoSource::Drop && !HasVideoExtension(path)) {
    return path +
           " is not a video the viewer opens. Drop an .avi, .asf, .wmv, .mpg, .mpeg, .mov, "
           ".mp4 or .mkv file.";
  }
  return std::nullopt;
}

}  // namespace ostrel
