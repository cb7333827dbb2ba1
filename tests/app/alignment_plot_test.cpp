// The evidence the alignment's result box draws: the scales and labels of its plots, the
// colours on a light and a dark style, and, in the pixels, the peak's lobe and the suggested
// shift where the scores put them and each part of the video at its correction.
#include "app/alignment_plot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/alignment_parts_plot.h"
#include "app/plot_colours.h"
#include "tests/app/hand_made_outcome.h"

namespace ostrel::testing {
namespace {

QImage Rendered(QWidget& widget, QSize size) {
  widget.resize(size);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & RGB_MASK; }

TEST(PlotScaleTest, AShiftLandsOnTheColumnItsShareOfTheRangeGives) {
  const QRect area(QPoint(10, 20), QPoint(410, 120));  // 401 columns: 0 in the middle one
  const struct {
    std::int32_t rangeMs;
    std::int32_t shiftMs;
    int column;
  } cases[] = {
      {10'000, -10'000, 10}, {10'000, 0, 210},      {10'000, 10'000, 410},
      {10'000, 5'000, 310},  {10'000, -25, 210},    {10'000, 25, 211},
      {30'000, -30'000, 10}, {30'000, 30'000, 410}, {3'600'000, 0, 210},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShiftScale(c.rangeMs, area).PixelOf(c.shiftMs), c.column)
        << c.shiftMs << " ms of " << c.rangeMs;
  }
}

TEST(PlotScaleTest, AnUpwardAxisRunsFromTheBottomPixelToTheTopOne) {
  const PlotScale y{-1500.0, -1400.0, 120, 20};
  EXPECT_EQ(y.PixelOf(-1500.0), 120);
  EXPECT_EQ(y.PixelOf(-1400.0), 20);
  EXPECT_EQ(y.PixelOf(-1450.0), 70);
  EXPECT_EQ(y.PixelOf(-1350.0), -30);  // outside the span, outside the pixels
  // A span of one value puts everything in the middle rather than dividing by nothing.
  EXPECT_EQ((PlotScale{5.0, 5.0, 0, 100}.PixelOf(5.0)), 50);
}

TEST(PlotScaleTest, TicksFallOnRoundStepsWithinTheSpan) {
  const struct {
    double from;
    double to;
    int most;
    std::vector<double> ticks;
  } cases[] = {
      {-10'000, 10'000, 8, {-10'000, -5'000, 0, 5'000, 10'000}},
      {-30'000, 30'000, 8, {-30'000, -20'000, -10'000, 0, 10'000, 20'000, 30'000}},
      {-3'600'000,
       3'600'000,
       8,
       {-3'000'000, -2'000'000, -1'000'000, 0, 1'000'000, 2'000'000, 3'000'000}},
      {0, 95'000, 8, {0, 20'000, 40'000, 60'000, 80'000}},
      {-1'530, -1'430, 3, {-1'500, -1'450}},
      {5, 5, 8, {}},
  };
  for (const auto& c : cases) {
    const std::vector<double> ticks = RoundTicks(c.from, c.to, c.most);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.from << " to " << c.to;
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]);
  }
}

TEST(PlotScaleTest, LabelsReadAsSecondsOfShiftAndPositionsInTheVideo) {
  const std::pair<std::int32_t, const char*> seconds[] = {
      {-10'000, "-10 s"}, {0, "0 s"}, {10'000, "+10 s"}, {2'500, "+2.5 s"}, {3'600'000, "+3600 s"}};
  for (const auto& [ms, label] : seconds) EXPECT_EQ(SecondsLabel(ms), label);
  const std::pair<std::int64_t, const char*> positions[] = {
      {0, "0:00"}, {59'999, "0:59"}, {80'000, "1:20"}, {3'723'000, "1:02:03"}};
  for (const auto& [ms, label] : positions) EXPECT_EQ(PositionLabel(ms), label);
}

TEST(PlotColoursTest, MarksStandOutOnALightStyleAndADarkOne) {
  const std::pair<QColor, QColor> styles[] = {
      {QColor(255, 255, 255), QColor(0, 0, 0)},     // base, text of a light style
      {QColor(42, 42, 42), QColor(255, 255, 255)},  // and of a dark one
  };
  for (const auto& [base, text] : styles) {
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    const PlotColours colours = PlotColoursFor(palette);
    SCOPED_TRACE(base.name().toStdString());
    EXPECT_EQ(colours.back, base);
    EXPECT_EQ(colours.ink, text);
    EXPECT_GE(ContrastRatio(colours.ink, colours.back), 4.5);
    EXPECT_GE(ContrastRatio(colours.ink, colours.lobe), 4.5);
    EXPECT_GE(ContrastRatio(colours.accent, colours.back), 3.0);
    EXPECT_GE(ContrastRatio(colours.accent, colours.lobe), 3.0);
    EXPECT_GE(ContrastRatio(colours.faint, colours.back), 3.0);
    EXPECT_GE(ContrastRatio(colours.frame, colours.back), 2.0);
    EXPECT_NE(colours.lobe, colours.back);
  }
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(90, 90, 90), QColor(90, 90, 90)), 1.0);
}

TEST(CurvePointsTest, EachColumnKeepsItsLowestAndHighestScoreInOrder) {
  const std::vector<std::int32_t> shifts{-4, -3, -2, -1, 0, 1, 2, 3, 4};
  const std::vector<double> scores{1, 5, 2, 3, 3, 9, 0, 4, 4};
  // Columns 0 to 4 hold the shifts -4; -3 and -2; -1 and 0; 1 and 2; 3 and 4.
  const PlotScale x{-4.0, 4.0, 0, 4};
  const PlotScale y{0.0, 10.0, 100, 0};
  const std::vector<QPoint> points = CurvePoints(shifts, scores, x, y);
  // A column of equal scores is one point; a falling one is drawn high, then low.
  const std::vector<QPoint> expected{{0, 90}, {1, 50},  {1, 80}, {2, 70},
                                     {3, 10}, {3, 100}, {4, 60}};
  EXPECT_EQ(points, expected);
}

// A hand-made analysis: where its lobe and shift are drawn, column by column.
struct PeakCase {
  const char* name;
  AlignmentVerdict verdict;
  std::int32_t rangeMs;
  std::int32_t peakMs;
  std::int32_t lobeFromMs;
  std::int32_t lobeToMs;
};

class AlignmentPlotPixelTest : public ::testing::TestWithParam<PeakCase> {};

TEST_P(AlignmentPlotPixelTest, TheLobeIsShadedAndAFoundShiftMarkedWhereTheyLie) {
  const PeakCase& c = GetParam();
  AlignmentSuggestion suggestion;
  suggestion.verdict = c.verdict;
  suggestion.shiftMs = c.verdict == AlignmentVerdict::Found ? c.peakMs : 0;
  suggestion.lobeFromMs = c.lobeFromMs;
  suggestion.lobeToMs = c.lobeToMs;
  const AlignmentOutcome outcome = HandMadeOutcome(c.rangeMs, 40, c.peakMs, suggestion);
  AlignmentPlot plot(outcome, c.rangeMs);
  const QImage image = Rendered(plot, QSize(440, 170));
  const PlotColours colours = PlotColoursFor(plot.palette());
  const QRect area = plot.PlotArea();
  ASSERT_GT(area.width(), 300);
  ASSERT_GT(area.height(), 60);
  // Worked out here, not through the plot's own scale.
  const auto column = [&](std::int32_t shiftMs) {
    return area.left() +
           static_cast<int>(std::lround((shiftMs + c.rangeMs) *
                                        static_cast<double>(area.width() - 1) / (2.0 * c.rangeMs)));
  };
  const int lobeFrom = column(c.lobeFromMs);
  const int lobeTo = column(c.lobeToMs);
  const int shift = column(c.peakMs);
  // The top rows lie above the curve, which keeps clear of the frame.
  const int row = area.top() + 1;
  for (int x = area.left(); x <= area.right(); ++x) {
    QColor expected = colours.back;
    if (x >= lobeFrom && x <= lobeTo) expected = colours.lobe;
    if (c.verdict == AlignmentVerdict::Found && std::abs(x - shift) <= 1) expected = colours.accent;
    ASSERT_EQ(Pixel(image, x, row), expected.rgb() & RGB_MASK) << "column " << x;
  }
  // The ends of the range are drawn in ink beside the plot.
  EXPECT_EQ(Pixel(image, area.left() - 1, row), colours.ink.rgb() & RGB_MASK);
  EXPECT_EQ(Pixel(image, area.right() + 1, row), colours.ink.rgb() & RGB_MASK);
  // The curve's highest point is the peak: the topmost pixel drawn in the area that is none
  // of the marks lies in the peak's column or its neighbours.
  const std::vector<QRgb> marks{colours.back.rgb() & RGB_MASK, colours.lobe.rgb() & RGB_MASK,
                                colours.accent.rgb() & RGB_MASK, colours.faint.rgb() & RGB_MASK};
  std::optional<QPoint> top;
  for (int y = area.top(); y <= area.bottom() && !top; ++y) {
    for (int x = area.left(); x <= area.right() && !top; ++x) {
      if (std::find(marks.begin(), marks.end(), Pixel(image, x, y)) == marks.end()) top = {x, y};
    }
  }
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->x(), shift, 2);
  EXPECT_GT(top->y(), row);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, AlignmentPlotPixelTest,
    ::testing::Values(
        PeakCase{"found", AlignmentVerdict::Found, 10'000, 1'480, 1'200, 1'760},
        PeakCase{"foundEarly", AlignmentVerdict::Found, 10'000, -6'000, -6'400, -5'560},
        PeakCase{"edge", AlignmentVerdict::Edge, 10'000, 9'960, 9'600, 10'000},
        PeakCase{"ambiguousWide", AlignmentVerdict::Ambiguous, 30'000, -20'000, -20'400, -19'600}),
    [](const ::testing::TestParamInfo<PeakCase>& tried) { return tried.param.name; });

TEST(AlignmentPlotTest, WithoutAPeakNothingIsShaded) {
  for (const AlignmentVerdict verdict :
       {AlignmentVerdict::NoMotion, AlignmentVerdict::NoDetections, AlignmentVerdict::Ambiguous}) {
    AlignmentSuggestion suggestion;
    suggestion.verdict = verdict;  // the lobe left at 0 to 0: no peak to speak of
    const AlignmentOutcome outcome = HandMadeOutcome(10'000, 40, 0, suggestion);
    AlignmentPlot plot(outcome, 10'000);
    const QImage image = Rendered(plot, QSize(440, 170));
    const PlotColours colours = PlotColoursFor(plot.palette());
    const QRect area = plot.PlotArea();
    for (int x = area.left(); x <= area.right(); ++x)
      ASSERT_EQ(Pixel(image, x, area.top() + 1), colours.back.rgb() & RGB_MASK) << x;
  }
}

TEST(AlignmentPartsPlotTest, EachFoundPartIsABarAtItsCorrectionAndTheOthersHollow) {
  AlignmentSuggestion whole;
  whole.verdict = AlignmentVerdict::Found;
  whole.shiftMs = -1'280;
  AlignmentOutcome outcome = HandMadeOutcome(10'000, 40, -1'280, whole);
  outcome.parts = HandMadeParts({-1'300, std::nullopt, -1'260}, 40'000);
  AlignmentPartsPlot plot(outcome);
  const QImage image = Rendered(plot, QSize(440, 130));
  const PlotColours colours = PlotColoursFor(plot.palette());
  const QRect area = plot.PlotArea();
  ASSERT_GT(area.height(), 40);
  const QRgb ink = colours.ink.rgb() & RGB_MASK;
  const PlotScale x = plot.PositionScale();
  const PlotScale y = plot.CorrectionScale();
  const auto inkRows = [&](int column) {
    std::vector<int> rows;
    for (int row = area.top(); row <= area.bottom(); ++row)
      if (Pixel(image, column, row) == ink) rows.push_back(row);
    return rows;
  };
  // Corrections in timeadj.log's sign: the log's own -200 ms and the part's shift.
  const int first = y.PixelOf(-1'500);
  const int last = y.PixelOf(-1'460);
  EXPECT_LT(last, first);  // the larger correction higher up
  EXPECT_EQ(inkRows(x.PixelOf(20'000)), (std::vector<int>{first - 1, first, first + 1}));
  EXPECT_EQ(inkRows(x.PixelOf(100'000)), (std::vector<int>{last - 1, last, last + 1}));
  EXPECT_TRUE(inkRows(x.PixelOf(60'000)).empty());
  // The part without an answer is outlined in the faint colour, across the plot's height.
  const int outline = x.PixelOf(40'000) + 2;
  int faintRows = 0;
  for (int row = area.top(); row <= area.bottom(); ++row)
    faintRows += Pixel(image, outline, row) == (colours.faint.rgb() & RGB_MASK) ? 1 : 0;
  EXPECT_GE(faintRows, area.height() / 3);
  // The bars span their parts: ink up to near each end of the first part, none in the gap.
  EXPECT_EQ(Pixel(image, x.PixelOf(0) + 2, first), ink);
  EXPECT_EQ(Pixel(image, x.PixelOf(40'000) - 2, first), ink);
  EXPECT_NE(Pixel(image, x.PixelOf(40'000) + 3, first), ink);
}

}  // namespace
}  // namespace ostrel::testing
