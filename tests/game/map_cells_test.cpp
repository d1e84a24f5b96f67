/*
 * Checks how map objects turn into grid cells, and which role each tile plays. Small maps are
 * written inline and go through Parse. CellsOf then collects the cells of their last layer for
 * comparison with a list, while CellSet answers for all the colliders of a named layer. The role
 * tests compare the code's answers with the game's tile layout and with tile types set in a map.
 */
#include "game/level/MapCells.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/level/TileRoles.hpp"
#include "tmx/Loader.hpp"

namespace {

// Wraps the body in a map of 6 x 4 tiles of 32 pixels, so column c has its centre at x = 32c + 16,
// and rows likewise.
tmx::Map Parse(const std::string& body) {
  auto map = tmx::ParseMap(
      R"(<map orientation="orthogonal" width="6" height="4" tilewidth="32" tileheight="32">)" + body + "</map>",
      "m.tmx");
  // An ASSERT cannot be used in a function that returns a value, so a parse error is recorded here
  // with its text and the function goes on.
  EXPECT_TRUE(map.Ok()) << map.Error().ToString();
  return std::move(map).Value();
}

std::vector<level::MapCell> CellsOf(const tmx::Map& map) {
  // Only the last layer is looked at, so a case must put the layer it tests last. The placed layer
  // carries the offsets of its groups, which the bare layer lacks.
  const tmx::PlacedLayer placed = map.PlacedLayers().back();
  std::vector<level::MapCell> cells;
  for (const tmx::Object& o : placed.layer->objects) {
    // Cells are appended object by object and never merged, so both order and repeats matter when
    // the lists are compared.
    for (const level::MapCell& c : level::CellsCovered(o, placed, map)) cells.push_back(c);
  }
  return cells;
}

using Cells = std::vector<level::MapCell>;

// A cell counts when Tiled draws the shape over its centre, the layer's and groups' offsets
// added; tile objects hang up from their anchor.
TEST(MapCells, ShapesCoverTheCellsTiledDrawsThemOver) {
  // Far edges are exclusive: the half-cell box spans y 32 to 80 and misses row 2, whose centre is
  // exactly 80. The tile object's y of 96 is its bottom, so 64 pixels of height cover rows 1 and
  // 2. The ellipse has radii 80 and 48 around (80, 48): cell (0, 0) gives 0.64 + 0.44, over 1, and
  // is out, while (1, 0) gives 0.16 + 0.44 and is in. The polygon's slanted side runs through the
  // centre of (2, 0), which does not count.
  const struct {
    const char* name;
    std::string body;
    Cells cells;
  } cases[] = {
      {"rectangle",
       R"(<objectgroup name="p"><object id="1" x="32" y="32" width="64" height="32"/></objectgroup>)",
       {{1, 1}, {2, 1}}},
      {"half a cell is not its centre",
       R"(<objectgroup name="p"><object id="1" x="40" y="32" width="16" height="48"/></objectgroup>)",
       {{1, 1}}},
      {"tile object",
       R"(<objectgroup name="p"><object id="1" gid="1" x="64" y="96" width="32" height="64"/></objectgroup>)",
       {{2, 1}, {2, 2}}},
      {"group offsets",
       R"(<group name="g" offsetx="32" offsety="-32"><objectgroup name="p" offsety="64">
         <object id="1" x="0" y="0" width="32" height="32"/></objectgroup></group>)",
       {{1, 1}}},
      {"ellipse misses its box's corners",
       R"(<objectgroup name="p"><object id="1" x="0" y="0" width="160" height="96"><ellipse/></object></objectgroup>)",
       {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}}},
      {"polygon",
       R"(<objectgroup name="p"><object id="1" x="0" y="0"><polygon points="0,0 96,0 0,96"/></object></objectgroup>)",
       {{0, 0}, {1, 0}, {0, 1}}},
      {"points and lines cover nothing",
       R"(<objectgroup name="p"><object id="1" x="8" y="8"><point/></object><object id="2" x="0" y="0"><polyline points="0,0 96,96"/></object></objectgroup>)",
       {}},
      {"cut at the map's edge",
       R"(<objectgroup name="p"><object id="1" x="160" y="96" width="320" height="320"/></objectgroup>)",
       {{5, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tile object's gid 1 belongs to this tileset. It goes before the case's body so that the
    // object layer stays last.
    const std::string tileset =
        R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="1" columns="1"/>)";
    EXPECT_EQ(CellsOf(Parse(tileset + c.body)), c.cells);
  }
}

TEST(MapCells, CollidersOfHiddenObjectsAndLayersAndNoColliderObjectsCoverNothing) {
  const tmx::Map map = Parse(R"(<objectgroup name="physics">
    <object id="1" x="0" y="0" width="32" height="32"/>
    <object id="2" x="32" y="0" width="32" height="32" visible="0"/>
    <object id="3" type="NoCollider" x="64" y="0" width="32" height="32"/>
   </objectgroup>
   <group name="off" visible="0"><objectgroup name="physics"><object id="4" x="96" y="0" width="32" height="32"/></objectgroup></group>)");
  const level::CellSet solid = level::CellSet::Covered(map, "physics");
  EXPECT_TRUE(solid.Has(0, 0));
  // Each column has its own reason to be empty: 1 a hidden object, 2 the NoCollider type, 3 a
  // hidden group around a visible layer.
  for (int column = 1; column < 4; ++column) EXPECT_FALSE(solid.Has(column, 0)) << column;
  // A cell outside the map is a valid question, and the answer is no.
  EXPECT_FALSE(solid.Has(-1, 0));
}

// The roles follow the game's tile layout: a tile added to the layout must get its role here.
TEST(TileRoles, TheGameLayoutsRolesAreTheLevelGuides) {
  std::ifstream layout(std::string(GAME_SOURCE_DIR) + "/assets/art/tiles/layout.art");
  ASSERT_TRUE(layout);
  std::string line;
  int tiles = 0;
  while (std::getline(layout, line)) {
    std::istringstream fields(line);
    std::uint32_t id = 0;
    std::string role;
    // Lines that do not begin with a number and a role, such as blank ones, are not tiles and are
    // passed over.
    if (!(fields >> id >> role)) continue;
    ++tiles;
    const bool solid = role.starts_with("ground_") || role.starts_with("oneway_") || role.starts_with("pipe_") ||
                       role == "solid_block" || role == "brick" || role == "bridge";
    const bool deadly = role.starts_with("spikes") || role.starts_with("liquid");
    const bool slope = role.starts_with("slope_");
    // Whatever matches none of the prefixes is expected to be decoration, so a new kind of role
    // that should block or kill needs a prefix above.
    const level::TileRole expected = solid    ? level::TileRole::Solid
                                     : deadly ? level::TileRole::Deadly
                                     : slope  ? level::TileRole::Slope
                                              : level::TileRole::Decoration;
    EXPECT_EQ(level::GameTileRole(id), expected) << id << " " << role;
  }
  // The count makes sure the loop really read the layout, and it must be raised when a tile is
  // added.
  EXPECT_EQ(tiles, 71);
}

// In the first tileset gid 1 is tile id 0, and so on. Its fourth tile has no type and is Unknown,
// as is gid 0, which means no tile. The second tileset gives no types, so its roles come from the
// game's layout by id within the tileset: gid 5 + 9 is tile 9.
TEST(TileRoles, ATilesetOfTheDesignersOwnSaysItsRolesByTileType) {
  const tmx::Map map =
      Parse(R"(<tileset firstgid="1" name="own" tilewidth="32" tileheight="32" tilecount="4" columns="4">
    <image source="mine.png" width="128" height="32"/>
    <tile id="0" type="solid"/><tile id="1" type="deadly"/><tile id="2" type="decoration"/>
   </tileset>
   <tileset firstgid="5" name="game" tilewidth="32" tileheight="32" tilecount="64" columns="8">
    <image source="art/Tileset_2.png" width="256" height="256"/>
   </tileset>)");
  const std::pair<std::uint32_t, level::TileRole> cases[] = {
      {1, level::TileRole::Solid},       {2, level::TileRole::Deadly},          {3, level::TileRole::Decoration},
      {4, level::TileRole::Unknown},     {0, level::TileRole::Unknown},         {5 + 9, level::TileRole::Solid},
      {5 + 35, level::TileRole::Deadly}, {5 + 48, level::TileRole::Decoration},
  };
  for (const auto& [gid, role] : cases) EXPECT_EQ(level::RoleOf(map, gid), role) << gid;
}

}  // namespace
