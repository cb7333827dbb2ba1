// The View menu's drawing choices on the real main window: the items and their defaults,
// and each choice redrawing the overlay of the frame on screen at once.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "app/control_bar.h"
#include "overlay/id_palette.h"
#include "overlay/overlay_state.h"
#include "tests/app/opened_viewer.h"
#include "tests/support/file_content.h"
#include "viewer/overlay_choices.h"

namespace ostrel::testing {
namespace {

// Mask pixels are compared with the alpha byte masked off, so only the red, green and blue bits
// count.
constexpr QRgb kWhite = 0xFFFFFFu;

class ViewMenuTest : public OpenedViewerTest {
 protected:
  // The View menu's item of `text`, in the menu or one of its submenus.
  QAction* Item(const char* text) {
    // findChildren searches all descendants, so items inside submenus are found too; actions that
    // carry a submenu are skipped so that a submenu's title never matches.
    for (QAction* action : window_->viewMenu().findChildren<QAction*>()) {
      // The items' texts as shown, without the mark of their access key.
      if (action->text().remove(QLatin1Char('&')) == QString::fromUtf8(text) &&
          action->menu() == nullptr)
        return action;
    }
    // A missing item records a failure and hands back a static dummy action, so the caller's
    // trigger or isChecked still runs without crashing.
    ADD_FAILURE() << "no item " << text;
    static QAction none;
    return &none;
  }
  // The items as the user sees them when the menu opens.
  void OpenMenu() { emit window_->viewMenu().aboutToShow(); }

  // The copy keeps the snapshot fixed while later choices redraw the surface.
  QImage Mask() { return Surface(*State().overlay).copy(); }
  int PaintedCount(const QImage& mask) {
    int painted = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) painted += (mask.pixel(x, y) & kWhite) != 0 ? 1 : 0;
    return painted;
  }
  // The drawn disc is off-centre around the point, so its centre pixel lies one up and one left of
  // the point's screen position.
  QPoint DiscCentre(const TrackPoint& point) { return OnScreen(point.x, point.y) - QPoint(1, 1); }
  QPoint BoxLeftEdge(std::int32_t trajectory) {
    // BoxOf returns left, bottom, right, top; the probe sits on the left edge halfway between
    // bottom and top.
    const auto [left, bottom, right, top] = BoxOf(trajectory, Slot());
    return OnScreen(left, (bottom + top) / 2);
  }
};

TEST_F(ViewMenuTest, TheItemsShowTodaysDrawing) {
  OpenMenu();
  // The defaults are points, trails and boxes on, a 51-sample trail, single line width and colour
  // by kind.
  for (const char* on : {"Points", "Trails", "Boxes", "51 samples", "×1", "By kind"}) {
    EXPECT_TRUE(Item(on)->isCheckable()) << on;
    EXPECT_TRUE(Item(on)->isChecked()) << on;
  }
  for (const char* off : {"Trajectory ids", "10 samples", "25 samples", "100 samples",
                          "250 samples", "Whole trajectory", "×2", "×4", "By trajectory id"}) {
    EXPECT_TRUE(Item(off)->isCheckable()) << off;
    EXPECT_FALSE(Item(off)->isChecked()) << off;
  }
  EXPECT_FALSE(Item("Clear followed trajectory")->isEnabled());
  EXPECT_EQ(State().overlayOptions, OverlayOptions{});
  QStringList submenus;
  // Only top-level actions are read here, so only the direct submenus' titles are collected.
  for (QAction* action : window_->viewMenu().actions())
    if (action->menu() != nullptr) submenus << action->text().remove(QLatin1Char('&'));
  EXPECT_TRUE(submenus.contains("Trail length") && submenus.contains("Line width") &&
              submenus.contains("Colour"))
      << submenus.join(", ").toStdString();
}

TEST_F(ViewMenuTest, EachChoiceRedrawsTheFrameOnScreenAtOnce) {
  OpenAndHold();
  const std::int32_t slot = Slot();
  const QImage usual = Mask();
  // Precondition: the first trajectory's box is drawn at the probe, otherwise the box checks below
  // would prove nothing.
  ASSERT_NE(MaskAt(BoxLeftEdge(0)), 0u);

  Item("Trails")->trigger();
  EXPECT_FALSE(State().overlayOptions.trails);
  EXPECT_FALSE(Item("Trails")->isChecked());
  const QImage noTrails = Mask();
  EXPECT_NE(noTrails, usual) << "the trails went at once, on the same frame";
  EXPECT_LT(PaintedCount(noTrails), PaintedCount(usual));
  EXPECT_NE(MaskAt(BoxLeftEdge(0)), 0u) << "the boxes stay";
  Item("Trails")->trigger();
  // Switching a part off and on again must restore the mask pixel for pixel.
  EXPECT_EQ(Mask(), usual) << "and come back exactly";

  Item("Boxes")->trigger();
  EXPECT_EQ(MaskAt(BoxLeftEdge(0)), 0u);
  Item("Boxes")->trigger();
  Item("Points")->trigger();
  // With points off no disc centre is pure white; the check is not for zero because trails or
  // boxes may still cross there.
  for (const TrackPoint& point : PointsOf(Slot())) EXPECT_NE(MaskAt(DiscCentre(point)), kWhite);
  Item("Points")->trigger();
  EXPECT_EQ(Mask(), usual);

  Item("×4")->trigger();
  EXPECT_EQ(State().overlayOptions.lineScale, 4);
  // Four times the line width must more than double the painted pixels.
  EXPECT_GT(PaintedCount(Mask()), 2 * PaintedCount(usual));
  Item("×1")->trigger();
  EXPECT_EQ(Mask(), usual);

  Item("By trajectory id")->trigger();
  OpenMenu();
  EXPECT_TRUE(Item("By trajectory id")->isChecked());
  EXPECT_FALSE(Item("By kind")->isChecked());
  const std::int32_t id = State().trackStore.trajectories[0].header.id;
  // In id colouring the box edge takes the id's palette colour, with alpha masked off.
  EXPECT_EQ(MaskAt(BoxLeftEdge(0)), IdColour(id).rgb() & kWhite);
  Item("By kind")->trigger();

  Item("Trajectory ids")->trigger();
  EXPECT_GT(PaintedCount(Mask()), PaintedCount(usual));
  Item("Trajectory ids")->trigger();

  Item("10 samples")->trigger();
  // "10 samples" is stored as a reach of 9, the samples drawn besides the current one.
  EXPECT_EQ(State().overlayOptions.trailReach, 9);
  Item("Whole trajectory")->trigger();
  EXPECT_EQ(State().overlayOptions.trailReach, kWholeTrail);
  Item("51 samples")->trigger();
  EXPECT_EQ(Mask(), usual);
  EXPECT_EQ(Slot(), slot) << "no frame moved while choosing";
}

TEST_F(ViewMenuTest, AFollowedTrajectoryCanBeCleared) {
  OpenAndHold();
  const QImage usual = Mask();
  OverlayOptions following = State().overlayOptions;
  // Following is chosen outside the menu, through ChooseOverlayOptions, which redraws and enables
  // the clear item.
  following.followed = 0;
  ChooseOverlayOptions(State(), *window_, following);
  EXPECT_NE(Mask(), usual) << "the followed path is drawn at once";
  OpenMenu();
  QAction* clear = Item("Clear followed trajectory");
  ASSERT_TRUE(clear->isEnabled());
  clear->trigger();
  EXPECT_FALSE(State().overlayOptions.followed.has_value());
  EXPECT_FALSE(clear->isEnabled());
  EXPECT_EQ(Mask(), usual);
}

TEST_F(ViewMenuTest, ChoicesMadeBeforeAVideoIsOpenDrawItsFirstFrame) {
  Item("Boxes")->trigger();
  Item("×2")->trigger();
  EXPECT_FALSE(State().overlayOptions.boxes);
  OpenAndHold();
  // Options chosen before an Open are kept in the state and used for the first overlay drawn.
  EXPECT_EQ(State().overlay->shown.options, State().overlayOptions);
  EXPECT_EQ(MaskAt(BoxLeftEdge(0)), 0u);
}

TEST_F(ViewMenuTest, CapturesDrawAsTheMenuChooses) {
  OpenAndHold();
  const auto click = [this](int id) {
    qobject_cast<QAbstractButton*>(window_->controlBar().control(id))->click();
  };
  const auto bytes = [this](const char* name) { return FileContent(folder_.path() / name); };
  click(1008);  // Grabber
  click(1009);  // Capture: 1.bmp and 2.bmp as ever
  for (const char* part : {"Points", "Trails", "Boxes"}) Item(part)->trigger();
  click(1009);  // 3.bmp with nothing drawn
  ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  const auto plain = bytes("1.bmp");
  const auto usual = bytes("2.bmp");
  const auto bare = bytes("3.bmp");
  // A 54-byte header plus 160 × 120 pixels of 3 bytes each; a 480-byte row is already a multiple
  // of 4, so there is no padding.
  ASSERT_EQ(plain.size(), 54u + 160u * 120u * 3u);
  ASSERT_EQ(bare.size(), plain.size());
  ASSERT_EQ(usual.size(), plain.size());
  const auto pixels = [](const std::vector<std::uint8_t>& file) {
    // Dropping the 54-byte header compares pixel data alone.
    return std::vector<std::uint8_t>(file.begin() + 54, file.end());
  };
  EXPECT_NE(pixels(usual), pixels(plain));
  EXPECT_EQ(pixels(bare), pixels(plain)) << "nothing chosen, nothing drawn";
}

}  // namespace
}  // namespace ostrel::testing
