/*
 * Checks the pixel-exact drawing of PixelCanvas and the free helpers AppendLinePixels and
 * MergeOverlappingSpans on small RGB32 pictures cleared to black. Each canvas lives in its own
 * block, and the picture is read only after that block ends. Results are compared either as
 * '#'/'.' rows or as sets of painted pixels. Copy mode checks shapes: an ellipse's extent and
 * clipping, and a line's end points and width. Xor mode checks that one stroke inverts each pixel
 * once, while separate strokes cancel where they cross.
 */
#include "overlay/pixel_shapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "overlay/pixel_canvas.h"
#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

using testing::Block;
using testing::Painted;
using testing::PaintedPixels;
using testing::PixelSet;
using testing::Union;

// A picture drawn as rows of '#' (painted) and '.' (not), for shapes small enough to read.
std::vector<std::string> Rows(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    // Any non-zero testing::Rgb value counts as painted, whatever its colour, so these rows show
    // shape only.
    for (int x = 0; x < image.width(); ++x) row += testing::Rgb(image, x, y) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

QImage ClearImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // Black means every pixel reads as '.' until drawn on, and an Xor onto black leaves exactly the
  // pen colour.
  image.fill(QColor(0, 0, 0));
  return image;
}

const Pen kRed{QColor(255, 0, 0), 2};

TEST(Ellipse, SevenBySevenDiscLeavesOutTheCorners) {
  QImage image = ClearImage(9, 9);
  {
    PixelCanvas canvas(image, DrawMode::Copy, kRed);
    canvas.Ellipse(1, 1, 8, 8, QColor(255, 255, 255));  // right column and bottom row excluded
  }
  // The box 1..8 leaves out its right and bottom edges, so it is 7 pixels wide around pixel (4,
  // 4). Row 1 holds 3 pixels (x 3..5), row 2 holds 5, and rows 3 to 5 hold all 7.
  const std::vector<std::string> expected = {
      ".........", "...###...", "..#####..", ".#######.", ".#######.",
      ".#######.", "..#####..", "...###...", ".........",
  };
  EXPECT_EQ(Rows(image), expected);
}

TEST(Ellipse, IsClippedToThePicture) {
  QImage image = ClearImage(4, 4);
  {
    PixelCanvas canvas(image, DrawMode::Copy, kRed);
    canvas.Ellipse(-4, -4, 3, 3, QColor(255, 255, 255));  // centred on pixel (-1, -1)
  }
  // The box -4..3 is 7 wide around (-1, -1), so only its lower-right quarter lands in the picture:
  // x 0..2 on row 0, x 0..1 on row 1, x 0 on row 2.
  EXPECT_EQ(Rows(image), (std::vector<std::string>{"###.", "##..", "#...", "...."}));
}

struct LineCase {
  const char* name;
  PixelPoint from;
  PixelPoint to;
  std::int32_t width;
  std::vector<std::string> rows;
};

TEST(LineTo, PaintsUpToButNotIncludingTheEndPoint) {
  // The start point is painted and the end point is not, in either direction: leftwards from 5 to
  // 1 paints x 2..5. With width 2 each line pixel is the top-left of a 2 x 2 square, so the
  // diagonal (0,0),(1,1),(2,2) gives rows of 2, 3, 3 and 2 pixels. A line with no length paints
  // not even its start.
  const LineCase cases[] = {
      {"one pixel, rightwards", {1, 1}, {5, 1}, 1, {"......", ".####.", "......"}},
      {"one pixel, leftwards", {5, 1}, {1, 1}, 1, {"......", "..####", "......"}},
      {"two pixels: squares hang right and down",
       {1, 0},
       {4, 0},
       2,
       {".####.", ".####.", "......"}},
      {"two pixels, diagonal",
       {0, 0},
       {3, 3},
       2,
       {"##....", "###...", ".###..", "..##..", "......"}},
      {"no length, nothing", {2, 1}, {2, 1}, 2, {"......", "......", "......"}},
  };
  for (const LineCase& test : cases) {
    QImage image =
        ClearImage(static_cast<int>(test.rows[0].size()), static_cast<int>(test.rows.size()));
    {
      PixelCanvas canvas(image, DrawMode::Copy, Pen{QColor(255, 0, 0), test.width});
      canvas.MoveTo(test.from);
      canvas.LineTo(test.to);
    }
    EXPECT_EQ(Rows(image), test.rows) << test.name;
  }
}

TEST(LineTo, MinorCoordinateRoundsHalfAwayFromZero) {
  std::vector<PixelPoint> pixels;
  // The 10 x 10 clip holds the whole line, so only rounding decides the pixels, and the end point
  // (4, 2) is not appended.
  AppendLinePixels({0, 0}, {4, 2}, 1, QRect(0, 0, 10, 10), pixels);
  EXPECT_EQ(pixels,
            (std::vector<PixelPoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));  // 0.5 and 1.5 go up
  pixels.clear();
  AppendLinePixels({0, 4}, {4, 2}, 1, QRect(0, 0, 10, 10), pixels);
  EXPECT_EQ(pixels,
            (std::vector<PixelPoint>{{0, 4}, {1, 3}, {2, 3}, {3, 2}}));  // -0.5 and -1.5 go down
}

TEST(LineTo, AHugeLineWalksOnlyThePictureAndKeepsItsSlope) {
  const std::int32_t far = std::numeric_limits<std::int32_t>::max();
  std::vector<PixelPoint> pixels;
  // The ends lie at minus and plus the largest int32, so the line spans about 2^32 columns, yet
  // only the 5 columns of the clip are to be walked.
  AppendLinePixels({-far, 2}, {far, 2}, 2, QRect(0, 0, 5, 5), pixels);
  EXPECT_LE(pixels.size(), 20u);  // about one step per column of the picture, not 2^32
  // The two rows 2 and 3 across the picture, nothing else.
  PixelSet covered;
  for (const PixelPoint& pixel : pixels) covered.insert({pixel.x, pixel.y});
  EXPECT_EQ(covered, Block(0, 2, 4, 3));
  pixels.clear();
  // The diagonal through the whole int32 range must still hit (k, k) inside the 4 x 4 clip. A
  // clipped start that drifted off the slope would shift these pixels.
  AppendLinePixels({-far, -far}, {far, far}, 1, QRect(0, 0, 4, 4), pixels);
  EXPECT_EQ(pixels, (std::vector<PixelPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(XorStroke, JointsOfOneStrokeAreInvertedOnce) {
  QImage image = ClearImage(12, 12);
  {
    PixelCanvas canvas(image, DrawMode::Xor, kRed);
    // Each segment leaves out its end point and the next one starts there. With width 2, the
    // squares of two segments overlap at each corner, e.g. (8, 2) and (8, 3). Solid corners
    // therefore show that a pixel hit twice within one stroke is inverted only once.
    canvas.MoveTo({2, 2});
    canvas.LineTo({8, 2});
    canvas.LineTo({8, 8});
    canvas.LineTo({2, 8});
    canvas.LineTo({2, 2});
  }
  // A closed ring two pixels wide with solid corners: no pixel was inverted back.
  EXPECT_EQ(PaintedPixels(image), Painted(testing::BoxPixels(2, 2, 8, 8), 0xff0000u));
}

TEST(XorStroke, SeparateStrokesThatCrossCancelWhereTheyMeet) {
  QImage image = ClearImage(10, 10);
  {
    PixelCanvas canvas(image, DrawMode::Xor, kRed);
    canvas.MoveTo({0, 4});
    canvas.LineTo({9, 4});
    // MoveTo starts a second stroke, so the 2 x 2 crossing is inverted by both strokes and returns
    // to black.
    canvas.MoveTo({4, 0});
    canvas.LineTo({4, 9});
  }
  const PixelSet horizontal = Block(0, 4, 9, 5);
  const PixelSet vertical = Block(4, 0, 5, 9);
  PixelSet either;
  for (const auto& pixel : Union({horizontal, vertical})) {
    // The expected pixels are those in exactly one bar.
    if (horizontal.count(pixel) + vertical.count(pixel) == 1) either.insert(pixel);
  }
  EXPECT_EQ(PaintedPixels(image), Painted(either, 0xff0000u));
}

TEST(XorStroke, DrawingTheSameStrokeTwiceRestoresThePicture) {
  QImage image = ClearImage(20, 20);
  image.setPixel(3, 3, 0xff123456u);
  const QImage before = image;
  // Each pass makes its own canvas and so its own stroke; every pixel the first pass inverts, the
  // second inverts back, the odd pixel at (3, 3) included.
  for (int pass = 0; pass < 2; ++pass) {
    PixelCanvas canvas(image, DrawMode::Xor, kRed);
    canvas.MoveTo({1, 1});
    canvas.LineTo({15, 7});
    canvas.LineTo({4, 18});
    canvas.LineTo({1, 1});
  }
  EXPECT_EQ(image, before);
}

TEST(XorStroke, XorsThePenColourIntoEveryBit) {
  QImage image = ClearImage(4, 3);
  image.fill(QColor(0x12, 0x34, 0x56));
  {
    PixelCanvas canvas(image, DrawMode::Xor, Pen{QColor(128, 0, 255), 1});
    canvas.MoveTo({0, 1});
    canvas.LineTo({3, 1});
  }
  // 0x123456 ^ 0x8000ff gives 0x9234a9. With width 1, rows 0 and 2 stay untouched.
  EXPECT_EQ(testing::Rgb(image, 0, 1), 0x123456u ^ 0x8000ffu);
  EXPECT_EQ(testing::Rgb(image, 2, 1), 0x123456u ^ 0x8000ffu);
  EXPECT_EQ(testing::Rgb(image, 3, 1), 0x123456u);  // the end point
  EXPECT_EQ(testing::Rgb(image, 0, 0), 0x123456u);
}

TEST(MergeOverlappingSpans, CoversEachPixelOfTheInputOnce) {
  struct Case {
    const char* name;
    std::vector<PixelSpan> spans;
    std::vector<PixelSpan> merged;
  };
  // A span reads as row, first column, last column, both inclusive: 1..4 and 5..6 touch and join,
  // while 1..2 and 5..6 leave column 3..4 between them. The output is sorted by row and then by
  // column, whatever the input order.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"apart stay apart", {{0, 5, 6}, {0, 1, 2}}, {{0, 1, 2}, {0, 5, 6}}},
      {"overlapping join", {{3, 4, 9}, {3, 1, 5}}, {{3, 1, 9}}},
      {"touching join", {{3, 1, 4}, {3, 5, 6}}, {{3, 1, 6}}},
      {"inside is swallowed", {{2, 0, 10}, {2, 3, 4}}, {{2, 0, 10}}},
      {"rows sort and never join",
       {{5, 0, 3}, {1, 2, 2}, {4, 0, 3}},
       {{1, 2, 2}, {4, 0, 3}, {5, 0, 3}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergeOverlappingSpans(c.spans), c.merged) << c.name;
  }
}

}  // namespace
}  // namespace ostrel
