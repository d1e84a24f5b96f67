#include "platform/WorldDrawer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "platform/DrawList.hpp"
#include "platform/ViewProjection.hpp"

namespace platform {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A camera at the origin with the default orthographic size (5): 72 output pixels per world
// unit in a 1280 x 720 output, the origin at (640, 360).
class WorldDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
  }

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
  ExpectRect(q, 676, 252, 72, 72);
  EXPECT_EQ(q.sheet, "Sprites/a.png");
  EXPECT_EQ(q.sourceX, 4);
  EXPECT_EQ(q.sourceY, 8);
  EXPECT_EQ(q.sourceWidth, 32);
  EXPECT_EQ(q.angle, 0.0f);
  EXPECT_FALSE(q.flipH || q.flipV);

  world.FindWithTag("MainCamera")->GetTransform().SetPosition({1, 1, -10});
  ExpectRect(Draw().world.at(0), 604, 324, 72, 72);
  // Bars change nothing in the view: 40 pixels above, the same scale.
  ExpectRect(Draw(1280, 800).world.at(0), 604, 364, 72, 72);
}

TEST_F(WorldDrawerTest, PivotFlipAndMirroringPlaceAndTurnThePicture) {
  struct Case {
    const char* name;
    Vec2 pivot;
    bool flipX, flipY;
    Vec3 scale;
    float x, y, width, height;
    bool flipH, flipV;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, false, false, {1, 1, 1}, 604, 324, 72, 72, false, false},
      {"feet on the position", {0.5f, 0.0f}, false, false, {1, 1, 1}, 604, 288, 72, 72, false, false},
      {"flipX mirrors about the pivot", {0.0f, 0.5f}, true, false, {1, 1, 1}, 568, 324, 72, 72, true, false},
      {"negative scale mirrors the same way", {0.0f, 0.5f}, false, false, {-1, 1, 1}, 568, 324, 72, 72, true, false},
      {"flipX under a negative scale cancels", {0.0f, 0.5f}, true, false, {-1, 1, 1}, 640, 324, 72, 72, false, false},
      {"flipY about the feet hangs down", {0.5f, 0.0f}, false, true, {1, 1, 1}, 604, 360, 72, 72, false, true},
      {"scaled twice as wide", {0.5f, 0.5f}, false, false, {2, 1, 1}, 568, 324, 144, 72, false, false},
  };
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
  EXPECT_NEAR(q.angle, -90.0f, 1e-3f);
  EXPECT_NEAR(q.Center().x, 640 - 36, 1e-3f);
  EXPECT_NEAR(q.Center().y, 360, 1e-3f);
  EXPECT_NEAR(q.width, 72, 1e-3f);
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
  tiles.tiles.push_back({0, 0, engine::Sprite{"Maps/t.png", 0, 0, 32, 32}});
  const std::vector<Color> expected = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},
                                       {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
  const DrawList& out = Draw();
  ASSERT_EQ(out.world.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out.world[i].color, expected[i]) << "quad " << i;
}

TEST_F(WorldDrawerTest, TintsByTheMaterialColourUnlessTheMaterialHasNone) {
  auto& r = AddSprite({0, 0}, {0.5f, 1, 1, 1});
  r.material.color = {1, 0.5f, 1, 0.5f};
  EXPECT_EQ(Draw().world.at(0).color, (Color{0.5f, 0.5f, 1, 0.5f}));
  r.material.hasColor = false;
  EXPECT_EQ(Draw().world.at(0).color, (Color{0.5f, 1, 1, 1}));
}

TEST_F(WorldDrawerTest, LeavesOutWhatCannotBeSeen) {
  // The view ends at x 8.89; a picture is kept while its centre is within its half width plus
  // half height of the edge, enough for any rotation.
  AddSprite({9.8f, 0});
  AddSprite({10.0f, 0});
  AddSprite({0, 0}).visible = false;
  AddSprite({0, 0}).sprite = engine::Sprite{};
  AddSprite({0, 0}).Owner().SetActive(false);
  AddSprite({0, 0}).SetEnabled(false);
  AddSprite({0, 0}).GetTransform().SetLocalScale({0, 1, 1});  // edge-on
  auto& solid = AddSprite({0, 0}, {0.2f, 0.4f, 0.6f, 1});
  solid.sprite.sheet.clear();  // a colour rectangle
  const DrawList& out = Draw();
  ASSERT_EQ(out.world.size(), 2u);
  EXPECT_GT(out.world[0].x, 1200.0f);
  EXPECT_TRUE(out.world[1].sheet.empty());
}

TEST_F(WorldDrawerTest, TilesFillTheirCellsEdgeToEdgeAndTallOnesReachUp) {
  engine::GameObject& layer = world.CreateObject("layer");
  layer.GetTransform().SetPosition({-2, 1, 0});
  auto& mesh = layer.AddComponent<engine::TileMeshRenderer>();
  const engine::Sprite tile{"Maps/t.png", 32, 0, 32, 32};
  mesh.tiles = {{0, 0, tile},
                {1, 0, tile},
                {0, 1, tile},
                {2, 0, engine::Sprite{"Maps/t.png", 0, 0, 32, 64}},
                {3, 0, tile, false, false, true}};
  // 1001 x 700: 56.3 pixels per unit, so edges fall between pixels.
  const DrawList& out = Draw(1001, 700);
  ASSERT_EQ(out.world.size(), 5u);
  const DrawQuad &a = out.world[0], &b = out.world[1], &below = out.world[2], &tall = out.world[3];
  EXPECT_EQ(a.x + a.width, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.y + a.height, below.y);
  EXPECT_EQ(a.x, std::round(a.x));
  // Cell (0, 0) covers world x -2..-1, y 0..1.
  const ViewProjection p(world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(), out.letterbox);
  EXPECT_NEAR(a.x, p.ToOutput({-2, 0}).x, 0.5f);
  EXPECT_NEAR(a.y, p.ToOutput({0, 1}).y, 0.5f);
  EXPECT_NEAR(tall.y + tall.height, a.y + a.height, 1.0f);  // same bottom edge
  EXPECT_NEAR(tall.height, 2 * a.height, 1.0f);
  EXPECT_EQ(out.world[4].angle, 90.0f);
  EXPECT_FALSE(out.world[4].flipH);
  EXPECT_TRUE(out.world[4].flipV);
}

TEST_F(WorldDrawerTest, ParticlesAndDebugLinesFollowTheWorld) {
  engine::GameObject& burst = world.CreateObject("burst");
  burst.GetTransform().SetPosition({1, 0, 0});
  auto& effect = burst.AddComponent<engine::ParticleEffect>();
  effect.count = 3;
  effect.size = 0.5f;
  effect.color = {1, 0.5f, 0, 1};
  world.GetDebugDraw().SetEnabled(true);
  world.Frame(0.0f);
  world.GetDebugDraw().DrawLine({0, 0}, {1, -1}, {0, 1, 0, 1});
  list.Clear(Letterbox::Fit(1280, 720));
  DrawWorld(world, list);
  ASSERT_EQ(list.world.size(), 3u);
  for (const DrawQuad& q : list.world) {
    EXPECT_TRUE(q.sheet.empty());
    EXPECT_EQ(q.Center(), Vec2(712, 360));  // age 0: all at the origin of the burst
    EXPECT_EQ(q.width, 36.0f);
    EXPECT_EQ(q.color, effect.color);
  }
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0].from, Vec2(640, 360));
  EXPECT_EQ(list.lines[0].to, Vec2(712, 432));
}

TEST_F(WorldDrawerTest, ShowsTheTaggedCameraOrElseTheFirstAndNothingWithout) {
  engine::GameObject& other = world.CreateObject("other camera");
  other.GetTransform().SetPosition({100, 0, -10});
  other.AddComponent<engine::Camera>();
  AddSprite({0, 0});
  EXPECT_EQ(Draw().world.size(), 1u);  // the tagged camera at the origin
  world.FindWithTag("MainCamera")->SetActive(false);
  EXPECT_EQ(MainCamera(world), other.GetComponent<engine::Camera>());
  EXPECT_TRUE(Draw().world.empty());
  other.SetActive(false);
  EXPECT_EQ(MainCamera(world), nullptr);
  EXPECT_TRUE(Draw().world.empty());
}

}  // namespace
}  // namespace platform
