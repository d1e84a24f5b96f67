/*
 * Checks how a parsed map holds its layers: their order and nesting, the attributes read for them,
 * and the placement that results when groups stack. The first test loads the fixture layers.tmx
 * and walks the tree by index; the other two parse text assembled in the test, so input and
 * expected values stand side by side. Each test asserts that the Result is Ok before it uses the
 * map, since the lines after that dereference it.
 */
#include <gtest/gtest.h>

#include "tests/tmx/TestSupport.hpp"

namespace tmx {
namespace {

TEST(Layers, KindsNestingAndAttributesInDocumentOrder) {
  Result<Map> map = test::LoadFixture("layers.tmx", LoadOptions{{}, true, {}, {}, {}});
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  EXPECT_EQ(map->className, "Level");
  EXPECT_EQ(map->renderOrder, RenderOrder::LeftUp);
  EXPECT_DOUBLE_EQ(map->parallaxOriginX, 16);
  EXPECT_DOUBLE_EQ(map->parallaxOriginY, -8);
  EXPECT_EQ(map->nextLayerId, 7u);
  EXPECT_EQ(map->line, 2u);
  // The streamed operand is evaluated only when the check fails, so warnings[0] is not read while
  // the list is empty.
  EXPECT_TRUE(map->warnings.empty()) << map->warnings[0];
  ASSERT_EQ(map->layers.size(), 3u);

  const Layer& sky = map->layers[0];
  EXPECT_EQ(sky.kind, LayerKind::Image);
  EXPECT_EQ(sky.name, "sky");
  EXPECT_DOUBLE_EQ(sky.offsetX, 3);
  EXPECT_DOUBLE_EQ(sky.offsetY, -4.5);
  EXPECT_DOUBLE_EQ(sky.parallaxX, 0.25);
  EXPECT_DOUBLE_EQ(sky.parallaxY, 0.5);
  EXPECT_TRUE(sky.repeatX);
  EXPECT_FALSE(sky.repeatY);
  EXPECT_EQ(sky.image.path, "images/sky.png");
  EXPECT_EQ(sky.image.width, 320);

  const Layer& world = map->layers[1];
  EXPECT_EQ(world.kind, LayerKind::Group);
  EXPECT_DOUBLE_EQ(world.opacity, 0.5);
  EXPECT_EQ(world.tint, (Color{0xff, 0x80, 0x00, 0xff}));
  EXPECT_EQ(FindProperty(world.properties, "zone")->value, "outer");
  ASSERT_EQ(world.layers.size(), 2u);
  const Layer& back = world.layers[0];
  EXPECT_EQ(back.kind, LayerKind::Tile);
  EXPECT_EQ(back.id, 3u);
  EXPECT_EQ(back.className, "Decor");
  EXPECT_FALSE(back.visible);
  EXPECT_TRUE(back.locked);
  EXPECT_EQ(back.cells.size(), 4u);
  const Layer& inner = world.layers[1];
  EXPECT_EQ(inner.kind, LayerKind::Group);
  EXPECT_DOUBLE_EQ(inner.offsetX, 10);
  ASSERT_EQ(inner.layers.size(), 1u);
  EXPECT_EQ(inner.layers[0].objects.size(), 1u);

  const Layer& front = map->layers[2];
  EXPECT_DOUBLE_EQ(front.opacity, 0.75);
  EXPECT_TRUE(front.visible);
  EXPECT_EQ(front.line, 25u);

  // The search descends into groups: "physics" sits two groups down, inside inner, which is inside
  // world. Comparing addresses shows that the result points into the map's own tree and is not a
  // copy. The name is matched by case, so "Physics" finds nothing and gives null.
  EXPECT_EQ(map->FindLayer("physics"), &inner.layers[0]);
  EXPECT_EQ(map->FindLayer("front"), &front);
  EXPECT_EQ(map->FindLayer("Physics"), nullptr);
}

// Tiled draws a layer inside groups shifted by every group's offset, and hides it with any of
// them: what the game builds from a layer must be placed the same way.
TEST(Layers, PlacedLayersAddTheOffsetsAndVisibilityOfTheirGroups) {
  const std::string text = test::MapText(R"(
 <group id="1" name="outer" offsetx="32" offsety="-8">
  <objectgroup id="2" name="enemies" offsetx="0.5"/>
  <group id="3" name="hidden" offsety="64" visible="0">
   <layer id="4" name="deep" width="2" height="2" offsetx="-16"><data encoding="csv">0,0,0,0</data></layer>
  </group>
 </group>
 <objectgroup id="5" name="top" offsety="3"/>)");
  Result<Map> map = ParseMap(text, "m.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  struct Expected {
    const char* name;
    double x, y;
    bool visible;
  };
  // Groups come before their children, in document order. For "deep", x is 32 - 16 = 16 and y is
  // -8 + 64 = 56, and it is hidden only because its parent is. "top" stands after the outer group
  // has closed, so it keeps just its own 0, 3.
  const Expected expected[] = {{"outer", 32, -8, true},
                               {"enemies", 32.5, -8, true},
                               {"hidden", 32, 56, false},
                               {"deep", 16, 56, false},
                               {"top", 0, 3, true}};
  const std::vector<PlacedLayer> placed = map->PlacedLayers();
  // Fatal on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(placed.size(), std::size(expected));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].layer->name, expected[i].name);
    EXPECT_DOUBLE_EQ(placed[i].offsetX, expected[i].x) << expected[i].name;
    EXPECT_DOUBLE_EQ(placed[i].offsetY, expected[i].y) << expected[i].name;
    EXPECT_EQ(placed[i].visible, expected[i].visible) << expected[i].name;
  }
}

TEST(Layers, EveryOrientationParses) {
  struct Case {
    const char* attributes;
    Orientation orientation;
    StaggerAxis axis;
    StaggerIndex index;
    int hexSide;
  };
  // The first two rows give no stagger or hex attributes, so they pin the defaults Y, Odd and 0.
  // The staggered row departs from both stagger defaults, which shows that those attributes are
  // really read; the hexagonal row does the same for the side length.
  const Case cases[] = {
      {R"(orientation="orthogonal")", Orientation::Orthogonal, StaggerAxis::Y, StaggerIndex::Odd, 0},
      {R"(orientation="isometric")", Orientation::Isometric, StaggerAxis::Y, StaggerIndex::Odd, 0},
      {R"(orientation="staggered" staggeraxis="x" staggerindex="even")", Orientation::Staggered, StaggerAxis::X,
       StaggerIndex::Even, 0},
      {R"(orientation="hexagonal" staggeraxis="y" staggerindex="odd" hexsidelength="6")", Orientation::Hexagonal,
       StaggerAxis::Y, StaggerIndex::Odd, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // The row's attributes go first and the sizes shared by all rows are appended; the leading
    // space keeps the two apart.
    std::string attributes = std::string(c.attributes) + R"( width="2" height="2" tilewidth="14" tileheight="12")";
    Result<Map> map =
        ParseMap(test::MapText(R"(<layer name="l" width="2" height="2"><data encoding="csv">1,2,3,4</data></layer>)",
                               attributes),
                 "o.tmx");
    ASSERT_TRUE(map.Ok()) << map.Error().ToString();
    EXPECT_EQ(map->orientation, c.orientation);
    EXPECT_EQ(map->staggerAxis, c.axis);
    EXPECT_EQ(map->staggerIndex, c.index);
    EXPECT_EQ(map->hexSideLength, c.hexSide);
    EXPECT_EQ(map->tileWidth, 14);
  }
}

}  // namespace
}  // namespace tmx
