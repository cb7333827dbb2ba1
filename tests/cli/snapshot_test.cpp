// ostrel-cli snapshot on a generated demo folder: the frame at a position, plain and with the
// tracking data drawn where the data puts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "overlay/bitmap_headers.h"
#include "tests/cli/demo_bitmap.h"
#include "tests/cli/program_run.h"
#include "tests/support/demo_folder.h"
#include "tests/support/file_content.h"
#include "tests/support/temp_folder.h"
#include "tools/demo/demo_tracks.h"

namespace ostrel {
namespace {

using testing::FileContent;
using testing::PixelAt;

namespace fs = std::filesystem;

int RunCli(const std::string& arguments) {
  const std::string command = std::string(OSTREL_CLI_PATH) + " " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SnapshotTest : public ::testing::Test {
 protected:
  // The demo videos carry sound, as a camera's may: a snapshot must neither need nor open an
  // audio output for it.
  static void SetUpTestSuite() {
    demoFolder_ = testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH, "--seconds 2 --sound");
    ASSERT_NE(demoFolder_, nullptr);
  }
  static void TearDownTestSuite() { demoFolder_.reset(); }

  std::string Snapshot(const std::string& extra) const {
    return "snapshot '" + demoFolder_->File("demo01.avi") + "' --output-dir '" +
           output.path().string() + "' " + extra;
  }

  static std::unique_ptr<testing::TempFolder> demoFolder_;
  testing::TempFolder output;
};

std::unique_ptr<testing::TempFolder> SnapshotTest::demoFolder_;

TEST_F(SnapshotTest, WritesThePlainAndTheAnnotatedFrame) {
  ASSERT_EQ(RunCli(Snapshot("--position 1000")), 0);
  const std::vector<std::uint8_t> plain = FileContent(output.path() / "1.bmp");
  const std::vector<std::uint8_t> annotated = FileContent(output.path() / "2.bmp");
  const std::size_t imageBytes = 640u * 3u * 480u;
  ASSERT_EQ(plain.size(), 54 + imageBytes);
  ASSERT_EQ(annotated.size(), 54 + imageBytes);
  EXPECT_EQ(plain[0], 'B');
  EXPECT_EQ(plain[1], 'M');

  // One second in is frame 30. The detections on each object's rim are white discs in the
  // annotated file only; its centre lies on the trail, drawn over the disc in a trajectory pen.
  const demo::DemoScene scene({640, 480, 30, 60});
  const auto points = demo::DemoPoints(scene)[30].points;
  const std::vector<std::array<std::uint8_t, 3>> pens = {
      {0, 0, 255}, {128, 128, 255}, {0, 128, 255}, {255, 0, 128}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int x = static_cast<int>(points[i].x * 640 + 0.5);
    const int y = static_cast<int>((1 - points[i].y) * 480 + 0.5);
    SCOPED_TRACE(::testing::Message() << "point " << i << " at " << x << "," << y);
    const bool centre = i % 3 == 0;
    if (centre) {
      EXPECT_THAT(pens, ::testing::Contains(PixelAt(annotated, x, y)));
    } else {
      EXPECT_EQ(PixelAt(annotated, x, y), (std::array<std::uint8_t, 3>{255, 255, 255}));
    }
    EXPECT_NE(PixelAt(plain, x, y), PixelAt(annotated, x, y));
  }
}

TEST_F(SnapshotTest, NeverOverwritesAndGivesTheSameBytesForTheSameFrame) {
  ASSERT_EQ(RunCli(Snapshot("--position 500")), 0);
  ASSERT_EQ(RunCli(Snapshot("--position 500")), 0);
  EXPECT_EQ(FileContent(output.path() / "2.bmp"), FileContent(output.path() / "3.bmp"));
  EXPECT_FALSE(fs::exists(output.path() / "4.bmp"));
}

TEST_F(SnapshotTest, AnOffsetMovesTheTrackingDataNotThePicture) {
  ASSERT_EQ(RunCli(Snapshot("--position 1000")), 0);
  ASSERT_EQ(RunCli(Snapshot("--position 1000 --offset 500")), 0);
  EXPECT_EQ(FileContent(output.path() / "1.bmp").size(), 54u + 640u * 3u * 480u);
  EXPECT_NE(FileContent(output.path() / "2.bmp"), FileContent(output.path() / "3.bmp"));
}

TEST_F(SnapshotTest, ReportsWhatItCannotDo) {
  EXPECT_EQ(RunCli("snapshot '" + demoFolder_->File("demo01.avi") + "'"), 2);  // no position
  EXPECT_EQ(RunCli(Snapshot("--position -1")), 2);
  EXPECT_EQ(RunCli("snapshot '" + output.File("missing.avi") + "' --position 0"), 1);
  const fs::path text = output.path() / "clip01.avi";
  std::ofstream(text) << "not a video";
  std::ofstream(output.path() / "clip.log") << "clip01 0:0:0:0\n";
  EXPECT_EQ(RunCli("snapshot '" + text.string() + "' --position 0"), 1);
  EXPECT_FALSE(fs::exists(output.path() / "1.bmp"));
}

// A snapshot writes pictures only: no audio output is opened for the video's sound, so a
// machine without one (as this test's may be) hears no complaint from the sound system,
// and a successful run says nothing on its error stream.
TEST_F(SnapshotTest, OpensNoAudioOutputAndSaysNothingOnSuccess) {
  const testing::ProgramRun run =
      testing::RunCommandLine(std::string(OSTREL_CLI_PATH) + " " + Snapshot("--position 1000"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, ::testing::HasSubstr("1.bmp"));
}

TEST_F(SnapshotTest, MakesAMissingOutputFolderOrSaysWhyItCannot) {
  const fs::path deeper = output.path() / "new" / "deeper";
  const testing::ProgramRun made = testing::RunCommandLine(
      std::string(OSTREL_CLI_PATH) + " snapshot '" + demoFolder_->File("demo01.avi") +
      "' --position 500 --output-dir '" + deeper.string() + "'");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::is_regular_file(deeper / "1.bmp"));
  EXPECT_TRUE(fs::is_regular_file(deeper / "2.bmp"));

  std::ofstream(output.path() / "plain") << "a file, not a folder";
  for (const fs::path& blocked : {output.path() / "plain", output.path() / "plain" / "sub"}) {
    SCOPED_TRACE(blocked.string());
    const testing::ProgramRun refused = testing::RunCommandLine(
        std::string(OSTREL_CLI_PATH) + " snapshot '" + demoFolder_->File("demo01.avi") +
        "' --position 500 --output-dir '" + blocked.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err,
                ::testing::StartsWith("ostrel-cli snapshot: cannot create the folder " +
                                      blocked.string() + ": "));
  }
}

}  // namespace
}  // namespace ostrel
