// The drawing options of ostrel-cli snapshot and render, on a generated demo folder: each
// changes what is drawn and nothing else, and a value that is not understood is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/cli/decoded_video.h"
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

// How many pixels of two same-sized bitmaps differ.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int differing = 0;
  // Walks the demo's fixed 640 x 480 picture, so both files must be snapshots of that size.
  // PixelAt skips the 54-byte header and flips the rows.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
  }
  return differing;
}

// One three-second demo folder serves the whole suite. Each test gets its own output folder, and
// each snapshot goes to a numbered subfolder of it.
class DrawingOptionsCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demoFolder_ = testing::MakeDemoFolder(MAKE_DEMO_DATA_PATH, "--seconds 3");
    ASSERT_NE(demoFolder_, nullptr);
  }
  static void TearDownTestSuite() { demoFolder_.reset(); }

  static std::string Video() { return demoFolder_->File("demo01.avi"); }

  testing::ProgramRun Cli(const std::string& arguments) const {
    return testing::RunCommandLine(std::string(OSTREL_CLI_PATH) + " " + arguments);
  }

  // The annotated frame at `ms` with `extra` options; its file's bytes.
  std::vector<std::uint8_t> Annotated(const std::string& extra, int ms = 2500) {
    // Each call takes the next number, so a test's first snapshot lands in subfolder 1, which
    // Plain reads.
    const fs::path folder = output.path() / std::to_string(++runs_);
    const testing::ProgramRun run =
        Cli("snapshot '" + Video() + "' --position " + std::to_string(ms) + " --output-dir '" +
            folder.string() + "' " + extra);
    EXPECT_EQ(run.status, 0) << extra << ": " << run.err;
    // The tests treat 2.bmp as the annotated frame and 1.bmp, read by Plain, as the plain one.
    return FileContent(folder / "2.bmp");
  }

  // Only meaningful after the test's first Annotated call has filled subfolder 1.
  std::vector<std::uint8_t> Plain() const { return FileContent(output.path() / "1" / "1.bmp"); }

  static std::unique_ptr<testing::TempFolder> demoFolder_;
  testing::TempFolder output;
  // Counts Annotated calls within one test; each test's fixture starts again from 0.
  int runs_ = 0;
};

std::unique_ptr<testing::TempFolder> DrawingOptionsCli::demoFolder_;

TEST_F(DrawingOptionsCli, SnapshotOptionsChangeTheDrawingOnly) {
  // Made first, so its folder is 1 and Plain below reads the plain frame written by this same run.
  const std::vector<std::uint8_t> usual = Annotated("");
  const std::vector<std::uint8_t> plain = Plain();
  // 54 header bytes plus 640 x 480 pixels of 3 bytes each come to 921,654 bytes.
  ASSERT_EQ(usual.size(), 54u + 640u * 480u * 3u);
  // Spelt out, the defaults give the very same bytes.
  EXPECT_EQ(Annotated("--colour-by kind --line-width 1 --trail-length 51"), usual);
  struct Case {
    const char* options;
    int fewestChanged;  // pixels that must differ from the usual drawing
  };
  const Case cases[] = {
      {"--colour-by id", 50},   {"--line-width 2", 500},      {"--line-width 4", 1500},
      {"--trail-length 5", 20}, {"--trail-length whole", 20}, {"--no-points", 50},
      {"--no-trails", 50},      {"--no-boxes", 50},           {"--ids", 20},
  };
  for (const Case& test : cases) {
    const std::vector<std::uint8_t> drawn = Annotated(test.options);
    ASSERT_EQ(drawn.size(), usual.size()) << test.options;
    // Each option must change at least its own number of pixels. The thresholds grow with the line
    // width, so width 2 needs 500 and width 4 needs 1500.
    EXPECT_GE(DifferingPixels(drawn, usual), test.fewestChanged) << test.options;
  }
  // Without points, trails and boxes the annotated frame is the plain one.
  const std::vector<std::uint8_t> bare = Annotated("--no-points --no-trails --no-boxes");
  EXPECT_EQ(DifferingPixels(bare, plain), 0);
  // The usual drawing itself must change over 500 pixels, so the equality above cannot be met by a
  // drawing that paints nothing.
  EXPECT_GT(DifferingPixels(usual, plain), 500);
}

TEST_F(DrawingOptionsCli, PointsStayWhiteWhenColouredById) {
  const std::vector<std::uint8_t> byId = Annotated("--colour-by id", 1000);
  const demo::DemoScene scene({640, 480, 30, 90});
  // Frame 30 starts at 1000 ms at 30 frames a second, the position of the snapshot above.
  const auto points = demo::DemoPoints(scene)[30].points;
  int white = 0;
  int rim = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i % 3 == 0) continue;  // an object's centre, which its trail crosses
    ++rim;
    // Points are fractions of the picture with y counted from the bottom, so y is flipped. Adding
    // 0.5 rounds to the nearest pixel: x 0.25 gives 160.5 and so pixel 160.
    const int x = static_cast<int>(points[i].x * 640 + 0.5);
    const int y = static_cast<int>((1 - points[i].y) * 480 + 0.5);
    // White means all three bytes are 255, so the blue, green, red order of PixelAt does not
    // matter here.
    white += PixelAt(byId, x, y) == std::array<std::uint8_t, 3>{255, 255, 255} ? 1 : 0;
  }
  ASSERT_GT(rim, 0);
  // Every rim point checked must be white, not merely most of them.
  EXPECT_EQ(white, rim);
}

TEST_F(DrawingOptionsCli, RefusesValuesItDoesNotUnderstand) {
  struct Case {
    const char* options;
    const char* says;
  };
  const Case cases[] = {
      {"--colour-by hue", "--colour-by takes kind or id."},
      {"--colour-by", "Missing value after '--colour-by'"},
      {"--line-width 3", "--line-width takes 1, 2 or 4."},
      {"--line-width two", "--line-width takes 1, 2 or 4."},
      {"--trail-length 0", "--trail-length takes a whole number"},
      {"--trail-length -3", "--trail-length takes a whole number"},
      {"--trail-length all", "--trail-length takes a whole number"},
  };
  // All refused runs share this folder and file. Neither may exist afterwards, showing that a bad
  // value is refused before anything is written.
  const std::string folder = output.File("refused");
  for (const Case& test : cases) {
    for (const std::string command : {"snapshot", "render"}) {
      const std::string arguments =
          command == "snapshot"
              ? "snapshot '" + Video() + "' --position 0 --output-dir '" + folder + "' "
              : "render '" + Video() + "' --output '" + output.File("refused.mkv") + "' ";
      const testing::ProgramRun run = Cli(arguments + test.options);
      // Status 2 is the usage-error status, the same one a missing argument gets.
      EXPECT_EQ(run.status, 2) << command << " " << test.options;
      EXPECT_THAT(run.err, ::testing::StartsWith("ostrel-cli " + command + ": ")) << run.err;
      EXPECT_THAT(run.err, ::testing::HasSubstr(test.says)) << command << " " << test.options;
    }
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(output.File("refused.mkv")));
}

TEST_F(DrawingOptionsCli, RenderDrawsWithTheOptions) {
  const auto render = [&](const std::string& file, const std::string& extra) {
    // The render ends at 1100 ms, past the 1000 ms where frame 30 starts at 30 frames a second, so
    // frame 30 is there to keep.
    const testing::ProgramRun run = Cli("render '" + Video() + "' --output '" + output.File(file) +
                                        "' --style snapshot --to 1100 " + extra);
    EXPECT_EQ(run.status, 0) << extra << ": " << run.err;
    const testing::DecodedVideo video = testing::DecodeVideo(output.File(file), {30});
    EXPECT_EQ(video.kept.size(), 1u) << extra;
    // A missing frame gives a null image, which then fails the size assertions below instead of
    // being indexed here.
    return video.kept.empty() ? QImage() : video.kept[0];
  };
  const QImage usual = render("usual.mkv", "");
  const QImage wide = render("wide.mkv", "--line-width 4 --colour-by id");
  const QImage bare = render("bare.mkv", "--no-points --no-trails --no-boxes");
  // The source video, decoded the same way, is the undrawn reference; at(0) throws if frame 30 was
  // not decoded.
  const QImage plain = testing::DecodeVideo(Video(), {30}).kept.at(0);
  // Lossy coding moves every pixel a little; a drawing moves those it paints a lot.
  const auto clearlyDiffering = [](const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y);
        const QRgb q = b.pixel(x, y);
        const int distance = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
        // A pixel counts only when some channel moves by more than 60 of 255, as red 100 against
        // red 170 does.
        differing += distance > 60 ? 1 : 0;
      }
    }
    return differing;
  };
  ASSERT_EQ(usual.size(), QSize(640, 480));
  ASSERT_EQ(wide.size(), usual.size());
  ASSERT_EQ(bare.size(), usual.size());
  EXPECT_GT(clearlyDiffering(wide, usual), 1500);
  EXPECT_GT(clearlyDiffering(usual, plain), 300);
  // Fewer than 20 rather than none, since the render and the source are each coded lossily on
  // their own.
  EXPECT_LT(clearlyDiffering(bare, plain), 20);
}

TEST_F(DrawingOptionsCli, HelpExplainsTheDrawingOptionsWithin80Columns) {
  for (const std::string command : {"snapshot", "render"}) {
    const testing::ProgramRun run = Cli(command + " --help");
    EXPECT_EQ(run.status, 0) << command;
    // "whole" is the word value that --trail-length accepts, so the help has to name it too.
    for (const char* option : {"--colour-by", "--line-width", "--trail-length", "--no-points",
                               "--no-trails", "--no-boxes", "--ids", "whole"}) {
      EXPECT_THAT(run.out, ::testing::HasSubstr(option)) << command;
    }
    for (const std::string& line : testing::Lines(run.out)) {
      // Every line of the help must fit in 80 columns, not only the lines naming these options.
      EXPECT_LE(line.size(), 80u) << command << ": " << line;
    }
  }
}

}  // namespace
}  // namespace ostrel
