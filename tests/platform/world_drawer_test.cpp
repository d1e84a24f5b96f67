/*
 * Checks that DrawWorld turns sprites, tiles, particles and debug lines into output quads and
 * lines with the right place, order, tint and turn. The fixture owns a world with one tagged
 * camera and a DrawList; its Draw helper runs a frame of zero length, clears the list for an
 * output size and fills it, and tests compare the quads with numbers worked out by hand. The later
 * tests run frames of 1/60 s to see that motion made in physics steps shows on every frame, first
 * with a small mover and then with the player in Level1.
 */
#include "platform/WorldDrawer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputScript.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "platform/DrawList.hpp"
#include "platform/ViewProjection.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/scenes/GameSetup.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A camera at the origin showing 11.25 units high, 360 art pixels: in a 1280 x 720 output the
// world picture has two pixels per art pixel, 64 per world unit, with the origin at (640, 360).
class WorldDrawerTest : public ::testing::Test {
 protected:
  // orthographicSize is half the height shown: 2 x 5.625 = 11.25 units, and 720 / 11.25 = 64
  // pixels per unit.
  void SetUp() override {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5.625f;
  }

  // The 32 x 32 sheet rectangle spans one world unit, so it comes out 64 pixels wide at 1280 x
  // 720. The reference lets a test change the sprite between calls of Draw.
  engine::SpriteRenderer& AddSprite(Vec2 at, Color color = Color::White(), const char* layer = "Default",
                                    int order = 0) {
    auto& r = world.CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
    r.Owner().GetTransform().SetPosition(Vec3(at, 0));
    r.sprite = engine::Sprite{"Sprites/a.png", 4, 8, 32, 32};
    r.color = color;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
  }

  // Returns the fixture's own list, not a copy: the next call clears and refills it, so a quad
  // held by reference must not be used after that. Clear has to come before DrawWorld, as it sets
  // the picture area for this output size.
  const DrawList& Draw(int width = 1280, int height = 720) {
    world.Frame(0.0f);  // brings new objects to life
    list.Clear(Letterbox::Fit(width, height));
    DrawWorld(world, list);
    return list;
  }

  engine::World world;
  DrawList list;
};

void ExpectRect(const DrawQuad& q, float x, float y, float width, float height) {
  EXPECT_NEAR(q.x, x, 1e-3f);
  EXPECT_NEAR(q.y, y, 1e-3f);
  EXPECT_NEAR(q.width, width, 1e-3f);
  EXPECT_NEAR(q.height, height, 1e-3f);
}

TEST_F(WorldDrawerTest, ASpriteLandsWhereTheCameraSeesItWithItsSheetRectangle) {
  AddSprite({1, 1});
  const DrawList& out = Draw();
  ASSERT_EQ(out.world.size(), 1u);
  const DrawQuad& q = out.world[0];
  // One unit right and up of the middle puts the centre at (640 + 64, 360 - 64) = (704, 296); the
  // quad's corner is 32 pixels left of and above that.
  ExpectRect(q, 672, 264, 64, 64);
  EXPECT_EQ(q.sheet, "Sprites/a.png");
  EXPECT_EQ(q.sourceX, 4);
  EXPECT_EQ(q.sourceY, 8);
  EXPECT_EQ(q.sourceWidth, 32);
  EXPECT_EQ(q.angle, 0.0f);
  EXPECT_FALSE(q.flipH || q.flipV);

  world.FindWithTag("MainCamera")->GetTransform().SetPosition({1, 1, -10});
  // The camera now stands on the sprite, so the centre falls on (640, 360) and the corner on (608,
  // 328).
  ExpectRect(Draw().world.at(0), 608, 328, 64, 64);
  // Bars change nothing in the world picture, which is then scaled into the letterbox.
  ExpectRect(Draw(1280, 800).world.at(0), 608, 328, 64, 64);
  EXPECT_EQ(list.picture.width, 1280);
  EXPECT_EQ(list.picture.height, 720);
}

TEST_F(WorldDrawerTest, PivotFlipAndMirroringPlaceAndTurnThePicture) {
  struct Case {
    const char* name;
    // A fraction of the picture measured from its left and bottom edges. With y 0 the picture
    // stands on the position, from 360 - 64 = 296 down to 360.
    Vec2 pivot;
    bool flipX, flipY;
    Vec3 scale;
    float x, y, width, height;
    bool flipH, flipV;
  };
  // With the pivot on the left edge a plain picture covers x 640..704; mirrored about that edge it
  // covers 576..640. A flip and a negative scale mirror twice, which brings it back to 640 with
  // flipH false.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, false, false, {1, 1, 1}, 608, 328, 64, 64, false, false},
      {"feet on the position", {0.5f, 0.0f}, false, false, {1, 1, 1}, 608, 296, 64, 64, false, false},
      {"flipX mirrors about the pivot", {0.0f, 0.5f}, true, false, {1, 1, 1}, 576, 328, 64, 64, true, false},
      {"negative scale mirrors the same way", {0.0f, 0.5f}, false, false, {-1, 1, 1}, 576, 328, 64, 64, true, false},
      {"flipX under a negative scale cancels", {0.0f, 0.5f}, true, false, {-1, 1, 1}, 640, 328, 64, 64, false, false},
      {"flipY about the feet hangs down", {0.5f, 0.0f}, false, true, {1, 1, 1}, 608, 360, 64, 64, false, true},
      {"scaled twice as wide", {0.5f, 0.5f}, false, false, {2, 1, 1}, 576, 328, 128, 64, false, false},
  };
  // One sprite serves every row, so each row must set the pivot, both flips and the scale, or
  // values of the row before would remain.
  auto& r = AddSprite({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.sprite.pivot = c.pivot;
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.GetTransform().SetLocalScale(c.scale);
    const DrawList& out = Draw();
    ASSERT_EQ(out.world.size(), 1u);
    ExpectRect(out.world[0], c.x, c.y, c.width, c.height);
    EXPECT_EQ(out.world[0].flipH, c.flipH);
    EXPECT_EQ(out.world[0].flipV, c.flipV);
    EXPECT_EQ(out.world[0].angle, 0.0f);
  }
}

TEST_F(WorldDrawerTest, ARotationAboutZTurnsThePictureAboutItsPivot) {
  auto& r = AddSprite({0, 0});
  r.sprite.pivot = {0.5f, 0.0f};  // turning about the feet swings the centre sideways
  r.GetTransform().SetEulerAngles({0, 0, 90});
  const DrawQuad q = Draw().world.at(0);
  // World y points up and output y points down, so a turn of +90 in the world reads -90 in the
  // output.
  EXPECT_NEAR(q.angle, -90.0f, 1e-3f);
  // The centre is half a unit above the feet; the turn swings it to half a unit, 32 pixels, left
  // of them. The width stays 64 because a quad keeps its size from before the turn.
  EXPECT_NEAR(q.Center().x, 640 - 32, 1e-3f);
  EXPECT_NEAR(q.Center().y, 360, 1e-3f);
  EXPECT_NEAR(q.width, 64, 1e-3f);
}

TEST_F(WorldDrawerTest, DrawsBySortingLayerThenOrderThenCreationWithTilesAmongThem) {
  AddSprite({0, 0}, {1, 0, 0, 1}, "Front");
  AddSprite({0, 0}, {0, 1, 0, 1}, "Default", 2);
  AddSprite({0, 0}, {0, 0, 1, 1}, "Default", -1);
  AddSprite({0, 0}, {0, 0, 0, 1}, "Background");
  AddSprite({0, 0}, {0, 1, 1, 1}, "Default", 2);  // same key as the green one: after it
  auto& tiles = world.CreateObject("tiles").AddComponent<engine::TileMeshRenderer>();
  tiles.sortingLayer = "Tiles";
  tiles.tint = {1, 1, 0, 1};
  tiles.SetTile(0, 0, engine::Sprite{"Maps/t.png", 0, 0, 32, 32});
  // Colours identify the quads: Background, Default at -1, the two Default sprites at 2 as they
  // were created, Tiles, then Front. The sprites are created in another order, so creation order
  // alone would not pass.
  const std::vector<Color> expected = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},
                                       {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
  const DrawList& out = Draw();
  ASSERT_EQ(out.world.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out.world[i].color, expected[i]) << "quad " << i;
}

TEST_F(WorldDrawerTest, TintsByTheMaterialColourUnlessTheMaterialHasNone) {
  auto& r = AddSprite({0, 0}, {0.5f, 1, 1, 1});
  // The tint is a product per channel, alpha included: (0.5 x 1, 1 x 0.5, 1 x 1, 1 x 0.5).
  r.material.color = {1, 0.5f, 1, 0.5f};
  EXPECT_EQ(Draw().world.at(0).color, (Color{0.5f, 0.5f, 1, 0.5f}));
  r.material.hasColor = false;
  EXPECT_EQ(Draw().world.at(0).color, (Color{0.5f, 1, 1, 1}));
}

TEST_F(WorldDrawerTest, LeavesOutWhatCannotBeSeen) {
  // The view ends at x 10; a picture is kept while its centre is within its half width plus
  // half height of the edge, enough for any rotation.
  AddSprite({10.9f, 0});
  // Half width plus half height is 0.5 + 0.5 = 1, so the limit is x 11: the sprite at 10.9 is kept
  // and this one is dropped.
  AddSprite({11.1f, 0});
  AddSprite({0, 0}).visible = false;
  AddSprite({0, 0}).sprite = engine::Sprite{};
  AddSprite({0, 0}).Owner().SetActive(false);
  AddSprite({0, 0}).SetEnabled(false);
  AddSprite({0, 0}).GetTransform().SetLocalScale({0, 1, 1});  // edge-on
  auto& solid = AddSprite({0, 0}, {0.2f, 0.4f, 0.6f, 1});
  solid.sprite.sheet.clear();  // a colour rectangle
  const DrawList& out = Draw();
  ASSERT_EQ(out.world.size(), 2u);
  // The kept sprite starts at 640 + 10.4 x 64 = 1305.6, already past the right edge at 1280: the
  // test for leaving out is wider than the view.
  EXPECT_GT(out.world[0].x, 1200.0f);
  EXPECT_TRUE(out.world[1].sheet.empty());
}

TEST_F(WorldDrawerTest, TilesFillTheirCellsEdgeToEdgeAndTallOnesReachUp) {
  // Off the grid, so that edges fall between pixels.
  engine::GameObject& layer = world.CreateObject("layer");
  layer.GetTransform().SetPosition({-2.3f, 1.1f, 0});
  auto& mesh = layer.AddComponent<engine::TileMeshRenderer>();
  const engine::Sprite tile{"Maps/t.png", 32, 0, 32, 32};
  mesh.SetTile(0, 0, tile);
  mesh.SetTile(1, 0, tile);
  // Twice as high as its cell: it keeps the cell's bottom edge and rises into the row above.
  mesh.SetTile(2, 0, engine::Sprite{"Maps/t.png", 0, 0, 32, 64});
  mesh.SetTile(3, 0, tile, false, false, true);
  mesh.SetTile(0, 1, tile);
  const DrawList& out = Draw(1001, 700);
  ASSERT_EQ(out.world.size(), 5u);
  const DrawQuad &a = out.world[0], &b = out.world[1], &tall = out.world[2], &below = out.world[4];
  // Exact equality, because neighbours must share one edge; a difference that EXPECT_NEAR lets
  // through could show as a seam or an overlap.
  EXPECT_EQ(a.x + a.width, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.y + a.height, below.y);
  EXPECT_EQ(a.x, std::round(a.x));
  // Cell (0, 0) covers world x -2.3..-1.3, y 0.1..1.1.
  const ViewProjection p(world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(),
                         out.picture.Area());
  // Rounding an edge to a whole pixel moves it by half a pixel at most.
  EXPECT_NEAR(a.x, p.ToOutput({-2.3f, 0}).x, 0.5f);
  EXPECT_NEAR(a.y, p.ToOutput({0, 1.1f}).y, 0.5f);
  EXPECT_EQ(a.width, 48.0f);                                // three picture pixels per art pixel: all the letterbox holds
  EXPECT_NEAR(tall.y + tall.height, a.y + a.height, 1.0f);  // same bottom edge
  EXPECT_NEAR(tall.height, 2 * a.height, 1.0f);
  // A diagonal flip swaps x and y. With y down, flipV takes (x, y) to (x, -y), and a clockwise
  // quarter turn takes that to (y, x).
  EXPECT_EQ(out.world[3].angle, 90.0f);
  EXPECT_FALSE(out.world[3].flipH);
  EXPECT_TRUE(out.world[3].flipV);
}

TEST_F(WorldDrawerTest, AHugeLayerIsLookedAtOnlyAroundTheViewAndNoVisibleTileIsMissed) {
  // A 1024 x 1024 layer of plain, tall (three cells) and turned tiles.
  engine::GameObject& layer = world.CreateObject("layer");
  auto& mesh = layer.AddComponent<engine::TileMeshRenderer>();
  for (int row = 0; row < 1024; ++row) {
    for (int column = 0; column < 1024; ++column) {
      // As 7 is odd, 16 neighbouring columns take each n once, so one cell in 16 stays empty. 5,
      // 10 and 15 are tall and even values are turned; 10 is both, so it reaches over three cells
      // sideways.
      const int n = (column * 7 + row * 3) & 15;
      if (n == 0) continue;
      mesh.SetTile(column, row, engine::Sprite{"Maps/t.png", 32 * (n % 4), 0, 32, n % 5 == 0 ? 96 : 32}, n % 3 == 0,
                   false, n % 2 == 0);
    }
  }
  struct Case {
    const char* name;
    Vec3 position, angles, scale;
    float orthographicSize;
  };
  // The camera stays at the origin and the layer moves under it: position {-500, 500} brings
  // column 500, row 500 to the middle of the view.
  const Case cases[] = {
      {"plain", {-500, 500, 0}, {0, 0, 0}, {1, 1, 1}, 5},
      {"at the layer's corner", {-2, 3, 0}, {0, 0, 0}, {1, 1, 1}, 5},
      {"turned and grown", {-700, 800, 0}, {0, 0, 30}, {1.5f, 1.5f, 1}, 5},
      {"mirrored", {500, 500, 0}, {0, 0, 0}, {-1, 1, 1}, 5},
      {"stretched", {-250, 100, 0}, {0, 0, 0}, {2, 0.5f, 1}, 5},
      {"zoomed out", {-500, 500, 0}, {0, 0, 0}, {1, 1, 1}, 18},
      {"far away", {1e9f, -1e9f, 0}, {0, 0, 0}, {1, 1, 1}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer.GetTransform().SetPosition(c.position);
    layer.GetTransform().SetEulerAngles(c.angles);
    layer.GetTransform().SetLocalScale(c.scale);
    world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->orthographicSize = c.orthographicSize;
    const std::size_t drawn = Draw().world.size();
    const ViewProjection p(world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(),
                           list.picture.Area());
    const engine::TileMeshRenderer::CellRect looked = TileCellsInView(mesh, p, list.picture.Area());
    const long cells =
        looked.IsEmpty() ? 0 : long{looked.maxColumn - looked.minColumn + 1} * (looked.maxRow - looked.minRow + 1);
    // The widest case, orthographicSize 18, shows about 64 x 36 = 2304 cells, so the bound leaves
    // a margin for tall tiles yet is far below the layer's 1048576.
    EXPECT_LT(cells, 80 * 45);

    // Every tile whose picture overlaps the output must be among the cells looked at.
    const engine::Mat4 m = layer.GetTransform().WorldMatrix();
    // The camera looks at world (0, 0), so the layer's inverse matrix gives the grid point under
    // the middle of the view. Rows grow downward while y grows upward, hence the minus sign for
    // row0.
    const Vec2 camera(glm::inverse(m) * glm::vec4(0, 0, 0, 1));  // on the layer's grid
    const int column0 = static_cast<int>(std::floor(camera.x)), row0 = static_cast<int>(std::floor(-camera.y));
    std::size_t visible = 0;
    // A plain search that does not rely on TileCellsInView. 60 cells each way is more than the 32
    // or so that the zoomed-out case shows on either side.
    mesh.ForEachTile({column0 - 60, row0 - 60, column0 + 60, row0 + 60}, [&](const engine::TileMeshRenderer::Tile& t) {
      const Vec2 size = t.sprite.WorldSize();
      const Vec2 onGrid = t.cell.flipDiagonal ? Vec2(size.y, size.x) : size;
      // The cell's bottom left corner, from which tall tiles rise: cell (2, 3) has its corner at
      // (2, -4).
      const Vec2 corner(static_cast<float>(t.column), -static_cast<float>(t.row) - 1.0f);
      Vec2 low(INFINITY), high(-INFINITY);
      // Takes the box around the four corners, since a turned or mirrored layer changes which
      // corner is lowest.
      for (const Vec2 d : {Vec2(0, 0), Vec2(onGrid.x, 0), Vec2(0, onGrid.y), onGrid}) {
        const Vec2 out = p.ToOutput(Vec2(m * glm::vec4(corner + d, 0, 1)));
        low = glm::min(low, out);
        high = glm::max(high, out);
      }
      const Letterbox box = list.picture.Area();
      if (high.x <= box.x || low.x >= box.x + box.width || high.y <= box.y || low.y >= box.y + box.height) return;
      ++visible;
      EXPECT_TRUE(t.column >= looked.minColumn && t.column <= looked.maxColumn && t.row >= looked.minRow &&
                  t.row <= looked.maxRow)
          << "tile " << t.column << "," << t.row << " overlaps the view and is not looked at";
    });
    // Guards against a pass with nothing checked. The layer at 1e9 has no tile near the view, so
    // it is exempt.
    if (std::string_view(c.name) != "far away") {
      EXPECT_GT(visible, 50u);
    }
    EXPECT_GE(drawn, visible);
  }
}

TEST_F(WorldDrawerTest, ParticlesAndDebugLinesFollowTheWorld) {
  engine::GameObject& burst = world.CreateObject("burst");
  burst.GetTransform().SetPosition({1, 0, 0});
  auto& effect = burst.AddComponent<engine::ParticleEffect>();
  effect.count = 3;
  effect.size = 0.5f;
  effect.color = {1, 0.5f, 0, 1};
  world.GetDebugDraw().SetEnabled(true);
  // Draw is not used here because it runs a frame itself; the line is added after the frame, with
  // no other frame before DrawWorld.
  world.Frame(0.0f);
  world.GetDebugDraw().DrawLine({0, 0}, {1, -1}, {0, 1, 0, 1});
  list.Clear(Letterbox::Fit(1280, 720));
  DrawWorld(world, list);
  ASSERT_EQ(list.world.size(), 3u);
  for (const DrawQuad& q : list.world) {
    EXPECT_TRUE(q.sheet.empty());
    EXPECT_EQ(q.Center(), Vec2(704, 360));  // age 0: all at the origin of the burst
    EXPECT_EQ(q.width, 32.0f);
    EXPECT_EQ(q.color, effect.color);
  }
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0].from, Vec2(640, 360));
  EXPECT_EQ(list.lines[0].to, Vec2(704, 424));
}

TEST_F(WorldDrawerTest, ShowsTheTaggedCameraOrElseTheFirstAndNothingWithout) {
  engine::GameObject& other = world.CreateObject("other camera");
  other.GetTransform().SetPosition({100, 0, -10});
  other.AddComponent<engine::Camera>();
  AddSprite({0, 0});
  EXPECT_EQ(Draw().world.size(), 1u);  // the tagged camera at the origin
  world.FindWithTag("MainCamera")->SetActive(false);
  EXPECT_EQ(MainCamera(world), other.GetComponent<engine::Camera>());
  // The fallback camera stands at x 100, far from the sprite at the origin, so an empty list shows
  // that its view is the one drawn.
  EXPECT_TRUE(Draw().world.empty());
  other.SetActive(false);
  EXPECT_EQ(MainCamera(world), nullptr);
  EXPECT_TRUE(Draw().world.empty());
}

// Moves its object right at a steady speed in every physics step, as the controllers do.
class StepMover final : public engine::Component {
 public:
  // 3 units a second is 192 pixels a second, or 3.2 pixels for each frame of 1/60 s.
  void OnPhysicsStep() override { GetTransform().Translate({3.0f * GetWorld().GetTime().DeltaTime(), 0, 0}); }
};

// The x of the first quad drawn in each of `frames` frames of 1/60 s.
std::vector<float> DrawnXs(engine::World& world, int frames) {
  std::vector<float> xs;
  DrawList list;
  for (int i = 0; i < frames; ++i) {
    world.Frame(1.0f / 60.0f);
    list.Clear(Letterbox::Fit(1280, 720));
    DrawWorld(world, list);
    // NAN marks a frame that drew nothing. Comparisons with it are false, so expectSteady fails on
    // that frame instead of reading a missing quad.
    xs.push_back(list.world.empty() ? NAN : list.world.front().x);
  }
  return xs;
}

TEST_F(WorldDrawerTest, WhatThePhysicsStepsMoveIsDrawnBetweenItsLastTwoStepsOnEveryFrame) {
  // At 60 frames a second and 50 steps, one frame in six runs no step: drawn where the steps
  // leave things, that frame would repeat the last.
  engine::GameObject& camera = *world.FindWithTag("MainCamera");
  auto& mover = AddSprite({0, 0});
  mover.Owner().AddComponent<StepMover>();
  // Each x must lie strictly beyond the one before; direction is -1 where the picture should move
  // left.
  const auto expectSteady = [](const std::vector<float>& xs, float direction) {
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT((xs[i] - xs[i - 1]) * direction, 0.0f) << "frame " << i;
  };
  {
    SCOPED_TRACE("a sprite the step moves");
    expectSteady(DrawnXs(world, 30), 1.0f);
  }
  {
    SCOPED_TRACE("a sprite under an object the step moves");
    // The sprite's own mover is stopped, so its motion can come only from the parent.
    mover.Owner().GetComponent<StepMover>()->SetEnabled(false);
    engine::GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<StepMover>();
    mover.GetTransform().SetParent(&parent.GetTransform());
    expectSteady(DrawnXs(world, 30), 1.0f);
  }
  {
    SCOPED_TRACE("a still sprite seen by a camera the step moves");
    world.FindByName("parent")->GetComponent<StepMover>()->SetEnabled(false);
    camera.AddComponent<StepMover>();
    // When the camera moves right, a still sprite drifts left in the picture.
    expectSteady(DrawnXs(world, 30), -1.0f);
  }
  // Moved outside the steps (a respawn, a jump of the camera), it is drawn where it is at once.
  camera.GetComponent<StepMover>()->SetEnabled(false);
  world.Frame(1.0f / 60.0f);
  world.FindByName("parent")->GetTransform().SetPosition({0, 0, 0});
  camera.GetTransform().SetPosition({0, 0, -10});
  mover.GetTransform().SetLocalPosition({0, 0, 0});
  list.Clear(Letterbox::Fit(1280, 720));
  // Drawn straight after the moves, with no frame between: a blend with the earlier step positions
  // would miss (608, 328).
  DrawWorld(world, list);
  ExpectRect(list.world.at(0), 608, 328, 64, 64);
}

TEST(PlayerDrawing, WalkingRightAtSixtyFramesASecondTheDrawnPlayerMovesOnEveryFrame) {
  const std::filesystem::path assets = std::filesystem::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets";
  if (!engine::Resources(assets).LoadText("Level1")) GTEST_SKIP() << "no Level1 in " << assets;
  engine::MemorySettingsStore settings;
  const engine::Resources resources(assets);
  // The world is given pointers to settings and resources, so both are declared before it and
  // outlive it.
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  settings.SetInt("CurrentLevel", 1);
  world.LoadScene(scenes::kGameScene);
  auto script = engine::InputScript::Parse("0 Horizontal 1\n", "walk.txt", world.GetInput());
  ASSERT_TRUE(script.Ok());
  const auto frame = [&](int i) {
    // The input for a frame has to be applied before that frame runs.
    script->Apply(static_cast<std::uint64_t>(i), world);
    world.Frame(1.0f / 60.0f);
  };
  // Past the intro's curtain (2.5 s), on the ground and up to speed; the camera held still, so
  // the picture's x is the world's.
  constexpr int kWalking = 165;
  for (int i = 0; i < kWalking; ++i) frame(i);
  engine::GameObject* player = world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  GameManager::Of(world)->_camera->SetEnabled(false);
  // Hides whatever does not belong to the player, so that the front quad read below is one of the
  // player's.
  world.ForEachActive<engine::Renderer>([&](engine::Renderer& r) {
    if (!r.GetTransform().IsUnder(player->GetTransform())) r.visible = false;
  });
  DrawList list;
  float last = -INFINITY;
  // One second of frames, enough to meet the frame without a physics step about ten times.
  for (int i = kWalking; i < kWalking + 60; ++i) {
    frame(i);
    list.Clear(Letterbox::Fit(1280, 720));
    DrawWorld(world, list);
    ASSERT_FALSE(list.world.empty()) << "frame " << i << ": the player is not drawn";
    EXPECT_GT(list.world.front().x, last) << "frame " << i;
    last = list.world.front().x;
  }
}

}  // namespace
}  // namespace platform
