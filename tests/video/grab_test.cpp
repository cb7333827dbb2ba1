/*
 * Checks grabbing the current frame as a bottom-up 24-bit BGR buffer laid out as the connected
 * header describes. It does this for each container, then checks that switching buffering off
 * freezes the grab at the last buffered frame. BottomUpBgr maps top-down coordinates into the
 * buffer. ExpectTestPicture compares chosen probe points with TestPictureColour for a given frame
 * number.
 */
#include <gtest/gtest.h>

#include "tests/video/video_fixture.h"
#include "video/bitmap_info_header.h"

namespace ostrel::testing {
namespace {

// 150 pixels of 3 bytes make 450 bytes: every row carries 2 bytes of padding.
constexpr std::int32_t kWidth = 150;
constexpr std::int32_t kHeight = 100;
constexpr ReferenceTime kFrameTime = kReferenceUnitsPerSecond / 25;

// Inside frame `frame`'s time, clear of the containers' rounding of frame stamps.
constexpr ReferenceTime FrameMiddle(std::int32_t frame) {
  // For example, FrameMiddle(7) is 7.5 frame times, half a frame clear of either edge of frame 7.
  return frame * kFrameTime + kFrameTime / 2;
}

// Reads the grabbed bottom-up BGR buffer as a picture with y from the top.
struct BottomUpBgr {
  const std::vector<std::uint8_t>& pixels;
  std::int64_t rowBytes;
  std::int32_t height;

  std::tuple<std::uint8_t, std::uint8_t, std::uint8_t> operator()(std::int32_t x,
                                                                  std::int32_t y) const {
    // Row y from the top is buffer row height-1-y: y = 0 starts at 99 * 452 = 44748, and each
    // pixel takes 3 bytes in blue, green, red order.
    const std::size_t at = static_cast<std::size_t>((height - 1 - y) * rowBytes + x * 3);
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }
};

// Points well inside each region of the test picture, away from the codecs' blurred edges.
void ExpectTestPicture(const BottomUpBgr& picture, std::int32_t frame) {
  struct Probe {
    std::int32_t x;
    std::int32_t y;
  };
  // Four quadrant points, the centre of the moving box at a quarter of the height, and two points
  // near corners, (8, 96) and (144, 3).
  for (const Probe& p : {Probe{kWidth / 4, kHeight / 2 - 8}, Probe{kWidth * 3 / 4, kHeight / 2 - 8},
                         Probe{kWidth / 4, kHeight * 3 / 4}, Probe{kWidth * 3 / 4, kHeight * 3 / 4},
                         Probe{TestBoxLeft(frame, kWidth) + kTestBoxSize / 2, kHeight / 4},
                         Probe{8, kHeight - 4}, Probe{kWidth - 6, 3}}) {
    const auto [b, g, r] = picture(p.x, p.y);
    const TestColour expected = TestPictureColour(p.x, p.y, frame, kWidth, kHeight);
    EXPECT_TRUE(LooksLike(b, g, r, expected))
        << "at " << p.x << "," << p.y << ": b=" << int{b} << " g=" << int{g} << " r=" << int{r}
        << ", expected colour " << static_cast<int>(expected);
  }
}

// Runs the grab test once per VideoContainer value.
class GrabContainerTest : public VideoTest, public ::testing::WithParamInterface<VideoContainer> {};

TEST_P(GrabContainerTest, GrabbedFrameIsTheHeadersBottomUpBgrLayout) {
  const TestVideoSpec spec{
      .width = kWidth, .height = kHeight, .frameCount = 12, .container = GetParam()};
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", spec))) << graph->RenderError();
  // Buffering is switched on only after rendering; the first grab is still expected to return
  // frame 0.
  graph->SetBufferSamples(true);

  const BitmapInfoHeader header = graph->GetConnectedMediaType().value();
  ASSERT_EQ(header, MakeRgb24Header(kWidth, kHeight));
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(graph->GetCurrentBuffer(pixels));
  // biSizeImage covers the padded rows: 452 * 100 = 45200 bytes.
  ASSERT_EQ(pixels.size(), header.biSizeImage);
  const std::int64_t rowBytes = Rgb24RowBytes(kWidth);
  // 150 * 3 = 450 bytes, rounded up to a multiple of 4, gives 452.
  ASSERT_EQ(rowBytes, 452);
  ExpectTestPicture({pixels, rowBytes, kHeight}, 0);
  // Bytes 450 and 451 of every row are the padding and must be zero.
  for (std::int32_t row = 0; row < kHeight; ++row) {
    EXPECT_EQ(pixels[static_cast<std::size_t>(row * rowBytes + 450)], 0)
        << "padding of row " << row;
    EXPECT_EQ(pixels[static_cast<std::size_t>(row * rowBytes + 451)], 0)
        << "padding of row " << row;
  }

  // A later frame: the grab follows the picture.
  ASSERT_TRUE(PumpUntil([&] { return counts->frames == 1; }));
  // The count is taken before seeking so the wait ends on the frame the seek produces, not on an
  // earlier one.
  const int framesBefore = counts->frames;
  ASSERT_TRUE(graph->SetPositions(FrameMiddle(7)));
  ASSERT_TRUE(PumpUntil([&] { return counts->frames > framesBefore; }));
  ASSERT_TRUE(graph->GetCurrentBuffer(pixels));
  ExpectTestPicture({pixels, rowBytes, kHeight}, 7);
}

// ContainerName gives each instance a readable test name.
INSTANTIATE_TEST_SUITE_P(Containers, GrabContainerTest,
                         ::testing::Values(VideoContainer::Avi, VideoContainer::Asf,
                                           VideoContainer::Wmv, VideoContainer::Mpeg,
                                           VideoContainer::Mov),
                         [](const auto& param) { return ContainerName(param.param); });

TEST_F(VideoTest, BufferingHoldsTheFrameOfTheMomentItIsSwitchedOff) {
  const TestVideoSpec spec{.width = kWidth, .height = kHeight, .frameCount = 12};
  auto graph = Graph();
  ASSERT_TRUE(graph);
  auto counts = CountSignals(*graph);
  ASSERT_TRUE(graph->RenderFile(Video("clip", spec))) << graph->RenderError();
  std::vector<std::uint8_t> pixels;
  // Without SetBufferSamples(true) no sample is kept, so the grab fails and leaves the vector
  // empty.
  EXPECT_FALSE(graph->GetCurrentBuffer(pixels)) << "nothing is buffered until asked";
  EXPECT_TRUE(pixels.empty());

  ASSERT_TRUE(PumpUntil([&] { return counts->frames == 1; }));
  graph->SetBufferSamples(true);
  const auto seekTo = [&](std::int32_t frame) {
    const int framesBefore = counts->frames;
    ASSERT_TRUE(graph->SetPositions(FrameMiddle(frame)));
    ASSERT_TRUE(PumpUntil([&] { return counts->frames > framesBefore; }));
  };
  seekTo(4);
  // Switched off after frame 4 arrived, the buffer should keep frame 4 even after the seek to
  // frame 9.
  graph->SetBufferSamples(false);
  seekTo(9);
  ASSERT_TRUE(graph->GetCurrentBuffer(pixels));
  ExpectTestPicture({pixels, Rgb24RowBytes(kWidth), kHeight}, 4);

  // Switching buffering back on should make the grab return frame 9, already on screen, without
  // waiting for a new frame.
  graph->SetBufferSamples(true);
  ASSERT_TRUE(graph->GetCurrentBuffer(pixels));
  ExpectTestPicture({pixels, Rgb24RowBytes(kWidth), kHeight}, 9);
}

}  // namespace
}  // namespace ostrel::testing
