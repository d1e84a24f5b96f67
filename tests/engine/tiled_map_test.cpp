/*
 * Builds maps from inline map text into a World and inspects the result: the object tree, the tile
 * meshes and the colliders. Built owns the world and runs TiledMap::Build in its constructor,
 * while colliders appear only after a test calls GenerateColliders with a layer's name. Map
 * positions are in pixels with y down, and the expected world positions are in units of 32 pixels
 * with y up, so y changes sign.
 */
#include "engine/TiledMap.hpp"

#include <gtest/gtest.h>

#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace {

// The ground layer lists its six cells row by row, and 0 is an empty cell, so it has four tiles.
// The objects of the physics layer cover each shape the collider test tells apart, plus three that
// differ: one typed NoCollider, one invisible and one bare point.
constexpr const char* kMap = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="16" columns="4" spacing="0" margin="0">
  <image source="Tileset_1.png" width="128" height="128"/>
 </tileset>
 <layer name="ground" width="3" height="2"><data encoding="csv">0,0,6,1,2,2147483651</data></layer>
 <group name="decor"><layer name="front" width="3" height="2" opacity="0.5"><data encoding="csv">0,0,0,0,0,1</data></layer></group>
 <objectgroup name="physics">
  <object id="1" name="floor" x="0" y="32" width="96" height="32"/>
  <object id="2" x="64" y="0" width="32" height="32"><ellipse/></object>
  <object id="3" x="0" y="0"><polygon points="0,0 32,0 0,32"/></object>
  <object id="4" x="0" y="0"><polyline points="0,0 64,16"/></object>
  <object id="5" type="NoCollider" x="0" y="0" width="32" height="32"/>
  <object id="6" x="32" y="0" width="32" height="32" visible="0"/>
  <object id="7" x="10" y="10"><point/></object>
 </objectgroup>
</map>)";

// A tile as a mesh holds it, with its own copy of the picture.
struct DrawnTile {
  int column;
  int row;
  engine::Sprite sprite;
  engine::TileMeshRenderer::Cell cell;
};

// Visits the mesh's whole extent. Tiles come row by row and by column within a row, and the tests
// index the result by that order.
std::vector<DrawnTile> TilesOf(const engine::TileMeshRenderer& mesh) {
  std::vector<DrawnTile> tiles;
  mesh.ForEachTile(mesh.Extent(), [&](const engine::TileMeshRenderer::Tile& t) {
    tiles.push_back({t.column, t.row, t.sprite, t.cell});
  });
  return tiles;
}

// The world is declared first because level is created in it. The onLoaded callback captures this,
// so a Built must stay where it was constructed.
struct Built {
  engine::World world;
  engine::GameObject& level = world.CreateObject("Level");
  int loadedCalls = 0;
  engine::TiledMap* map = nullptr;
  std::string refusal;

  explicit Built(const std::string& text = kMap) {
    // The layer gets its name before the map is built; the collider tests expect the generated
    // objects on layer 8.
    world.GetPhysics().SetLayerName(8, "Platforms");
    // When the map is refused, map is null and refusal holds the reason.
    map = engine::TiledMap::Build(world, {"Level9", text}, level,
                                  {.sortingOrder = 3, .onLoaded = [this](engine::TiledMap&) { ++loadedCalls; }},
                                  &refusal);
  }
  // The map's root is the level's first child. A refused map has no root, so this may be called
  // only after a successful build.
  engine::GameObject* Layer(const char* name) const { return level.FirstChild()->FindChild(name); }
};

TEST(TiledMap, BuildsTheRootAndOneObjectPerLayerAndReportsOnceInALaterFrame) {
  Built b;
  ASSERT_NE(b.map, nullptr);
  ASSERT_NE(b.level.FirstChild(), nullptr);
  EXPECT_EQ(b.level.FirstChild()->Name(), "Level9");
  EXPECT_NE(b.Layer("ground"), nullptr);
  EXPECT_NE(b.Layer("physics"), nullptr);
  ASSERT_NE(b.Layer("decor"), nullptr);
  EXPECT_NE(b.Layer("decor")->FindChild("front"), nullptr);
  // Build itself must not call back. The three frames that follow show that the call comes later
  // and does not repeat.
  EXPECT_EQ(b.loadedCalls, 0);
  for (int i = 0; i < 3; ++i) b.world.Frame(1.0f / 60.0f);
  EXPECT_EQ(b.loadedCalls, 1);
}

TEST(TiledMap, TileLayersBecomeMeshesWithSpritesFlipsAndTheirSortingLayer) {
  Built b;
  const auto* mesh = b.Layer("ground")->GetComponent<engine::TileMeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->sortingLayer, "ground");
  EXPECT_EQ(mesh->sortingOrder, 3);
  const std::vector<DrawnTile> tiles = TilesOf(*mesh);
  // The two leading zeros of the first row make no tiles, so index 0 is column 2 of row 0 and
  // index 3 is column 2 of row 1.
  ASSERT_EQ(tiles.size(), 4u);
  const auto& tile = tiles[0];  // gid 6: local id 5, column 1 and row 1 of the sheet
  EXPECT_EQ(tile.column, 2);
  EXPECT_EQ(tile.row, 0);
  EXPECT_EQ(tile.sprite.sheet, "Maps/Tileset_1.png");
  EXPECT_EQ(tile.sprite.x, 32);
  EXPECT_EQ(tile.sprite.y, 32);
  EXPECT_EQ(tile.sprite.WorldSize(), engine::Vec2(1, 1));
  EXPECT_TRUE(tiles[3].cell.flipX);  // 2147483651 = gid 3 flipped horizontally
  // Without the flip bit it is gid 3, local id 2, so its picture starts at 2 * 32 = 64.
  EXPECT_EQ(tiles[3].sprite.x, 64);
  EXPECT_FLOAT_EQ(b.Layer("decor")->FindChild("front")->GetComponent<engine::TileMeshRenderer>()->tint.a, 0.5f);
}

TEST(TiledMap, ChunksOfInfiniteMapsKeepTheirPlacesFlipsTintAndOpacity) {
  // The high bits of a gid hold flips: 1073741826 is 2^30 + 2, gid 2 flipped vertically, and
  // 536870915 is 2^29 + 3, gid 3 flipped diagonally. A chunk's x and y are added to the cell's
  // place inside it, so the fourth value of the first chunk lands on (-17, -1) and the third of
  // the second on (30, 6).
  Built b(R"(<map orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32" infinite="1">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="16" columns="4">
  <image source="Tileset_1.png" width="128" height="128"/>
 </tileset>
 <layer name="sky" width="4" height="2" opacity="0.25" tintcolor="#ff8000">
  <data encoding="csv">
   <chunk x="-18" y="-2" width="2" height="2">1073741826,0,0,536870915</chunk>
   <chunk x="30" y="5" width="2" height="2">0,0,1,0</chunk>
  </data>
 </layer>
</map>)");
  const auto* mesh = b.Layer("sky")->GetComponent<engine::TileMeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  // The color comes from tintcolor, with 0x80 as 128 of 255, and the alpha from the layer's
  // opacity.
  EXPECT_EQ(mesh->tint, (engine::Color{1, 128 / 255.0f, 0, 0.25f}));
  const std::vector<DrawnTile> tiles = TilesOf(*mesh);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(std::pair(tiles[0].column, tiles[0].row), std::pair(-18, -2));
  EXPECT_TRUE(tiles[0].cell.flipY);
  EXPECT_FALSE(tiles[0].cell.flipX || tiles[0].cell.flipDiagonal);
  EXPECT_EQ(tiles[0].sprite.x, 32);
  EXPECT_EQ(std::pair(tiles[1].column, tiles[1].row), std::pair(-17, -1));
  EXPECT_TRUE(tiles[1].cell.flipDiagonal);
  EXPECT_FALSE(tiles[1].cell.flipX || tiles[1].cell.flipY);
  EXPECT_EQ(std::pair(tiles[2].column, tiles[2].row), std::pair(30, 6));
  EXPECT_EQ(tiles[2].sprite.x, 0);
  // The mesh's own chunks are 16 cells wide and high. Columns -18 and -17 share the one that spans
  // -32 to -17, and column 30 is in another.
  EXPECT_EQ(mesh->ChunkCount(), 2u);
}

TEST(TiledMap, CollidersFollowTheObjectsShapesAndVisibility) {
  Built b;
  b.map->GenerateColliders("physics");
  const engine::GameObject* physics = b.Layer("physics");
  const auto& children = physics->GetTransform().Children();
  ASSERT_EQ(children.size(), 5u);  // no collider for the NoCollider object or the point
  for (const engine::Transform* child : children) {
    const engine::GameObject& o = child->Owner();
    EXPECT_EQ(o.Layer(), 8);
    const auto* collider = o.GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger());
  }
  const engine::GameObject& floor = children[0]->Owner();
  EXPECT_EQ(floor.Name(), "floor");
  // The floor spans 0 to 96 pixels across and 32 to 64 down, which gives x from 0 to 3 and y from
  // -1 to -2.
  const engine::Bounds box = floor.GetComponent<engine::Collider>()->WorldBounds();
  EXPECT_NEAR(box.min.x, 0.0f, 1e-5f);
  EXPECT_NEAR(box.max.x, 3.0f, 1e-5f);
  EXPECT_NEAR(box.min.y, -2.0f, 1e-5f);
  EXPECT_NEAR(box.max.y, -1.0f, 1e-5f);
  EXPECT_NE(children[1]->Owner().GetComponent<engine::PolygonCollider>(), nullptr);  // the ellipse
  EXPECT_NE(children[2]->Owner().GetComponent<engine::PolygonCollider>(), nullptr);
  EXPECT_NE(children[3]->Owner().GetComponent<engine::EdgeCollider>(), nullptr);
  // An invisible object still gets its collider, but on an inactive object.
  EXPECT_FALSE(children[4]->Owner().IsActiveSelf());  // the invisible object
}

TEST(TiledMap, RaysMeetTheGeneratedGround) {
  Built b;
  b.map->GenerateColliders("physics");
  b.world.Frame(1.0f / 60.0f);
  const engine::LayerMask platforms{1u << 8};
  // Down through the polyline (0,0)-(2,-0.5) at x = 1.5, and on to the floor at x = 2.5 past
  // the ellipse's edge.
  const auto line = b.world.GetPhysics().RayCast({1.5f, 0.5f}, {0, -1}, 5.0f, platforms);
  ASSERT_TRUE(line);
  // At x = 1.5 the polyline is at y = -0.375, so a ray from 0.5 travels 0.875. The invisible box
  // has its top at y = 0 there and would have stopped the ray after 0.5 had it been active.
  EXPECT_NEAR(line.distance, 0.875f, 1e-3f);
  // This ray starts below both the polyline and the triangle, whose slanted side is at y = -0.5
  // for x = 0.5, so the floor's top at y = -1 is the first thing it meets.
  const auto floor = b.world.GetPhysics().RayCast({0.5f, -0.9f}, {0, -1}, 5.0f, platforms);
  ASSERT_TRUE(floor);
  EXPECT_NEAR(floor.distance, 0.1f, 1e-3f);
}

// Ground that Tiled shows shifted by its layer's and its groups' offsets is solid where it shows.
TEST(TiledMap, CollidersOfALayerInsideGroupsTakeTheirOffsets) {
  const std::string text = R"(<map orientation="orthogonal" width="4" height="4" tilewidth="32" tileheight="32">
 <group name="world" offsetx="32" offsety="-16">
  <group name="solid" offsety="48">
   <objectgroup name="physics" offsetx="16"><object id="1" x="0" y="32" width="32" height="32"/></objectgroup>
  </group>
 </group>
</map>)";
  Built b(text);
  b.map->GenerateColliders("physics");
  // Each group is an object of its own, so the layer is reached one level at a time.
  const engine::GameObject* physics = b.Layer("world")->FindChild("solid")->FindChild("physics");
  ASSERT_EQ(physics->GetTransform().Children().size(), 1u);
  const engine::Bounds box =
      physics->GetTransform().Children()[0]->Owner().GetComponent<engine::Collider>()->WorldBounds();
  EXPECT_NEAR(box.min.x, 1.5f, 1e-5f);  // (32 + 16 + 0) / 32
  EXPECT_NEAR(box.max.x, 2.5f, 1e-5f);
  EXPECT_NEAR(box.max.y, -2.0f, 1e-5f);  // -(-16 + 48 + 32) / 32
  EXPECT_NEAR(box.min.y, -3.0f, 1e-5f);
}

TEST(TiledMap, MissingLayersWarnAndOtherOrientationsAreNotBuilt) {
  engine::LogCapture log;
  Built b;
  // Asking for a layer the map does not have is reported as a warning and the test simply carries
  // on.
  b.map->GenerateColliders("trap");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no object layer \"trap\""));

  std::string iso = kMap;
  // 10 is the length of "orthogonal"; the rest of the map stays valid, so only the orientation can
  // cause the refusal.
  iso.replace(iso.find("orthogonal"), 10, "isometric");
  Built other(iso);
  EXPECT_EQ(other.map, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "isometric maps are not supported"));
  // A refused map leaves nothing behind under the level.
  EXPECT_EQ(other.level.FirstChild(), nullptr);
  // The caller gets the line that was logged, to show it.
  EXPECT_EQ(other.refusal, log.Lines().back().text);
  EXPECT_TRUE(b.refusal.empty());
}

}  // namespace

// Opacity and tint multiply down the tree, channel by channel, from the outer group to the layer.
// Built can still be used here, because names from an unnamed namespace stay visible in the rest
// of the source file.
TEST(TiledMap, GroupOpacityAndTintApplyToEveryLayerInsideThemNested) {
  const std::string text = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="16" columns="4">
  <image source="Tileset_1.png" width="128" height="128"/>
 </tileset>
 <group name="outer" opacity="0.5" tintcolor="#ff8000">
  <layer name="plain" width="1" height="1"><data encoding="csv">1</data></layer>
  <group name="inner" opacity="0.5" tintcolor="#808080">
   <layer name="deep" width="1" height="1" opacity="0.5" tintcolor="#ffffff"><data encoding="csv">1</data></layer>
  </group>
 </group>
 <layer name="alone" width="1" height="1" opacity="0.25" tintcolor="#00ff00"><data encoding="csv">1</data></layer>
</map>)";
  Built b(text);
  const auto tint = [&](engine::GameObject* layer) { return layer->GetComponent<engine::TileMeshRenderer>()->tint; };
  engine::GameObject* outer = b.Layer("outer");
  ASSERT_NE(outer, nullptr);
  const float grey = 128.0f / 255.0f;
  // For "deep", red is 1 * grey * 1, green is grey * grey, blue stays 0 because the outer group
  // has none, and alpha is 0.5 * 0.5 * 0.5 = 0.125. "alone" lies outside the groups and keeps
  // exactly its own values.
  const std::pair<engine::Color, engine::Color> cases[] = {
      {tint(outer->FindChild("plain")), {1.0f, grey, 0.0f, 0.5f}},
      {tint(outer->FindChild("inner")->FindChild("deep")), {grey, grey * grey, 0.0f, 0.125f}},
      {tint(b.Layer("alone")), {0.0f, 1.0f, 0.0f, 0.25f}},
  };
  // Channels are compared one by one with a float tolerance, since the products may round
  // differently.
  for (const auto& [got, want] : cases) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
  }
}
