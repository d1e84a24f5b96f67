/*
 * Feeds hand-built draw lists to the renderer and checks the colours of single pixels read back
 * from memory. The fixture builds a surface, an SDL software renderer that draws into it, the
 * renderer under test on top of that, and an empty list whose letterbox fits the surface. A test
 * then fills the list, calls Draw and samples points, mostly well away from edges so that rounding
 * does not matter. One test drives the cache of scaled copies directly, with its own surface and
 * SDL renderer.
 */
#include "platform/SdlRenderer.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "platform/DrawList.hpp"
#include "platform/SdlScaledCopies.hpp"

// SDL's software renderer draws into a plain surface: no display needed.

namespace platform {
namespace {

// Alpha is left out, so comparisons see colour alone. The stream operator lets a failed EXPECT_EQ
// print the colours.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Four bytes a pixel lets the tests read and write pixels as Uint32. SDL zeroes the new pixels, so
// an untouched surface is fully transparent.
Surface MakeSurface(int width, int height) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target);
    sdl = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    renderer = std::make_unique<SdlRenderer>(sdl, resources);
    list.Clear(Letterbox::Fit(target->w, target->h));
  }
  // The renderer goes first, while the SDL renderer it was given still exists. The surface is a
  // member, so it outlives both and is freed with the fixture.
  void TearDown() override {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
  }

  // The pitch counts bytes, so the row is found with byte arithmetic before the cast to 32-bit
  // pixels. There is no bounds check: x must stay below 160 and y below 120.
  Rgb At(int x, int y) const {
    Uint8 r, g, b;
    const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], target->format, &r, &g, &b);
    return {r, g, b};
  }

  // A 2 x 1 sheet: red on the left, blue on the right.
  void AddTwoColourSheet() {
    const Surface sheet = MakeSurface(2, 1);
    auto* pixels = static_cast<Uint32*>(sheet->pixels);
    pixels[0] = SDL_MapRGBA(sheet->format, 255, 0, 0, 255);
    pixels[1] = SDL_MapRGBA(sheet->format, 0, 0, 255, 255);
    // A failed ASSERT here leaves just this helper; the calling test would carry on. The sheet is
    // freed on return, before the test draws.
    ASSERT_TRUE(renderer->Textures().Add("Sprites/two.png", sheet.get()));
  }

  Surface target = MakeSurface(160, 120);  // 4:3, so 15-pixel bars above and below the view
  SDL_Renderer* sdl = nullptr;
  engine::Resources resources{GAME_TEST_DATA "/platform/no-assets-here"};
  std::unique_ptr<SdlRenderer> renderer;
  DrawList list;
};

TEST_F(SdlRendererTest, BlackBarsAroundTheBackdropAndQuadsClippedToTheView) {
  list.backdrop = {0, 1, 0, 1};
  DrawQuad q;
  // The quad covers x up to 20, so the sample at x = 80 shows the backdrop and the one at x = 5
  // the quad. The view itself is rows 15 to 104.
  q.x = -10;
  q.y = 0;
  q.width = 30;
  q.height = 120;  // reaches over both bars
  q.color = {1, 1, 1, 1};
  list.world.push_back(q);
  renderer->Draw(list);
  EXPECT_EQ(At(80, 5), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(80, 114), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(80, 60), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(5, 60), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(5, 5), (Rgb{0, 0, 0}));  // the quad stops at the bar
}

TEST_F(SdlRendererTest, OverlayQuadsPlacedOnTheScreenReachOntoTheBarsTheOthersStopAtThem) {
  // The columns cover x 10 to 30, 60 to 80 and 110 to 130. The one placed on the screen sits
  // between two clipped ones, so clipping has to be lifted and then restored within one list.
  const auto column = [](float x, engine::Color color, bool onScreen) {
    DrawQuad q;
    q.x = x;
    q.width = 20;
    q.height = 120;  // over both bars
    q.color = color;
    q.onScreen = onScreen;
    return q;
  };
  list.overlay = {column(10, {0, 0, 1, 1}, false), column(60, {1, 0, 0, 1}, true), column(110, {0, 1, 0, 1}, false)};
  renderer->Draw(list);
  EXPECT_EQ(At(20, 60), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(20, 5), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(70, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(70, 114), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(120, 60), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(120, 114), (Rgb{0, 0, 0}));  // clipped again after the one on the screen
}

TEST_F(SdlRendererTest, TheWorldPictureFillsTheLetterboxScaledSmoothlyAndTheOverlayIsNot) {
  list.picture = {32, 18};  // a fifth of the 160 x 90 letterbox
  // World quads are placed in picture pixels and enlarged five times: red fills output columns 0
  // to 79, blue 80 to 159. The scan for mixed pixels from 70 to 89 therefore straddles the seam.
  DrawQuad q;
  q.width = 16;
  q.height = 18;
  q.color = {1, 0, 0, 1};
  list.world.push_back(q);
  q.x = 16;
  q.color = {0, 0, 1, 1};
  list.world.push_back(q);
  DrawQuad mark;
  mark.width = mark.height = 2;
  mark.y = 15;  // output pixels: the letterbox's top left corner
  list.overlay.push_back(mark);
  renderer->Draw(list);
  EXPECT_EQ(At(80, 5), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(20, 60), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(140, 60), (Rgb{0, 0, 255}));
  // Where red meets blue, smooth scaling mixes them.
  int mixed = 0;
  for (int x = 70; x < 90; ++x) mixed += At(x, 60).r > 0 && At(x, 60).b > 0;
  EXPECT_GT(mixed, 0);
  // The mark covers output columns 0 and 1. Had it been enlarged with the world picture, it would
  // be 10 pixels wide and hide the red at x = 3.
  EXPECT_EQ(At(1, 16), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(3, 16), (Rgb{255, 0, 0}));
}

TEST_F(SdlRendererTest, DrawsSheetsFlippedTintedAndBlended) {
  AddTwoColourSheet();
  DrawQuad q;
  q.sheet = "Sprites/two.png";
  q.sourceWidth = 2;
  q.sourceHeight = 1;
  q.x = 0;
  q.y = 20;
  q.width = 40;
  q.height = 20;
  list.world.push_back(q);
  q.y = 50;
  q.flipH = true;
  list.world.push_back(q);
  q.y = 80;
  q.flipH = false;
  q.color = {1, 1, 1, 0.5f};  // half over the black backdrop
  list.backdrop = {0, 0, 0, 1};
  list.world.push_back(q);
  q.y = 20;
  q.x = 100;
  // The square turns about its centre, (110, 30), so it covers the same area afterwards and the
  // samples near its top and bottom stay inside it.
  q.angle = 90.0f;  // a quarter turn clockwise: red on top
  q.width = q.height = 20;
  q.color = {1, 1, 1, 1};
  list.world.push_back(q);
  renderer->Draw(list);
  EXPECT_EQ(At(5, 30), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(35, 30), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(5, 60), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(35, 60), (Rgb{255, 0, 0}));
  // Half of 255 is 127.5, so the tolerance allows for rounding either way.
  EXPECT_NEAR(At(5, 90).r, 128, 2);
  EXPECT_EQ(At(110, 22), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(110, 38), (Rgb{0, 0, 255}));
}

TEST_F(SdlRendererTest, AMostlyClearPictureIsDrawnWhereItShowsFlippedOrNot) {
  // 4 x 4: clear but for red at (2, 1) and blue at (3, 3).
  const Surface sheet = MakeSurface(4, 4);
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
  auto* pixels = static_cast<Uint32*>(sheet->pixels);
  pixels[1 * 4 + 2] = SDL_MapRGBA(sheet->format, 255, 0, 0, 255);
  pixels[3 * 4 + 3] = SDL_MapRGBA(sheet->format, 0, 0, 255, 255);
  ASSERT_TRUE(renderer->Textures().Add("Backgrounds/sparse.png", sheet.get()));
  // This surface is never painted: its zeroed pixels are what makes it clear.
  ASSERT_TRUE(renderer->Textures().Add("Backgrounds/clear.png", MakeSurface(2, 2).get()));
  list.backdrop = {0, 1, 0, 1};
  struct Case {
    const char* name;
    bool flipH, flipV;
    // A flip across turns column x into 3 - x, and a flip upside down turns row y into 3 - y. Red
    // at (2, 1) thus lands on (1, 1), (2, 2) or, with both, (1, 2).
    int redX, redY, blueX, blueY;  // source pixels as they land, 10 output pixels each
  };
  const Case cases[] = {
      {"as it is", false, false, 2, 1, 3, 3},
      {"flipped across", true, false, 1, 1, 0, 3},
      {"flipped upside down", false, true, 2, 2, 3, 0},
      {"both", true, true, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the quads of the previous case. The green backdrop set before the loop has to
    // survive this, as every case expects it.
    list.Clear(list.letterbox);
    DrawQuad q;
    q.sheet = "Backgrounds/sparse.png";
    q.sourceWidth = q.sourceHeight = 4;
    q.x = 40;
    q.y = 20;
    q.width = q.height = 40;
    q.flipH = c.flipH;
    q.flipV = c.flipV;
    list.world.push_back(q);
    q.sheet = "Backgrounds/clear.png";  // nothing of it shows: nothing is drawn
    q.sourceWidth = q.sourceHeight = 2;
    list.world.push_back(q);
    renderer->Draw(list);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const Rgb expected = x == c.redX && y == c.redY     ? Rgb{255, 0, 0}
                             : x == c.blueX && y == c.blueY ? Rgb{0, 0, 255}
                                                            : Rgb{0, 255, 0};
        EXPECT_EQ(At(45 + 10 * x, 25 + 10 * y), expected) << x << ", " << y;
      }
    }
  }
}

TEST_F(SdlRendererTest, APictureReplacedUnderTheSameNameIsDrawnAnew) {
  AddTwoColourSheet();
  DrawQuad q;
  q.sheet = "Sprites/two.png";
  q.sourceWidth = 2;
  q.sourceHeight = 1;
  q.y = 20;
  q.width = 40;
  q.height = 20;
  list.world.push_back(q);
  // Needed before the replacement: a stale scaled copy can exist only once the old picture has
  // been drawn at this size.
  renderer->Draw(list);
  ASSERT_EQ(At(5, 30), (Rgb{255, 0, 0}));
  const Surface green = MakeSurface(2, 1);
  SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  ASSERT_TRUE(renderer->Textures().Add("Sprites/two.png", green.get()));
  renderer->Draw(list);  // the scaled copy of the old picture must not come back
  EXPECT_EQ(At(5, 30), (Rgb{0, 255, 0}));
}

TEST(SdlScaledCopies, MakesEachCopyOnceAndStartsOverPastItsBudget) {
  const Surface target = MakeSurface(64, 64);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(sdl, nullptr);
  const Surface sheet = MakeSurface(4, 4);
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 10, 20, 30, 255));
  {
    // The budget is in pixels, and a 20 x 20 copy takes 400. Two fit at 800; a third would make
    // 1200, so the cache is emptied and keeps just the new one. The inner block ends the cache
    // before its SDL renderer is destroyed.
    SdlScaledCopies copies(sdl, 1000);
    const SDL_Rect rect{0, 0, 4, 4};
    const auto* a = copies.Get(1, sheet.get(), rect, 20, 20, false, false);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->opaque);
    EXPECT_EQ(copies.Get(1, sheet.get(), rect, 20, 20, false, false), a);
    copies.Get(1, sheet.get(), rect, 20, 20, true, false);  // flipped: another copy
    EXPECT_EQ(copies.Count(), 2u);
    copies.Get(2, sheet.get(), rect, 20, 20, false, false);  // 1200 pixels would pass the budget
    EXPECT_EQ(copies.Count(), 1u);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 10, 20, 30, 128));
    // SDL_FillRect stores alpha 128 without blending. No 8 x 8 copy exists yet, so this one is
    // made from the repainted sheet.
    EXPECT_FALSE(copies.Get(1, sheet.get(), rect, 8, 8, false, false)->opaque);
  }
  SDL_DestroyRenderer(sdl);
}

TEST_F(SdlRendererTest, AMissingSheetIsMagentaWithOneWarning) {
  engine::LogCapture log;
  DrawQuad q;
  q.sheet = "Sprites/nowhere.png";
  q.sourceWidth = q.sourceHeight = 4;
  q.width = q.height = 10;
  q.y = 20;
  list.world.push_back(q);
  // Two quads drawn twice make four uses of the missing name, yet one warning is expected.
  list.world.push_back(q);
  renderer->Draw(list);
  renderer->Draw(list);
  EXPECT_EQ(At(5, 25), (Rgb{255, 0, 255}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprites/nowhere.png"));

  list.world.clear();
  q.sheet = "../../outside.png";  // never leaves the assets folder
  list.world.push_back(q);
  renderer->Draw(list);
  EXPECT_EQ(At(5, 25), (Rgb{255, 0, 255}));
  // The capture still holds the first warning, so the second name adds exactly one line.
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace platform
