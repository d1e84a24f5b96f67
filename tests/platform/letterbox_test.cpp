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
  EXPECT_EQ(wide.CanvasToOutput({100, 200}), engine::Vec2(390, 300));
  EXPECT_EQ(wide.OutputToCanvas({390, 300}), engine::Vec2(100, 200));
  EXPECT_TRUE(box.Contains({0, 40}));
  EXPECT_FALSE(box.Contains({640, 39.5f}));  // on the top bar
  EXPECT_FALSE(box.Contains({640, 760}));    // the bottom bar starts here
}

}  // namespace
}  // namespace platform
