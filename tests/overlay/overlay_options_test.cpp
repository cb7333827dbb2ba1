#include "overlay/overlay_options.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "overlay/id_palette.h"
#include "overlay/live_overlay.h"
#include "overlay/snapshot_drawing.h"
#include "tests/overlay/overlay_fixture.h"

namespace ostrel {
namespace {

using testing::Block;
using testing::BoxCorners;
using testing::Painted;
using testing::PaintedPixels;
using testing::Pixel;
using testing::PixelSet;
using testing::PointAt;
using testing::SampleAtPixel;
using testing::StoreBuilder;

constexpr QRgb kWhite = 0xffffffu;
constexpr QRgb kPen0 = 0xff0000u;  // kind 0 in both drawings

// A 700 x 300 picture filling the client area. Sample i of a trajectory made by RowSamples
// is centred on (SampleX(i), kRow); its box, (x - 10, kBoxTop)-(x + 10, kBoxTop + 30), lies
// well above the trail, so neither covers the other.
const VideoRect kRect{0, 0, 700, 300};
const QSize kClient(700, 300);
constexpr int kRow = 200;
constexpr int kBoxTop = 40;

int SampleX(int i) { return 10 + 2 * i; }

std::vector<TrajectorySample> RowSamples(int count) {
  std::vector<TrajectorySample> samples;
  for (int i = 0; i < count; ++i) {
    const int x = SampleX(i);
    samples.push_back(
        SampleAtPixel(kRect, x, kRow, BoxCorners(x - 10, kBoxTop, x + 10, kBoxTop + 30)));
  }
  return samples;
}

enum class Drawing { Live, Snapshot };
const Drawing kDrawings[] = {Drawing::Live, Drawing::Snapshot};

const char* Name(Drawing drawing) { return drawing == Drawing::Live ? "live" : "snapshot"; }

// What one drawing of the store's current frame paints on black, pixel by pixel: the live
// overlay's mask after one in-sync redraw, or a snapshot drawn onto a black picture.
std::map<Pixel, QRgb> Drawn(Drawing drawing, const TrackStore& store,
                            const OverlayOptions& options) {
  const OverlayScene scene{store, kRect, options};
  if (drawing == Drawing::Live) {
    auto overlay = CreateOverlayResources(kClient);
    RedrawOverlays(*overlay, scene, true);
    return PaintedPixels(Surface(*overlay));
  }
  QImage picture(kClient, QImage::Format_RGB32);
  picture.fill(Qt::black);
  DrawSnapshotOverlay(picture, scene, MakeOverlayPens());
  return PaintedPixels(picture);
}

OverlayOptions With(void (*change)(OverlayOptions&)) {
  OverlayOptions options;
  change(options);
  return options;
}

// The painted pixels of one row, as x positions.
std::vector<int> RowOf(const std::map<Pixel, QRgb>& painted, int y) {
  std::vector<int> xs;
  for (const auto& [pixel, colour] : painted) {
    if (pixel.second == y) xs.push_back(pixel.first);
  }
  return xs;
}

int LeftmostInRow(const std::map<Pixel, QRgb>& painted, int y) {
  const std::vector<int> xs = RowOf(painted, y);
  return xs.empty() ? -1 : *std::min_element(xs.begin(), xs.end());
}

// A frame with one point at (600, 120) and a kind-0 trajectory at its sample 20.
TrackStore PointAndTrajectory() {
  StoreBuilder builder(1);
  builder.Points(0, {PointAt(kRect, 600, 120)});
  builder.Show(0, builder.Trajectory(0, RowSamples(30)), 20);
  return builder.Build(0);
}

TEST(OverlayOptions, DefaultsAreTodaysDrawing) {
  const OverlayOptions options;
  EXPECT_TRUE(options.points && options.trails && options.boxes);
  EXPECT_FALSE(options.ids);
  EXPECT_EQ(options.trailReach, 50);
  EXPECT_EQ(options.lineScale, 1);
  EXPECT_EQ(options.colouring, OverlayColouring::ByKind);
  EXPECT_FALSE(options.followed.has_value());
}

TEST(OverlayOptions, EachPartCanBeLeftOut) {
  struct Case {
    const char* name;
    void (*change)(OverlayOptions&);
    bool point, trail, box;
  };
  const Case cases[] = {
      {"defaults", [](OverlayOptions&) {}, true, true, true},
      {"no points", [](OverlayOptions& o) { o.points = false; }, false, true, true},
      {"no trails", [](OverlayOptions& o) { o.trails = false; }, true, false, true},
      {"no boxes", [](OverlayOptions& o) { o.boxes = false; }, true, true, false},
      {"nothing", [](OverlayOptions& o) { o.points = o.trails = o.boxes = false; }, false, false,
       false},
  };
  const TrackStore store = PointAndTrajectory();
  for (const Drawing drawing : kDrawings) {
    for (const Case& test : cases) {
      const auto painted = Drawn(drawing, store, With(test.change));
      const auto colourAt = [&](int x, int y) {
        const auto found = painted.find({x, y});
        return found == painted.end() ? QRgb{0} : found->second;
      };
      const std::string what = std::string(Name(drawing)) + ", " + test.name;
      EXPECT_EQ(colourAt(600, 120), test.point ? kWhite : 0) << what;
      EXPECT_EQ(colourAt(SampleX(10), kRow), test.trail ? kPen0 : 0) << what;
      EXPECT_EQ(colourAt(SampleX(20) - 10, kBoxTop + 15), test.box ? kPen0 : 0) << what;
      // Nothing else than the parts drawn: each part's pixels lie in its own region.
      for (const auto& [pixel, colour] : painted) {
        const bool inPoint = pixel.first >= 590 && pixel.second >= 110 && pixel.second <= 130;
        const bool inTrail = pixel.second >= kRow && pixel.second <= kRow + 1;
        const bool inBox = pixel.second >= kBoxTop && pixel.second <= kBoxTop + 31;
        EXPECT_TRUE((inPoint && test.point) || (inTrail && test.trail) || (inBox && test.box))
            << what << ": (" << pixel.first << ", " << pixel.second << ")";
      }
    }
  }
}

TEST(OverlayOptions, TrailLengthSetsHowFarBackTheTrailReaches) {
  struct Case {
    std::int32_t reach;
    int oldest;  // sample at the trail's far end, from current sample 299
  };
  const Case cases[] = {{9, 290}, {24, 275}, {50, 249}, {99, 200}, {249, 50}, {kWholeTrail, 0}};
  StoreBuilder builder(1);
  builder.Show(0, builder.Trajectory(0, RowSamples(300)), 299);
  const TrackStore store = builder.Build(0);
  for (const Drawing drawing : kDrawings) {
    for (const Case& test : cases) {
      OverlayOptions options;
      options.trailReach = test.reach;
      const auto painted = Drawn(drawing, store, options);
      // The trail's 2-pixel pen starts one pixel right of the oldest centre's column, as
      // the line from the newer centre ends just short of it.
      EXPECT_EQ(LeftmostInRow(painted, kRow), SampleX(test.oldest) + 1)
          << Name(drawing) << ", reach " << test.reach;
    }
  }
}

TEST(OverlayOptions, LineWidthScalesPensAndDiscs) {
  const TrackStore store = PointAndTrajectory();
  for (const Drawing drawing : kDrawings) {
    for (const std::int32_t scale : {1, 2, 4}) {
      OverlayOptions options;
      options.lineScale = scale;
      const auto painted = Drawn(drawing, store, options);
      const std::string what = std::string(Name(drawing)) + ", x" + std::to_string(scale);
      // The box's left edge is 2 * scale pixels wide, the trail 2 * scale rows high.
      const std::vector<int> edgeRow = RowOf(painted, kBoxTop + 15);
      const int left = SampleX(20) - 10;
      EXPECT_EQ(std::count_if(edgeRow.begin(), edgeRow.end(),
                              [&](int x) { return x >= left && x < left + 10; }),
                2 * scale)
          << what;
      int trailRows = 0;
      while (painted.contains({SampleX(10), kRow + trailRows})) ++trailRows;
      EXPECT_EQ(trailRows, 2 * scale) << what;
      // The disc's middle row runs 8 * scale - 1 pixels, from 4 * scale left of the centre.
      const std::vector<int> discRow = RowOf(painted, 120);
      EXPECT_EQ(discRow.size(), static_cast<std::size_t>(8 * scale - 1)) << what;
      EXPECT_EQ(discRow.front(), 600 - 4 * scale) << what;
    }
  }
}

TEST(IdColours, EveryIdHasAFixedColourFromADistinctPalette) {
  std::set<QRgb> palette;
  for (std::int32_t id = 0; id < kIdColourCount; ++id) palette.insert(IdColour(id).rgb());
  EXPECT_EQ(palette.size(), static_cast<std::size_t>(kIdColourCount));
  EXPECT_FALSE(palette.contains(QColor(Qt::white).rgb()));
  EXPECT_FALSE(palette.contains(QColor(Qt::black).rgb()));
  for (const std::int32_t id : {0, 5, 11, 12345, -1, -12, -13, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(IdColour(id), IdColour(id + (id > 0 ? -kIdColourCount : kIdColourCount)))
        << "id " << id;
  }
  EXPECT_EQ(IdColour(-1), IdColour(kIdColourCount - 1));
}

TEST(OverlayOptions, ColouringByIdGivesEachTrajectoryItsIdsColour) {
  // Two trajectories of the same kind in two frames; the point stays white.
  StoreBuilder builder(2);
  const std::int32_t first = builder.Trajectory(0, RowSamples(40));
  const std::int32_t second = builder.Trajectory(0, RowSamples(40));
  builder.Points(0, {PointAt(kRect, 600, 120)});
  builder.Show(0, first, 5).Show(0, second, 30).Show(1, first, 30);
  TrackStore store = builder.Build(0);
  store.trajectories[0].header.id = -7;
  store.trajectories[1].header.id = 40;
  OverlayOptions options;
  options.colouring = OverlayColouring::ById;
  for (const Drawing drawing : kDrawings) {
    const auto boxColour = [&](const std::map<Pixel, QRgb>& painted, int sample) {
      const auto found = painted.find({SampleX(sample) - 10, kBoxTop + 15});
      return found == painted.end() ? QRgb{0} : found->second;
    };
    store.CurrentSlot = 0;
    const auto frame0 = Drawn(drawing, store, options);
    store.CurrentSlot = 1;
    const auto frame1 = Drawn(drawing, store, options);
    const QRgb colourOfFirst = IdColour(-7).rgb() & 0xffffffu;
    const QRgb colourOfSecond = IdColour(40).rgb() & 0xffffffu;
    EXPECT_NE(colourOfFirst, colourOfSecond);
    EXPECT_EQ(boxColour(frame0, 5), colourOfFirst) << Name(drawing);
    EXPECT_EQ(boxColour(frame0, 30), colourOfSecond) << Name(drawing);
    EXPECT_EQ(boxColour(frame1, 30), colourOfFirst) << Name(drawing) << ": a frame later";
    EXPECT_EQ(frame0.at({600, 120}), kWhite) << Name(drawing);
    // By kind, both are the kind's pen.
    store.CurrentSlot = 0;
    const auto byKind = Drawn(drawing, store, {});
    EXPECT_EQ(boxColour(byKind, 5), kPen0) << Name(drawing);
    EXPECT_EQ(boxColour(byKind, 30), kPen0) << Name(drawing);
  }
}

// The 5 x 7 glyphs the labels below must show, a character a pixel.
const std::map<char, std::vector<std::string>> kGlyphs = {
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
};

// The pixels of `text` in those glyphs, its top-left pixel at (left, top), `scale` times.
PixelSet LabelPixels(const std::string& text, int left, int top, int scale) {
  PixelSet pixels;
  for (std::size_t c = 0; c < text.size(); ++c) {
    const std::vector<std::string>& glyph = kGlyphs.at(text[c]);
    const int glyphLeft = left + static_cast<int>(c) * 6 * scale;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '#') continue;
        const PixelSet block =
            Block(glyphLeft + column * scale, top + row * scale,
                  glyphLeft + (column + 1) * scale - 1, top + (row + 1) * scale - 1);
        pixels.insert(block.begin(), block.end());
      }
    }
  }
  return pixels;
}

// The painted pixels above row `below`.
std::map<Pixel, QRgb> Above(const std::map<Pixel, QRgb>& painted, int below) {
  std::map<Pixel, QRgb> above;
  for (const auto& [pixel, colour] : painted) {
    if (pixel.second < below) above[pixel] = colour;
  }
  return above;
}

TEST(OverlayOptions, IdLabelsSitAboveTheBoxesTopLeftCorner) {
  struct Case {
    std::int32_t id;
    std::string text;
    std::int32_t scale;
  };
  const Case cases[] = {{1, "1", 1}, {-14, "-14", 1}, {41, "41", 2}};
  for (const Drawing drawing : kDrawings) {
    for (const Case& test : cases) {
      StoreBuilder builder(1);
      builder.Show(0, builder.Trajectory(0, RowSamples(30)), 20);
      TrackStore store = builder.Build(0);
      store.trajectories[0].header.id = test.id;
      const std::string what = std::string(Name(drawing)) + ", id " + test.text;
      EXPECT_TRUE(Above(Drawn(drawing, store, {}), kBoxTop).empty()) << what << ": no label";
      OverlayOptions options;
      options.ids = true;
      options.lineScale = test.scale;
      // The box's top-left corner is (SampleX(20) - 10, kBoxTop); the label ends a blank
      // block row above it.
      const int top = kBoxTop - 8 * test.scale;
      EXPECT_EQ(Above(Drawn(drawing, store, options), kBoxTop),
                Painted(LabelPixels(test.text, SampleX(20) - 10, top, test.scale), kPen0))
          << what;
    }
  }
}

TEST(OverlayOptions, IdLabelsAreCutAtThePictureEdge) {
  // A box at the top edge puts its label above the picture: nothing of it is drawn, and the
  // live overlay keeps only spans inside its client area.
  StoreBuilder builder(2);
  std::vector<TrajectorySample> samples{
      SampleAtPixel(kRect, 40, 100, BoxCorners(0, 1, 60, 160)),
  };
  builder.Show(0, builder.Trajectory(0, samples), 0);
  const TrackStore store = builder.Build(0);
  OverlayOptions options;
  options.ids = true;
  for (const Drawing drawing : kDrawings) {
    EXPECT_EQ(Drawn(drawing, store, options), Drawn(drawing, store, {})) << Name(drawing);
  }
  auto overlay = CreateOverlayResources(kClient);
  RedrawOverlays(*overlay, {store, kRect, options}, true);
  for (const ColourSpan& span : overlay->trajectorySpans) {
    EXPECT_GE(span.y, 0);
    EXPECT_GE(span.left, 0);
  }
}

TEST(OverlayOptions, ALiveLabelGoesAwayWithTheNextRedraw) {
  StoreBuilder builder(2);
  builder.Show(0, builder.Trajectory(0, RowSamples(30)), 20);
  TrackStore store = builder.Build(0);
  OverlayOptions options;
  options.ids = true;
  options.lineScale = 2;
  auto overlay = CreateOverlayResources(kClient);
  RedrawOverlays(*overlay, {store, kRect, options}, true);
  EXPECT_FALSE(Above(PaintedPixels(Surface(*overlay)), kBoxTop).empty());
  store.CurrentSlot = 1;
  RedrawOverlays(*overlay, {store, kRect, options}, true);
  EXPECT_TRUE(PaintedPixels(Surface(*overlay)).empty());
}

TEST(OverlayOptions, AFollowedTrajectoryShowsItsWholePath) {
  // 100 samples with a break at 40; frame 0 shows sample 80, frame 1 shows nothing.
  std::vector<TrajectorySample> samples = RowSamples(100);
  samples[40].breakFlag = 1;
  StoreBuilder builder(2);
  builder.Show(0, builder.Trajectory(0, samples), 80);
  TrackStore store = builder.Build(0);
  // The path: runs 0..39 and 41..99, with nothing between the centres 39 and 41.
  const PixelSet path = [] {
    PixelSet pixels = Block(SampleX(0) + 1, kRow, SampleX(39) + 1, kRow + 1);
    const PixelSet later = Block(SampleX(41) + 1, kRow, SampleX(99) + 1, kRow + 1);
    pixels.insert(later.begin(), later.end());
    return pixels;
  }();
  const auto trailRow = [](const std::map<Pixel, QRgb>& painted) {
    std::map<Pixel, QRgb> row;
    for (const auto& [pixel, colour] : painted) {
      if (pixel.second >= kRow) row[pixel] = colour;
    }
    return row;
  };
  for (const Drawing drawing : kDrawings) {
    OverlayOptions options;
    options.followed = 0;
    store.CurrentSlot = 0;
    EXPECT_EQ(trailRow(Drawn(drawing, store, options)), Painted(path, kPen0))
        << Name(drawing) << ": in place of the trail";
    options.trails = false;
    EXPECT_EQ(trailRow(Drawn(drawing, store, options)), Painted(path, kPen0))
        << Name(drawing) << ": without trails";
    store.CurrentSlot = 1;
    EXPECT_EQ(Drawn(drawing, store, options), Painted(path, kPen0))
        << Name(drawing) << ": in a frame without the trajectory";
    options.followed = 1;  // no such trajectory
    EXPECT_TRUE(Drawn(drawing, store, options).empty()) << Name(drawing);
  }
}

TEST(OverlayOptions, RedrawRemembersTheOptionsItDrewWith) {
  const TrackStore store = PointAndTrajectory();
  auto overlay = CreateOverlayResources(kClient);
  OverlayOptions options;
  options.colouring = OverlayColouring::ById;
  RedrawOverlays(*overlay, {store, kRect, options}, true);
  EXPECT_EQ(overlay->shown, (OverlayFrame{0, true, kRect, options}));
  EXPECT_NE(overlay->shown, (OverlayFrame{0, true, kRect, {}}));
}

}  // namespace
}  // namespace ostrel
