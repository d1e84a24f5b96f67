/*
 * Checks the arithmetic that places a 16:9 canvas in an output of arbitrary size. Letterbox::Fit
 * gives the rectangle in output pixels, and the other checks build on it: mapping points both
 * ways, expressing the whole output and its safe part in canvas units, and choosing the pixel size
 * of the world's picture. The expected values are worked out by hand, apart from a sweep over
 * window heights that tests rules instead of numbers.
 */
#include "platform/Letterbox.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Letterbox, FitsTheLargestWholePixel16By9RectangleCentred) {
  struct Case {
    const char* name;
    int width, height;
    Letterbox expected;
  };
  // The derived side is rounded to the nearest pixel, and an odd leftover goes below: 1001 * 9 /
  // 16 = 563.06 gives 563, and (700 - 563) / 2 = 68.5 gives y 68. For the portrait phone 607.5
  // becomes 608.
  const Case cases[] = {
      {"exact", 1280, 720, {0, 0, 1280, 720}},
      {"double", 2560, 1440, {0, 0, 2560, 1440}},
      {"taller: bars above and below", 1280, 800, {0, 40, 1280, 720}},
      {"wider: bars left and right", 2400, 1080, {240, 0, 1920, 1080}},
      {"odd remainder", 1001, 700, {0, 68, 1001, 563}},
      {"portrait phone", 1080, 2340, {0, 866, 1080, 608}},
      {"tiny", 1, 1, {0, 0, 1, 1}},
      {"zero counts as one", 0, -5, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
  }
}

TEST(Letterbox, MapsTheCanvasOntoTheViewAndBack) {
  const Letterbox box = Letterbox::Fit(1280, 800);  // 40-pixel bars above and below
  EXPECT_FLOAT_EQ(box.Scale(), 1.0f);
  EXPECT_EQ(box.CanvasToOutput({0, 0}), engine::Vec2(0, 40));
  EXPECT_EQ(box.CanvasToOutput({1280, 720}), engine::Vec2(1280, 760));
  const Letterbox wide = Letterbox::Fit(2400, 1080);
  EXPECT_FLOAT_EQ(wide.Scale(), 1.5f);
  // The bar is added after scaling: 240 + 100 * 1.5 = 390, and 200 * 1.5 = 300 with no bar above.
  EXPECT_EQ(wide.CanvasToOutput({100, 200}), engine::Vec2(390, 300));
  EXPECT_EQ(wide.OutputToCanvas({390, 300}), engine::Vec2(100, 200));

  // The whole output in canvas units: the bars reach past the canvas on two sides.
  const engine::UiScreen tall = box.ScreenOf({1280, 800});
  EXPECT_FLOAT_EQ(tall.area.x, 0.0f);
  EXPECT_FLOAT_EQ(tall.area.y, -40.0f);
  EXPECT_FLOAT_EQ(tall.area.height, 800.0f);
  const engine::UiScreen phone = wide.ScreenOf({2400, 1080});
  // The 240-pixel bar is 240 / 1.5 = 160 canvas units, left of the canvas's origin and so
  // negative.
  EXPECT_FLOAT_EQ(phone.area.x, -160.0f);
  EXPECT_FLOAT_EQ(phone.area.width, 1600.0f);
  EXPECT_FLOAT_EQ(phone.area.height, 720.0f);
  // With no insets given, the safe area starts where the whole area does.
  EXPECT_FLOAT_EQ(phone.safe.x, phone.area.x);
}

TEST(Letterbox, TheSafeAreaKeepsClearOfTheInsets) {
  // 2400 x 1080, 1.5 pixels per canvas unit: the screen is x -160..1440, y 0..720.
  const Letterbox phone = Letterbox::Fit(2400, 1080);
  struct Case {
    const char* name;
    SafeInsets insets;
    engine::UiRect safe;
  };
  // Insets are in output pixels and are divided by the scale: 84 / 1.5 = 56 moves the left edge
  // from -160 to -104 and takes 112 off the width, and 42 / 1.5 = 28 comes off the height. When
  // insets meet, the size stops at zero instead of going negative.
  const Case cases[] = {
      {"none", {}, {-160, 0, 1600, 720}},
      {"a notch either side and a bar below", {84, 0, 84, 42}, {-104, 0, 1488, 692}},
      {"negative or unknown: none", {-30, NAN, -1, -0.0f}, {-160, 0, 1600, 720}},
      {"insets that meet: nothing safe", {1500, 0, 1500, 2000}, {840, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::UiScreen screen = phone.ScreenOf({2400, 1080}, c.insets);
    EXPECT_FLOAT_EQ(screen.area.x, -160.0f);
    EXPECT_FLOAT_EQ(screen.area.width, 1600.0f);
    EXPECT_FLOAT_EQ(screen.safe.x, c.safe.x);
    EXPECT_FLOAT_EQ(screen.safe.y, c.safe.y);
    EXPECT_FLOAT_EQ(screen.safe.width, c.safe.width);
    EXPECT_FLOAT_EQ(screen.safe.height, c.safe.height);
  }
}

TEST(WorldPicture, AWholeNumberOfPixelsPerArtPixelTheMostThatFitTheLetterbox) {
  // The game's view: 14 units, 224 pixels of its art high.
  const engine::Vec2 game(14.0f * engine::kViewAspect, 14.0f);
  struct Case {
    const char* name;
    engine::Vec2 view;
    int outputWidth, outputHeight;
    int width, height;
  };
  // At 720p, 720 / 224 = 3.2 gives three pixels per art pixel, so 672 high. The width is rounded
  // only after multiplying: 3 * 398.2 = 1194.7 gives 1195, not 3 * 398 = 1194. A view that is
  // zero, NaN or infinite gives an empty picture.
  const Case cases[] = {
      {"720p: three pixels per art pixel", game, 1280, 720, 1195, 672},
      {"phone, 2400 x 1080 with bars: four", game, 2400, 1080, 1593, 896},
      {"a little less than twice the art: one", game, 796, 447, 398, 224},
      {"twice the art: two", game, 796, 448, 796, 448},
      {"the art's own size: one", game, 398, 224, 398, 224},
      {"11.25 units at 720p: exactly the letterbox", {20.0f, 11.25f}, 1280, 720, 1280, 720},
      {"a window smaller than the art: the letterbox's size", game, 320, 180, 320, 180},
      {"no view", {0.0f, 0.0f}, 1280, 720, 0, 0},
      {"a view of no width", {0.0f, 14.0f}, 1280, 720, 0, 0},
      {"a view of NaN", {NAN, NAN}, 1280, 720, 0, 0},
      {"an endless view", {INFINITY, INFINITY}, 1280, 720, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldPicture picture = WorldPicture::For(c.view, Letterbox::Fit(c.outputWidth, c.outputHeight));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
  }
  // Every window taller than the art: a whole multiple of it, enlarged by less than one multiple.
  for (int height = 224; height <= 2200; ++height) {
    const Letterbox box = Letterbox::Fit(height * 2, height);
    const WorldPicture picture = WorldPicture::For(game, box);
    ASSERT_EQ(picture.height % 224, 0) << height;
    ASSERT_LE(picture.height, box.height) << height;
    // Together with the check above, this pins the largest multiple that fits: for a height of
    // 1000 only 896 lies above 776 and within 1000.
    ASSERT_GT(picture.height, box.height - 224) << height;
    ASSERT_LE(picture.width, box.width) << height;
  }
}

}  // namespace
}  // namespace platform
