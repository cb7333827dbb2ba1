/*
 * Tests the video graph against files the fixture writes. A parameterised test renders a 160x120,
 * 25-frame clip in each container and checks the reported size, a stop position near one second,
 * the RGB24 header handed to the grabber and a paused state. A table pins the padded RGB24 bitmap
 * header. Bad files must fail with a reason, leave the graph stopped with no position, format,
 * buffer or event, and still let the same graph render a good file afterwards. Later tests cover
 * non-ASCII paths, the frame interval for each rate and calls made before any file is open.
 */
#include <gtest/gtest.h>

#include "tests/video/video_fixture.h"
#include "video/bitmap_info_header.h"

namespace ostrel::testing {
namespace {

// Every container the viewer opens, written with sound (the common case) and once without.
struct ContainerCase {
  // Which container the test clip is written in.
  VideoContainer container;
  // False writes the clip without a sound stream.
  bool withSound;
};

// Each parameter yields one test instance with its own fixture, so each case writes and renders
// its own clip.
class RenderContainerTest : public VideoTest,
                            public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(RenderContainerTest, RendersAndReportsSizeDurationAndGrabberFormat) {
  const TestVideoSpec spec{.width = 160,
                           .height = 120,
                           .frameCount = 25,
                           .frameRate = 25,
                           .container = GetParam().container,
                           .withSound = GetParam().withSound};
  // Video writes the clip from spec and returns the path that is then rendered.
  const std::string path = Video("clip", spec);
  auto graph = Graph();
  ASSERT_TRUE(graph);

  // Streaming RenderError into the assertion prints the graph's own reason when a container fails
  // to render.
  ASSERT_TRUE(graph->RenderFile(path)) << graph->RenderError();
  EXPECT_TRUE(graph->RenderError().empty());

  // The width and height are checked against exact values, so the call must have written both.
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(graph->GetVideoSize(width, height));
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 120);

  // Both start at -1 rather than 0, so a GetPositions that returned true without writing cannot
  // pass the check that current is 0.
  ReferenceTime current = -1;
  ReferenceTime stop = -1;
  ASSERT_TRUE(graph->GetPositions(current, stop));
  EXPECT_EQ(current, 0);
  // 25 frames at 25 per second; containers round their own way, and MPEG estimates it.
  EXPECT_NEAR(static_cast<double>(stop) / kReferenceUnitsPerSecond, 1.0, 0.2);

  // The expected value is built by MakeRgb24Header, so the header test below also pins what the
  // grabber must report: 160 pixels of 3 bytes give 480-byte rows and 57,600 bytes in all.
  EXPECT_EQ(graph->GetConnectedMediaType(), MakeRgb24Header(160, 120));
  // A rendered graph waits paused; nothing here calls Run.
  EXPECT_EQ(graph->GetState(), GraphState::Paused);
}

// Appends WithSound or Silent to the container's name, so the Avi and Mov cases, each listed
// twice, still get distinct test names.
std::string CaseName(const ::testing::TestParamInfo<ContainerCase>& info) {
  return ContainerName(info.param.container) + (info.param.withSound ? "WithSound" : "Silent");
}

// Five containers are written with sound; only Avi and Mov are also written silent.
INSTANTIATE_TEST_SUITE_P(Containers, RenderContainerTest,
                         ::testing::Values(ContainerCase{VideoContainer::Avi, true},
                                           ContainerCase{VideoContainer::Asf, true},
                                           ContainerCase{VideoContainer::Wmv, true},
                                           ContainerCase{VideoContainer::Mpeg, true},
                                           ContainerCase{VideoContainer::Mov, true},
                                           ContainerCase{VideoContainer::Avi, false},
                                           ContainerCase{VideoContainer::Mov, false}),
                         CaseName);

// Each row of 24-bit pixels is padded up to a multiple of 4 bytes, and biSizeImage is the padded
// row length times the height.
TEST(BitmapInfoHeaderTest, DescribesPaddedBottomUpRgb24) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    std::uint32_t sizeImage;
  };
  // Worked rows: 160*3 = 480 needs no padding; 150*3 = 450 pads to 452; 1*3 = 3 pads to 4; 1921*3
  // = 5763 pads to 5764.
  for (const Case& c : {Case{160, 120, 480u * 120u}, Case{150, 100, 452u * 100u}, Case{1, 1, 4u},
                        Case{1921, 2, 5764u * 2u}}) {
    const BitmapInfoHeader header = MakeRgb24Header(c.width, c.height);
    // 40 is the byte size of a BITMAPINFOHEADER.
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, c.width);
    // A positive height means the rows are stored bottom-up, so the height is kept with its sign
    // as given.
    EXPECT_EQ(header.biHeight, c.height) << "rows bottom-up";
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, kBiRgb);
    EXPECT_EQ(header.biSizeImage, c.sizeImage) << c.width << "x" << c.height;
    EXPECT_EQ(header.biClrUsed, 0u);
  }
}

// Files that are not playable videos: each fails to render with a reason, and leaves the
// graph closed and able to render a good file after it.
class BadFileTest : public VideoTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Maps the parameter name to a file on disk. Missing returns a path that is never written. An
  // unknown name records a test failure and returns an empty path.
  std::string WriteBadFile(const std::string& kind) {
    const TestVideoSpec spec{.frameCount = 20};
    if (kind == "Missing") return folder_.File("missing.avi");
    if (kind == "ZeroBytes") {
      WriteEmptyFile(folder_.File("empty.avi"));
      return folder_.File("empty.avi");
    }
    if (kind == "Truncated") {
      // Only this case uses spec; the 20-frame video is written and 1024 is passed as its cut
      // length.
      WriteTruncatedVideo(folder_.File("cut.avi"), spec, 1024);
      return folder_.File("cut.avi");
    }
    if (kind == "TextNamedAvi") {
      // Plain text under an .avi name, so the extension alone cannot make it render.
      WriteTextFile(folder_.File("notes.avi"), "frame=1 time=2\nthis is not a video\n");
      return folder_.File("notes.avi");
    }
    // Sound-only files, once as WAV and once under an .avi name, have no video stream to render.
    if (kind == "SoundOnlyWav") {
      WriteSoundOnlyFile(folder_.File("sound.wav"), 0.3);
      return folder_.File("sound.wav");
    }
    if (kind == "SoundOnlyAvi") {
      WriteSoundOnlyFile(folder_.File("sound.avi"), 0.3);
      return folder_.File("sound.avi");
    }
    ADD_FAILURE() << "unknown case " << kind;
    return {};
  }
};

// After a failed render every query must fail as if nothing were open. Then the same graph must
// render a good file.
TEST_P(BadFileTest, FailsCleanlyAndTheGraphStaysUsable) {
  const std::string bad = WriteBadFile(GetParam());
  auto graph = Graph();
  ASSERT_TRUE(graph);
  // The signal counts let the test see that no frame was delivered after the failure.
  auto counts = CountSignals(*graph);

  EXPECT_FALSE(graph->RenderFile(bad));
  EXPECT_FALSE(graph->RenderError().empty());
  EXPECT_EQ(graph->GetState(), GraphState::Stopped);
  ReferenceTime current = 0;
  ReferenceTime stop = 0;
  EXPECT_FALSE(graph->GetPositions(current, stop));
  EXPECT_FALSE(graph->GetConnectedMediaType().has_value());
  std::vector<std::uint8_t> pixels;
  // Buffering is switched on first, so GetCurrentBuffer fails for want of a file and not because
  // buffering is off.
  graph->SetBufferSamples(true);
  EXPECT_FALSE(graph->GetCurrentBuffer(pixels));
  EXPECT_FALSE(graph->Run());
  // Frames and events arrive as queued calls, so the event loop is pumped for 50 ms before
  // checking that none came.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(graph->GetEvent().has_value()) << "a failed open leaves no event behind";
  EXPECT_EQ(counts->frames, 0);

  // The same graph object that just failed must still render a good file.
  ASSERT_TRUE(graph->RenderFile(Video("good", TestVideoSpec{}))) << graph->RenderError();
  EXPECT_TRUE(graph->GetConnectedMediaType().has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values("Missing", "ZeroBytes", "Truncated", "TextNamedAvi",
                                           "SoundOnlyWav", "SoundOnlyAvi"));

// The name mixes spaces, non-ASCII letters and an en dash, so it fails if the path's encoding is
// lost on the way to the graph.
TEST_F(VideoTest, RendersAPathWithSpacesAndNonAsciiCharacters) {
  const std::string path = folder_.File("カメラ 1 – clip.avi");
  WriteTestVideo(path, TestVideoSpec{});
  auto graph = Graph();
  ASSERT_TRUE(graph);
  EXPECT_TRUE(graph->RenderFile(path)) << graph->RenderError();
}

// The interval is one second of 10,000,000 units divided by the rate: 25 gives 400,000, 10 gives
// 1,000,000 and 50 gives 200,000. One graph renders each file in turn, so the value must follow
// the latest file.
TEST_F(VideoTest, TellsTheFrameIntervalOfTheVideosRateOnceRendered) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->FrameInterval(), std::nullopt) << "before any file";
  const std::pair<std::int32_t, ReferenceTime> rates[] = {
      {25, 400'000}, {10, 1'000'000}, {50, 200'000}};
  for (const auto& [rate, interval] : rates) {
    const std::string path =
        Video("rate" + std::to_string(rate), TestVideoSpec{.frameCount = 5, .frameRate = rate});
    ASSERT_TRUE(graph->RenderFile(path)) << graph->RenderError();
    EXPECT_EQ(graph->FrameInterval(), interval) << rate << " frames a second";
  }
}

// With no file rendered, every control call reports failure, the state stays Stopped and
// CurrentFrame is a null image.
TEST_F(VideoTest, CallsBeforeAnyFileReportFailure) {
  auto graph = Graph();
  ASSERT_TRUE(graph);
  EXPECT_FALSE(graph->Run());
  EXPECT_FALSE(graph->Stop());
  EXPECT_FALSE(graph->SetPositions(0));
  std::int32_t width = 0;
  std::int32_t height = 0;
  EXPECT_FALSE(graph->GetVideoSize(width, height));
  EXPECT_EQ(graph->GetState(), GraphState::Stopped);
  EXPECT_FALSE(graph->GetEvent().has_value());
  EXPECT_TRUE(graph->CurrentFrame().isNull());
}

}  // namespace
}  // namespace ostrel::testing
