/*
 * Tests how the viewer judges a path that arrives from outside its file dialog, from the command
 * line or a drop. HasVideoExtension accepts eight container extensions in any letter case.
 * RefuseOutsideVideo returns no value when the path may be opened, and otherwise the message that
 * says why not; the answer depends on the source.
 */
#include "viewer/outside_video.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace ostrel {
namespace {

// Only the last extension counts, in any case: v.1.mkv passes, a.avi.txt and .avi.lpa do not. A
// bare avi, a trailing dot, an empty name and m4v are refused.
TEST(OutsideVideoTest, OnlyTheContainersTheViewerPlaysCountAsVideos) {
  for (const char* name : {"a.avi", "a.asf", "a.wmv", "a.mpg", "a.mpeg", "a.mov", "a.mp4", "a.mkv",
                           "CAM01.AVI", "/x/y.Mp4", "v.1.mkv"}) {
    EXPECT_TRUE(HasVideoExtension(name)) << name;
  }
  for (const char* name : {"a.txt", "a.avi.txt", "avi", "a.", "", ".avi.lpa", "a.m4v"}) {
    EXPECT_FALSE(HasVideoExtension(name)) << name;
  }
}

TEST(OutsideVideoTest, RefusalsSayWhyAndDependOnWhereTheVideoCameFrom) {
  testing::TempFolder folder;
  const std::string video = folder.File("cam.avi");
  const std::string notes = folder.File("notes.txt");
  // Each temporary stream writes one byte and closes, so both files exist before the checks.
  std::ofstream(video) << "x";
  std::ofstream(notes) << "x";
  const std::string missing = folder.File("gone.avi");
  const std::string dir = folder.path().string();
  const std::string notVideo = notes +
                               " is not a video the viewer opens. Drop an .avi, .asf, .wmv, "
                               ".mpg, .mpeg, .mov, .mp4 or .mkv file.";
  // An empty refusal means the path may be opened.
  const struct {
    std::string path;
    OutsideVideoSource source;
    std::optional<std::string> refusal;
  } cases[] = {
      {video, OutsideVideoSource::CommandLine, std::nullopt},
      {video, OutsideVideoSource::Drop, std::nullopt},
      // Named outright, any file goes, as the dialog's "All Files" would let it.
      {notes, OutsideVideoSource::CommandLine, std::nullopt},
      {notes, OutsideVideoSource::Drop, notVideo},
      {missing, OutsideVideoSource::CommandLine, "The file " + missing + " does not exist."},
      {missing, OutsideVideoSource::Drop, "The file " + missing + " does not exist."},
      {dir, OutsideVideoSource::CommandLine, dir + " is a folder. Open a video file."},
      {"/dev/null", OutsideVideoSource::CommandLine, "/dev/null is not a file."},
  };
  // A command-line path may be any existing regular file. A drop must also have a video extension.
  // A missing path is refused from either source, and a folder or a device is refused as not being
  // a file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RefuseOutsideVideo(c.path, c.source), c.refusal);
  }
}

}  // namespace
}  // namespace ostrel
