/*
 * Checks the demo data generator in three ways. Tracker points must land on their objects in the
 * rendered pictures. The folder the program writes must load fully, with its clocks in step. Its
 * command line must refuse bad input without writing anything. The picture tests work in memory
 * through DemoScene and DemoPoints, while the others run the program at MAKE_DEMO_DATA_PATH.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "clock/time_log.h"
#include "tests/cli/program_run.h"
#include "tests/support/recording_messages.h"
#include "tests/support/temp_folder.h"
#include "tools/demo/demo_tracks.h"
#include "track/frame_lookup.h"
#include "track/track_data.h"

namespace ostrel {
namespace {

using demo::DemoScene;

// The pixel under a tracker point in the rendered picture.
const std::uint8_t* PixelUnder(const std::vector<std::uint8_t>& rgb, const demo::SceneSize& size,
                               const TrackPoint& point) {
  // x scales across the width, and y is flipped with 1 - y because image rows run downward. For
  // example, (0.5, 0.25) on 320x240 gives pixel (160, 180).
  const auto x = static_cast<std::size_t>(point.x * size.width);
  const auto y = static_cast<std::size_t>((1.0 - point.y) * size.height);
  // Indexes the buffer as packed RGB rows of three bytes per pixel.
  return &rgb[(y * static_cast<std::size_t>(size.width) + x) * 3];
}

TEST(DemoData, EveryObjectCentreLiesOnItsObjectInThePicture) {
  const DemoScene scene({320, 240, 30, 300});
  const auto records = demo::DemoPoints(scene);
  ASSERT_EQ(records.size(), 300u);
  std::vector<std::uint8_t> rgb;
  for (const int frame : {0, 1, 77, 150, 299}) {
    SCOPED_TRACE(frame);
    scene.Render(frame, rgb);
    const auto objects = scene.ObjectsAt(frame);
    const auto& points = records[static_cast<std::size_t>(frame)].points;
    // Each object owns three consecutive points, and points[3*i] is the one compared with the
    // object's colour.
    ASSERT_EQ(points.size(), 3 * objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const std::uint8_t* pixel = PixelUnder(rgb, scene.size(), points[3 * i]);
      EXPECT_EQ(pixel[0], objects[i].red);
      EXPECT_EQ(pixel[1], objects[i].green);
      EXPECT_EQ(pixel[2], objects[i].blue);
    }
  }
}

TEST(DemoData, TheGeneratedFolderLoadsCompletelyAndInStep) {
  testing::TempFolder folder;
  const std::string command = std::string(MAKE_DEMO_DATA_PATH) + " '" + folder.path().string() +
                              "' --seconds 2 > /dev/null";
  // The single quotes keep a folder path with spaces as one shell argument.
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string video = folder.File("demo01.avi");
  ASSERT_TRUE(std::filesystem::file_size(video) > 0);

  testing::RecordingMessages messages;
  ClockOffset offset;
  // The time log must put the video's start at the demo's fixed start time.
  ASSERT_TRUE(ReadTimeLog(offset, video, messages));
  EXPECT_EQ(offset.startMs, demo::kDemoStartMs);

  TrackStore store;
  TrackDataReport report;
  ASSERT_TRUE(LoadTrackData(store, video, messages, {}, &report));
  EXPECT_TRUE(messages.shown.empty());
  // With --seconds 2, 60 point frames means 30 per second; the frame-30 check at one second relies
  // on the same rate.
  EXPECT_EQ(store.pointFrameCount(), 60);
  EXPECT_EQ(report.trajectories.samplesStored, 60u + 3u * 59u);
  EXPECT_EQ(report.trajectories.malformedSampleLines + report.trajectories.samplesOutOfRange, 0u);
  std::array<int, 3> kinds{};
  for (const Trajectory& trajectory : store.trajectories)
    ++kinds[static_cast<std::size_t>(trajectory.header.kind)];
  EXPECT_EQ(kinds, (std::array<int, 3>{1, 2, 1}));

  // One second into the video, the frame shown is frame 30 with every object tracked.
  FindFrameForTime(store, offset.startMs + 1000);
  EXPECT_EQ(store.CurrentSlot, 30);
  EXPECT_EQ(store.frameTrajectoryIndex[30].count, 4);
}

// Asking for help prints the usage and makes nothing; a command line that is not understood
// is refused with the usage (status 2) before anything is written.
// The busy scenes of the load tests: every further detection of an object lies on it too.
// Checked on the object drawn last (where objects cross, one covers another), in a frame
// where it lies wholly inside the picture.
TEST(DemoData, FurtherPointsPerObjectLieOnTheirObject) {
  const DemoScene scene({320, 240, 30, 30, 6});
  constexpr int kPerObject = 10;
  const auto records = demo::DemoPoints(scene, kPerObject);
  const auto inside = [&scene](const demo::ObjectState& o) {
    return o.x - o.radius >= 0 && o.y - o.radius >= 0 && o.x + o.radius < scene.size().width &&
           o.y + o.radius < scene.size().height;
  };
  // Finds the first frame where the last-drawn object lies wholly in the picture, so every point
  // on it samples that object's colour rather than the background or an edge.
  int frame = 0;
  while (frame < scene.size().frames && !inside(scene.ObjectsAt(frame).back())) ++frame;
  // Fails outright if no frame qualifies, instead of reading past the scene.
  ASSERT_LT(frame, scene.size().frames);
  std::vector<std::uint8_t> rgb;
  scene.Render(frame, rgb);
  const auto objects = scene.ObjectsAt(frame);
  const auto& points = records[static_cast<std::size_t>(frame)].points;
  // Object i owns points kPerObject*i to kPerObject*i+9.
  ASSERT_EQ(points.size(), kPerObject * objects.size());
  const std::size_t last = objects.size() - 1;
  // k starts at 3, checking only the points beyond the object's first three.
  for (int k = 3; k < kPerObject; ++k) {
    SCOPED_TRACE(k);
    const std::uint8_t* pixel = PixelUnder(rgb, scene.size(), points[kPerObject * last + k]);
    EXPECT_EQ(pixel[0], objects[last].red);
    EXPECT_EQ(pixel[1], objects[last].green);
    EXPECT_EQ(pixel[2], objects[last].blue);
  }
}

TEST(DemoDataProgram, HelpAndUnknownOptionsMakeNoFolder) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  // Each case gives the arguments, the expected status and a phrase stderr must contain; an empty
  // phrase matches any stderr.
  const Case cases[] = {
      {"--help", 0, ""},
      {"-h", 0, ""},
      {"out --help", 0, ""},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"out --bogus", 2, "unknown option '--bogus'"},
      {"out --seconds", 2, "--seconds needs a value"},
      {"out --seconds 2x", 2, "--seconds: not a whole number"},
      {"out other", 2, "more than one FOLDER"},
      {"out --points-per-object 2", 2, "--points-per-object: 3 to 100"},
      {"", 2, "no folder given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const testing::TempFolder folder;
    const testing::ProgramRun run = testing::RunCommandLine(
        std::string(MAKE_DEMO_DATA_PATH) + " " + c.arguments, folder.path());
    EXPECT_EQ(run.status, c.status);
    // Help prints the usage to stdout with status 0, while refusals print it to stderr.
    const std::string& usage = c.status == 0 ? run.out : run.err;
    EXPECT_THAT(usage, ::testing::HasSubstr("usage: make_demo_data FOLDER"));
    EXPECT_THAT(usage, ::testing::HasSubstr("--containers"));
    EXPECT_THAT(run.err, ::testing::HasSubstr(c.says));
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    }
    // Every case, help included, must leave the folder empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

}  // namespace
}  // namespace ostrel
