// ostrel-cli's picture commands on a demo of every container the demo writes, with sound as a
// camera's may have: a snapshot writes the frame the viewer shows at the position asked, and
// neither a snapshot nor a render makes anything for the sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/cli/demo_frame_match.h"
#include "tests/cli/program_run.h"
#include "tests/support/demo_folder.h"
#include "tests/support/file_content.h"
#include "tests/support/temp_folder.h"
#include "video/gst_handles.h"
#include "video/media_services.h"

namespace ostrel {
namespace {

constexpr int kSeconds = 6;
constexpr int kFps = 30;

const std::vector<std::string>& DemoVideos() {
  static const std::vector<std::string> videos = {"demo01.avi", "demo02.asf", "demo03.wmv",
                                                  "demo04.mpg", "demo05.mov"};
  return videos;
}

class ContainerPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demoFolder_ = testing::MakeDemoFolder(
        MAKE_DEMO_DATA_PATH, "--containers all --sound --seconds " + std::to_string(kSeconds));
    ASSERT_NE(demoFolder_, nullptr);
  }
  static void TearDownTestSuite() { demoFolder_.reset(); }

  static testing::ProgramRun Cli(const std::string& arguments,
                                 const std::string& environment = {}) {
    return testing::RunCommandLine(environment + " " + std::string(OSTREL_CLI_PATH) + " " +
                                   arguments);
  }

  std::string Snapshot(const std::string& video, std::int64_t positionMs) const {
    return "snapshot '" + demoFolder_->File(video) + "' --position " + std::to_string(positionMs) +
           " --output-dir '" + output.path().string() + "'";
  }

  static std::unique_ptr<testing::TempFolder> demoFolder_;
  testing::TempFolder output;
};

std::unique_ptr<testing::TempFolder> ContainerPicturesTest::demoFolder_;

// The viewer places each frame at its time from the file's first frame, whatever the
// container stamps it with: at a frame's very start the picture is that frame. The frame in
// the file is told by its pixels, from where the demo puts its objects.
TEST_F(ContainerPicturesTest, ASnapshotIsTheFrameOfThePositionInEveryContainer) {
  const demo::DemoScene scene({640, 480, kFps, kSeconds * kFps});
  for (const std::string& video : DemoVideos()) {
    for (const std::int64_t positionMs : {0, 1000, 2500, 3020, 5000}) {
      SCOPED_TRACE(video + " at " + std::to_string(positionMs) + " ms");
      const testing::ProgramRun run = Cli(Snapshot(video, positionMs));
      ASSERT_EQ(run.status, 0) << run.err;
      const int frame = static_cast<int>(positionMs * kFps / 1000);
      EXPECT_EQ(testing::DemoFrameShown(testing::FileContent(output.path() / "1.bmp"), scene),
                frame);
    }
  }
}

// The elements GStreamer made while running, by the names of their factories, as its log of
// element factories tells them.
std::vector<std::string> ElementsMade(const std::string& log) {
  const std::string mark = "creating element \"";
  std::vector<std::string> made;
  for (const std::string& line : testing::Lines(log)) {
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    const std::size_t start = at + mark.size();
    made.push_back(line.substr(start, line.find('"', start) - start));
  }
  return made;
}

bool IsSoundElement(const std::string& factoryName) {
  const std::unique_ptr<GstElementFactory, GstObjectUnref> factory(
      gst_element_factory_find(factoryName.c_str()));
  if (!factory) return false;
  const gchar* klass = gst_element_factory_get_metadata(factory.get(), GST_ELEMENT_METADATA_KLASS);
  return klass != nullptr && std::string(klass).find("Audio") != std::string::npos;
}

// Pictures need nothing of the sound: no audio decoder or output is made for it, so a machine
// without a sound device (as this test's may be) hears no complaint from the sound libraries.
TEST_F(ContainerPicturesTest, SnapshotAndRenderMakeNothingForTheSound) {
  ASSERT_TRUE(InitializeMediaServices());
  const std::string logged = "GST_DEBUG=GST_ELEMENT_FACTORY:4 GST_DEBUG_NO_COLOR=1";
  for (const std::string& video : DemoVideos()) {
    const std::string render = "render '" + demoFolder_->File(video) + "' --to 300 --output '" +
                               output.File("part.mkv") + "'";
    for (const std::string& command : {Snapshot(video, 1000), render}) {
      SCOPED_TRACE(command);
      const testing::ProgramRun run = Cli(command, logged);
      EXPECT_EQ(run.status, 0);
      const std::vector<std::string> made = ElementsMade(run.err);
      EXPECT_THAT(made, ::testing::Contains("filesrc")) << "the log tells what was made";
      EXPECT_THAT(made, ::testing::Not(::testing::Contains(::testing::Truly(IsSoundElement))));
      for (const std::string& line : testing::Lines(run.err)) {
        EXPECT_THAT(line, ::testing::Not(::testing::StartsWith("ALSA lib")));
        EXPECT_THAT(line, ::testing::Not(::testing::StartsWith("AL lib")));
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
