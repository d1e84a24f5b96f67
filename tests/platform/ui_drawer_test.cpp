/*
 * Turns widgets into draw-list quads and checks the numbers in those quads, without rendering
 * anything. Add puts a widget on an object of its own; Draw steps the world, clears the one shared
 * list to the letterbox of the requested output size and lets DrawUi refill it. Expected positions
 * are canvas units times the letterbox scale, plus the bar. The default output of 1280 x 720 is
 * the size of the canvas, so there the numbers carry over unchanged.
 */
#include "platform/UiDrawer.hpp"

#include <gtest/gtest.h>

#include "engine/GameObject.hpp"
#include "engine/TouchControl.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "platform/BitmapFont.hpp"
#include "platform/DrawList.hpp"

namespace platform {
namespace {

using engine::Color;

// The image name is resolved beside the metrics file: "f.png" named in "UI/f.txt" becomes the
// sheet "UI/f.png" that the label test expects.
BitmapFont TestFont() {
  // Cells of 8 x 12 pixels, 16 to a row, from ' '.
  constexpr const char* kMetrics = "image f.png\ncell 8 12\nfirst 32\ncount 95\ncolumns 16\n";
  return BitmapFont::Parse(kMetrics, "UI/f.txt").Value();
}

class UiDrawerTest : public ::testing::Test {
 protected:
  // W needs a rect and an order. The reference stays usable for later changes, which the next Draw
  // picks up.
  template <class W>
  W& Add(engine::UiRect rect, int order = 0) {
    auto& w = world.CreateObject("widget").AddComponent<W>();
    w.rect = rect;
    w.order = order;
    return w;
  }
  // Returns the fixture's own list, not a copy, so the next call overwrites what earlier
  // references see: read or copy a quad before drawing again. The frame has zero length, so no
  // game time passes. A null font means that labels cannot be drawn.
  const DrawList& Draw(int width = 1280, int height = 720, const BitmapFont* f = nullptr, bool touchControls = true) {
    world.Frame(0.0f);
    list.Clear(Letterbox::Fit(width, height));
    DrawUi(world, f, list, touchControls);
    return list;
  }

  engine::World world;
  DrawList list;
  const BitmapFont font = TestFont();
};

TEST_F(UiDrawerTest, ScalesTheCanvasIntoTheLetterboxAndDrawsByOrder) {
  Add<engine::Panel>({10, 20, 100, 50}, 5).color = {1, 0, 0, 1};
  Add<engine::Panel>({0, 0, 1280, 720}, -1).color = {0, 0, 0, 0.5f};
  auto& image = Add<engine::Image>({0, 0, 64, 32}, 5);  // same order as the red panel: after it
  image.sprite = engine::Sprite{"UI/heart.png", 2, 3, 16, 8};
  image.color = {0, 1, 0, 1};
  // It has the highest order, so it would come last if inactive owners were drawn; the count of
  // three shows it is skipped.
  auto& off = Add<engine::Panel>({0, 0, 10, 10}, 9);
  off.Owner().SetActive(false);

  const DrawList& out = Draw(2560, 1600);  // twice the canvas, 80-pixel bars above and below
  ASSERT_EQ(out.overlay.size(), 3u);
  EXPECT_EQ(out.overlay[0].color.a, 0.5f);
  EXPECT_EQ(out.overlay[0].height, 1440.0f);
  const DrawQuad& red = out.overlay[1];
  EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(red.sheet.empty());
  // Scale 2 and an 80-pixel top bar: x is 10 * 2 = 20 and y is 20 * 2 + 80 = 120.
  EXPECT_EQ(red.x, 20.0f);
  EXPECT_EQ(red.y, 120.0f);
  EXPECT_EQ(red.width, 200.0f);
  EXPECT_EQ(red.height, 100.0f);
  const DrawQuad& picture = out.overlay[2];
  EXPECT_EQ(picture.sheet, "UI/heart.png");
  // Source rectangles stay in sheet pixels; the scale applies to the destination alone, 64 * 2 =
  // 128 wide.
  EXPECT_EQ(picture.sourceX, 2);
  EXPECT_EQ(picture.sourceHeight, 8);
  EXPECT_EQ(picture.width, 128.0f);
}

TEST_F(UiDrawerTest, AButtonThatCannotBePressedIsDimmed) {
  auto& button = Add<engine::Button>({0, 0, 100, 100});
  button.color = {1, 1, 1, 1};
  EXPECT_EQ(Draw().overlay.at(0).color, (Color{1, 1, 1, 1}));
  button.interactable = false;
  const Color dimmed = Draw().overlay.at(0).color;
  // The checks ask just for less red and less alpha than before, so the strength of the dimming
  // can change freely.
  EXPECT_LT(dimmed.r, 1.0f);
  EXPECT_LT(dimmed.a, 1.0f);
}

TEST_F(UiDrawerTest, ASlicedPictureKeepsItsCornersAndStretchesItsEdgesAndMiddle) {
  // A 48 x 48 frame with borders of 16, 8, 12 and 4 pixels, drawn two canvas units a pixel.
  auto& panel = Add<engine::Image>({100, 50, 200, 120});
  panel.sprite = engine::Sprite{"UI/panel.png", 10, 20, 48, 48};
  panel.slice = {16, 8, 12, 4, 2.0f};
  const DrawList& out = Draw();
  ASSERT_EQ(out.overlay.size(), 9u);
  // Columns first: the borders take 16 and 12 of the 48 source pixels and leave 20. At two units a
  // pixel they become 32 and 24, leaving 200 - 32 - 24 = 144 for the middle. The right column
  // starts at 300 - 24 = 276. Rows work the same way with 8 and 4.
  const int sourceX[] = {10, 26, 46};
  const int sourceWidth[] = {16, 20, 12};
  const float x[] = {100, 132, 276};
  const float width[] = {32, 144, 24};
  const int sourceY[] = {20, 28, 64};
  const int sourceHeight[] = {8, 36, 4};
  const float y[] = {50, 66, 162};
  const float height[] = {16, 96, 8};
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const DrawQuad& q = out.overlay[i];
    // Quads are expected row by row, left to right, so index 5 is the right end of the middle row.
    const std::size_t column = i % 3;
    const std::size_t row = i / 3;
    EXPECT_EQ(q.sheet, "UI/panel.png");
    EXPECT_EQ(q.sourceX, sourceX[column]);
    EXPECT_EQ(q.sourceWidth, sourceWidth[column]);
    EXPECT_EQ(q.x, x[column]);
    EXPECT_EQ(q.width, width[column]);
    EXPECT_EQ(q.sourceY, sourceY[row]);
    EXPECT_EQ(q.sourceHeight, sourceHeight[row]);
    EXPECT_EQ(q.y, y[row]);
    EXPECT_EQ(q.height, height[row]);
  }
  // Smaller than its borders: they share the room, nothing is drawn outside or inside out.
  panel.rect = {0, 0, 20, 10};
  // The borders ask for 32 + 24 = 56 units across and 16 + 8 = 24 down, but get 20 and 10. The
  // number of quads is left open here.
  for (const DrawQuad& q : Draw().overlay) {
    EXPECT_GE(q.x, 0.0f);
    EXPECT_LE(q.x + q.width, 20.0f);
    EXPECT_LE(q.y + q.height, 10.0f);
  }
}

TEST_F(UiDrawerTest, TheFocusedButtonOfTheCurrentMenuIsFramedOnTop) {
  engine::GameObject& menu = world.CreateObject("Menu");
  auto& focus = menu.AddComponent<engine::UiFocus>();
  focus.highlight = engine::Sprite{"UI/focus.png", 0, 0, 32, 32};
  focus.margin = 8.0f;
  auto& first = world.CreateObject("First", &menu).AddComponent<engine::Button>();
  first.rect = {100, 100, 50, 40};
  first.order = 3;
  auto& second = world.CreateObject("Second", &menu).AddComponent<engine::Button>();
  second.rect = {300, 100, 50, 40};
  Add<engine::Panel>({0, 0, 1280, 720}, 5);  // in front of the buttons, behind the frame
  focus.Focus(second);
  const DrawList& out = Draw();
  ASSERT_EQ(out.overlay.size(), 4u);
  const DrawQuad& frame = out.overlay.back();
  EXPECT_EQ(frame.sheet, "UI/focus.png");
  // The margin of 8 goes on every side of the second button: x is 300 - 8 = 292 and the width 50 +
  // 2 * 8 = 66.
  EXPECT_EQ(frame.x, 292.0f);
  EXPECT_EQ(frame.y, 92.0f);
  EXPECT_EQ(frame.width, 66.0f);
  EXPECT_EQ(frame.height, 56.0f);
  menu.SetActive(false);  // no menu, no frame
  // The buttons are children of the menu and vanish with it; the panel is not, so it alone
  // remains.
  EXPECT_EQ(Draw().overlay.size(), 1u);
}

TEST_F(UiDrawerTest, TouchControlsAreDrawnLikeImagesBrighterWhileHeldWhenShown) {
  auto& control = Add<engine::TouchControl>({100, 500, 128, 128}, 2);
  control.sprite = engine::Sprite{"UI/touch_jump.png", 0, 0, 48, 48};
  control.color = {1, 1, 1, 0.4f};
  control.pressedColor = {1, 1, 1, 0.9f};
  // Added after the control but with a lower order, so order must win over the sequence of
  // creation.
  Add<engine::Panel>({0, 0, 1280, 720}, 1);  // behind the control: drawn first

  const DrawList& idle = Draw();
  ASSERT_EQ(idle.overlay.size(), 2u);
  const DrawQuad& q = idle.overlay[1];
  EXPECT_EQ(q.sheet, "UI/touch_jump.png");
  EXPECT_EQ(q.sourceWidth, 48);
  EXPECT_EQ(q.x, 100.0f);
  EXPECT_EQ(q.y, 500.0f);
  EXPECT_EQ(q.width, 128.0f);
  EXPECT_EQ(q.color, control.color);

  engine::TouchFingers fingers(false);
  // The point lies inside the control, which spans 100 to 228 across and 500 to 628 down. The
  // colour is picked when drawing, so holding and letting go show in the next Draw.
  ASSERT_TRUE(fingers.Down(world, 1, {150, 550}));
  EXPECT_EQ(Draw().overlay.at(1).color, control.pressedColor);
  fingers.Up(world, 1);
  EXPECT_EQ(Draw().overlay.at(1).color, control.color);
  EXPECT_EQ(Draw(1280, 720, nullptr, false).overlay.size(), 1u);  // hidden: the panel alone
}

TEST_F(UiDrawerTest, OnAWiderScreenPanelsAndWidgetsPlacedOnItReachOntoTheBars) {
  const Letterbox phone = Letterbox::Fit(2400, 1080);  // 240-pixel bars left and right, 1.5 per unit
  // The world has to be given the same screen that Draw is asked for below, or the placement on
  // the bars would not match the letterbox.
  world.SetScreen(phone.ScreenOf({2400, 1080}));
  Add<engine::Panel>({0, 0, 1280, 720}, 1);
  Add<engine::Image>({0, 0, 64, 64}, 2);
  auto& control = Add<engine::TouchControl>({-150, 600, 100, 100}, 3);
  control.onScreen = true;

  const DrawList& out = Draw(2400, 1080);
  ASSERT_EQ(out.overlay.size(), 3u);
  const DrawQuad& shade = out.overlay[0];
  // The test sets no onScreen on this panel, yet the quad covering the whole canvas is widened to
  // the full 2400 pixels.
  EXPECT_TRUE(shade.onScreen);
  EXPECT_EQ(shade.x, 0.0f);
  EXPECT_EQ(shade.width, 2400.0f);
  const DrawQuad& image = out.overlay[1];
  EXPECT_FALSE(image.onScreen);  // stays in the view, clipped to it
  EXPECT_EQ(image.x, 240.0f);
  EXPECT_EQ(image.width, 96.0f);
  const DrawQuad& onBar = out.overlay[2];
  EXPECT_TRUE(onBar.onScreen);
  // The bar is 240 wide and the control starts 150 units left of the view: 240 - 150 * 1.5 = 15.
  EXPECT_EQ(onBar.x, 15.0f);
}

TEST_F(UiDrawerTest, LaysLabelsOutInFontCellsAlignedInTheirRectangle) {
  struct Case {
    const char* name;
    const char* text;
    engine::Label::Align align;
    // "AB" is 32 wide, so centred it starts at 200 + (100 - 32) / 2 = 234 and on the right at 300
    // - 32 = 268. One line starts at 100 + (40 - 24) / 2 = 108. Two lines are 48 tall, more than
    // the 40 available, so the block starts above the rectangle, at 96.
    std::vector<std::pair<float, float>> glyphs;  // top left of each drawn glyph
  };
  // fontSize 24 on 12-pixel cells: 16 canvas units per character, 24 per line, in a 100 x 40
  // rectangle at (200, 100).
  const Case cases[] = {
      {"left", "AB", engine::Label::Align::Left, {{200, 108}, {216, 108}}},
      {"centred", "AB", engine::Label::Align::Center, {{234, 108}, {250, 108}}},
      {"right", "AB", engine::Label::Align::Right, {{268, 108}, {284, 108}}},
      {"spaces take room but draw nothing", "A B", engine::Label::Align::Left, {{200, 108}, {232, 108}}},
      {"lines stack, centred as a block", "A\nB", engine::Label::Align::Left, {{200, 96}, {200, 120}}},
  };
  auto& label = Add<engine::Label>({200, 100, 100, 40});
  label.fontSize = 24.0f;
  label.color = {1, 1, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.text = c.text;
    label.align = c.align;
    const DrawList& out = Draw(1280, 720, &font);
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(out.overlay.size(), c.glyphs.size());
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
      EXPECT_EQ(out.overlay[i].x, c.glyphs[i].first);
      EXPECT_EQ(out.overlay[i].y, c.glyphs[i].second);
      EXPECT_EQ(out.overlay[i].width, 16.0f);
      EXPECT_EQ(out.overlay[i].sheet, "UI/f.png");
      EXPECT_EQ(out.overlay[i].color, label.color);
    }
  }
  // 'B' sits in cell 34 of the sheet: column 2, row 2.
  label.text = "B";
  // The font starts at 32, so 'B', code 66, is cell 34. With 16 cells a row that gives x = 2 * 8 =
  // 16 and y = 2 * 12 = 24.
  const DrawQuad b = Draw(1280, 720, &font).overlay.at(0);
  EXPECT_EQ(b.sourceX, 16);
  EXPECT_EQ(b.sourceY, 24);
  // Without a font the label is left out.
  EXPECT_TRUE(Draw().overlay.empty());
}

}  // namespace
}  // namespace platform
