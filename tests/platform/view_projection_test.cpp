/*
 * Checks the arithmetic between world, screen and tile pictures without drawing anything.
 * ViewProjection maps points both ways between a y-up world and a y-down output, ScreenBasis
 * reduces a matrix to an angle and two signed scales, and TileOrientation turns three map flags
 * into flips and a turn.
 */
#include "platform/ViewProjection.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

TEST(ViewProjection, PutsTheViewCentreInTheLetterboxCentreWithYDown) {
  // The second argument holds half sizes: the view is 10 units high, and 720 / 10 gives 72 pixels
  // per unit. One unit up from the centre is therefore y 400 - 72 = 328.
  const engine::Bounds view = engine::Bounds::FromCenter({10, 2}, {8.8888889f, 5});
  const ViewProjection p(view, Letterbox::Fit(1280, 800));  // bars of 40 pixels above and below
  EXPECT_FLOAT_EQ(p.PixelsPerUnit(), 72.0f);
  EXPECT_EQ(p.ToOutput({10, 2}), Vec2(640, 400));
  EXPECT_EQ(p.ToOutput({11, 3}), Vec2(712, 328));
  // Picks the smallest x and the largest y, which is the top left because the world's y points up.
  const Vec2 topLeft = p.ToOutput(view.min * Vec2(1, 0) + view.max * Vec2(0, 1));
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 40.0f, 1e-3f);
  const Vec2 back = p.ToWorld({712, 328});
  EXPECT_NEAR(back.x, 11.0f, 1e-5f);
  EXPECT_NEAR(back.y, 3.0f, 1e-5f);
}

TEST(ScreenBasis, ReadsRotationAndSignedScaleOffTheProjectedMatrix) {
  // One picture can often be described in two ways, such as half a turn or two flips. These cases
  // fix the choice: the angle stays within -90 to 90 and the scales carry the signs.
  struct Case {
    const char* name;
    Mat4 matrix;
    float angle, scaleX, scaleY;
  };
  const Mat4 id(1.0f);
  const Vec3 z(0, 0, 1);
  const Case cases[] = {
      {"identity", id, 0, 1, 1},
      {"turned 30 degrees counter-clockwise shows clockwise -30", glm::rotate(id, glm::radians(30.0f), z), -30, 1, 1},
      {"mirrored in x is a flip, not half a turn", glm::scale(id, Vec3(-1, 1, 1)), 0, -1, 1},
      {"mirrored in y", glm::scale(id, Vec3(1, -1, 1)), 0, 1, -1},
      {"half a turn flips both", glm::rotate(id, glm::radians(180.0f), z), 0, -1, -1},
      {"mirrored and scaled", glm::scale(id, Vec3(-2, 3, 1)), 0, -2, 3},
      {"a quarter turn", glm::rotate(id, glm::radians(90.0f), z), -90, 1, 1},
      {"turned 60 degrees about y narrows x", glm::rotate(id, glm::radians(60.0f), Vec3(0, 1, 0)), 0, 0.5f, 1},
      {"turned 120 degrees about y narrows and mirrors x", glm::rotate(id, glm::radians(120.0f), Vec3(0, 1, 0)), 0,
       -0.5f, 1},
      {"scaled then turned 45", glm::scale(glm::rotate(id, glm::radians(45.0f), z), Vec3(2, 1, 1)), -45, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto basis = ScreenBasis::FromMatrix(c.matrix);
    ASSERT_TRUE(basis.has_value());
    EXPECT_NEAR(basis->angle, c.angle, 1e-3f);
    EXPECT_NEAR(basis->scaleX, c.scaleX, 1e-5f);
    EXPECT_NEAR(basis->scaleY, c.scaleY, 1e-5f);
  }
  // The cosine of this angle is tiny in floats but not exactly zero, so edge-on has to be judged
  // with a tolerance.
  EXPECT_FALSE(ScreenBasis::FromMatrix(glm::rotate(id, glm::radians(90.0f), Vec3(0, 1, 0))).has_value());
  EXPECT_FALSE(ScreenBasis::FromMatrix(glm::scale(id, Vec3(0, 1, 1))).has_value());
}

// Where a corner of a 2 x 2 tile picture ends up, in the tile's own y-down frame centred on
// the tile, first as the map's flags mean it, then as the renderer draws it: flips, then a
// clockwise turn.
Vec2 AsTheMapMeansIt(Vec2 p, bool flipX, bool flipY, bool flipDiagonal) {
  // The swap has to come before the flips: with flipX, (1, 0.5) becomes (-0.5, 1), but (0.5, -1)
  // the other way round.
  if (flipDiagonal) p = Vec2(p.y, p.x);
  if (flipX) p.x = -p.x;
  if (flipY) p.y = -p.y;
  return p;
}

Vec2 AsTheRendererDrawsIt(Vec2 p, const TileOrientation& o) {
  if (o.flipH) p.x = -p.x;
  if (o.flipV) p.y = -p.y;
  if (o.angle == 90.0f) p = Vec2(-p.y, p.x);  // clockwise with y down
  return p;
}

TEST(TileOrientation, DrawsEveryCombinationOfMapFlipsAsTheMapMeansIt) {
  const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {1, 0.5f}};
  for (int flags = 0; flags < 8; ++flags) {
    const bool x = flags & 1, y = flags & 2, d = flags & 4;
    SCOPED_TRACE(testing::Message() << "flipX " << x << " flipY " << y << " flipDiagonal " << d);
    const TileOrientation o = TileOrientation::FromFlags(x, y, d);
    // A diagonal flip is drawn as a quarter turn plus a flip. For the diagonal flag alone, flipV
    // makes (x, y) into (x, -y), and the turn makes that (y, x), the swap the map asks for.
    EXPECT_EQ(o.angle, d ? 90.0f : 0.0f);
    for (const Vec2 corner : corners) EXPECT_EQ(AsTheRendererDrawsIt(corner, o), AsTheMapMeansIt(corner, x, y, d));
  }
}

}  // namespace
}  // namespace platform
