/*
 * Checks how a loaded map exposes its tilesets and the objects that draw from them: fields read
 * from external files, gid lookup, counts derived from an image, template instances and file
 * reuse. Maps come either from fixture files or from inline XML passed to ParseMap, with other
 * files served from memory through LoadOptions. Each test asserts that the Result is Ok before it
 * dereferences the map, because an ASSERT ends the test while an EXPECT would run on into a
 * missing value.
 */
#include <gtest/gtest.h>

#include "tests/tmx/TestSupport.hpp"

namespace tmx {
namespace {

TEST(Tileset, ExternalTilesetsLoadWithTheirTiles) {
  Result<Map> map = test::LoadFixture("external.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  ASSERT_EQ(map->tilesets.size(), 2u);

  const Tileset& terrain = map->tilesets[0];
  EXPECT_EQ(terrain.firstGid, 1u);
  // The source is the text as written, and the path is that text resolved from the file that holds
  // it. The two agree here because the map itself lies at the root.
  EXPECT_EQ(terrain.source, "tilesets/terrain.tsx");
  EXPECT_EQ(terrain.path, "tilesets/terrain.tsx");
  EXPECT_EQ(terrain.name, "terrain");
  EXPECT_EQ(terrain.tileWidth, 32);
  EXPECT_EQ(terrain.spacing, 2);
  EXPECT_EQ(terrain.margin, 1);
  EXPECT_EQ(terrain.tileCount, 6u);
  EXPECT_EQ(terrain.columns, 3u);
  EXPECT_EQ(terrain.tileOffsetY, 4);
  // An image is resolved from the tileset's folder, not the map's: "../images/terrain.png" seen
  // from "tilesets/" becomes "images/terrain.png".
  EXPECT_EQ(terrain.image.source, "../images/terrain.png");
  EXPECT_EQ(terrain.image.path, "images/terrain.png");
  ASSERT_NE(FindProperty(terrain.properties, "biome"), nullptr);

  // FindTile takes a local id, not a gid. With firstGid 1, local tile 1 is gid 2 in a layer.
  const TilesetTile* ground = terrain.FindTile(1);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->type, "Ground");
  EXPECT_DOUBLE_EQ(ground->probability, 0.5);
  ASSERT_NE(FindProperty(ground->properties, "solid"), nullptr);
  EXPECT_TRUE(FindProperty(ground->properties, "solid")->boolValue);
  ASSERT_EQ(ground->collision.size(), 2u);
  EXPECT_EQ(ground->collision[0].shape, ObjectShape::Rectangle);
  EXPECT_EQ(ground->collision[1].shape, ObjectShape::Polygon);
  EXPECT_EQ(ground->collision[1].points.size(), 3u);

  const TilesetTile* animated = terrain.FindTile(4);
  ASSERT_NE(animated, nullptr);
  ASSERT_EQ(animated->animation.size(), 2u);
  EXPECT_EQ(animated->animation[1].tileId, 5u);
  EXPECT_EQ(animated->animation[1].durationMs, 250u);
  // Tile 0 exists, since tileCount is 6, but FindTile knows just the tiles that have an entry of
  // their own. Null therefore means "nothing extra recorded", not "no such tile".
  EXPECT_EQ(terrain.FindTile(0), nullptr);

  const Tileset& props = map->tilesets[1];
  EXPECT_TRUE(props.IsImageCollection());
  EXPECT_EQ(props.objectAlignment, "bottom");
  ASSERT_NE(props.FindTile(3), nullptr);
  EXPECT_EQ(props.FindTile(3)->image.path, "images/barrel.png");
  EXPECT_EQ(props.FindTile(0)->type, "Crate");

  // An external tileset is what Tiled writes for a shared one: nothing to warn about.
  EXPECT_TRUE(map->warnings.empty()) << map->warnings[0];
}

TEST(Tileset, GidsResolveToTilesetAndLocalId) {
  Result<Map> map = test::LoadFixture("external.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  struct Case {
    std::uint32_t gid;
    int tileset;  // index, -1 = none
    // The gid minus the tileset's firstGid, so gid 10 in props is 10 - 7 = 3. For misses it is a
    // filler that is not compared.
    std::uint32_t localId;
  };
  // terrain covers gids 1..6; props is an image collection whose highest tile id is 3 (7..10).
  const Case cases[] = {{0, -1, 0}, {1, 0, 0}, {6, 0, 5}, {7, 1, 0}, {10, 1, 3}, {11, -1, 0}, {0x0FFFFFFF, -1, 0}};
  for (const Case& c : cases) {
    // Adds the gid to a failure message, which would otherwise not tell which row of the table
    // failed.
    SCOPED_TRACE(c.gid);
    std::optional<GidLookup> hit = map->LookupGid(c.gid);
    if (c.tileset < 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    // Compares addresses: the lookup must point into the map's own tileset vector, not at a copy.
    EXPECT_EQ(hit->tileset, &map->tilesets[static_cast<std::size_t>(c.tileset)]);
    EXPECT_EQ(hit->localId, c.localId);
  }
  // The flip flag is split from the id, so the object still reads as gid 7, the first tile of
  // props.
  const Layer& things = map->layers[1];
  EXPECT_EQ(things.objects[1].shape, ObjectShape::Tile);
  EXPECT_EQ(things.objects[1].cell.gid, 7u);
  EXPECT_TRUE(things.objects[1].cell.FlippedHorizontally());
}

TEST(Tileset, OldTilesetsGetTheirCountFromTheImage) {
  // 2 px margin, 1 px spacing: (70 - 4 + 1) / 17 = 3 columns, (38 - 4 + 1) / 17 = 2 rows.
  Result<Map> map = ParseMap(test::MapText(R"(
 <tileset firstgid="5" name="old" tilewidth="16" tileheight="16" spacing="1" margin="2">
  <image source="old.png" width="70" height="38"/>
 </tileset>
 <layer name="l" width="2" height="2"><data encoding="csv">10,0,0,5</data></layer>)"),
                             "old.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  // Index 1, because MapText puts a tileset of its own first; that one holds gids 1 to 4, hence
  // firstgid 5 here.
  EXPECT_EQ(map->tilesets[1].columns, 3u);
  EXPECT_EQ(map->tilesets[1].tileCount, 6u);
  // Six tiles from gid 5 end at gid 10, which the layer uses and the load accepts; 11 is the first
  // gid past the end.
  EXPECT_FALSE(map->LookupGid(11).has_value());
}

TEST(Tileset, TemplatesGiveInstancesTheirValuesAndLetThemOverride) {
  Result<Map> map = test::LoadFixture("templates.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  const std::vector<Object>& objects = map->layers.at(0).objects;
  ASSERT_EQ(objects.size(), 4u);

  const Object& plain = objects[0];
  EXPECT_EQ(plain.templatePath, "templates/crate.tx");
  EXPECT_EQ(plain.id, 1u);
  EXPECT_EQ(plain.name, "crate");
  EXPECT_EQ(plain.type, "Crate");
  EXPECT_DOUBLE_EQ(plain.x, 32);
  EXPECT_DOUBLE_EQ(plain.width, 32);
  EXPECT_EQ(plain.shape, ObjectShape::Tile);
  EXPECT_EQ(plain.cell.gid, 20u);  // the template's gid 1 in the map's props tileset at firstgid 20
  EXPECT_EQ(plain.line, 6u);
  ASSERT_EQ(plain.properties.size(), 2u);
  EXPECT_EQ(FindProperty(plain.properties, "hits")->intValue, 1);

  const Object& big = objects[1];
  EXPECT_EQ(big.name, "big crate");
  EXPECT_DOUBLE_EQ(big.width, 64);
  // The flip is held in the cell's flags, so the remapped gid is the same 20 as for the plain
  // instance.
  EXPECT_EQ(big.cell.gid, 20u);
  EXPECT_TRUE(big.cell.FlippedHorizontally());
  // Properties merge by name: the template's two plus one new make three, and "hits" changes from
  // 1 to 3 instead of appearing twice.
  ASSERT_EQ(big.properties.size(), 3u);
  EXPECT_EQ(FindProperty(big.properties, "content")->value, "coin");
  EXPECT_EQ(FindProperty(big.properties, "hits")->intValue, 3);
  EXPECT_TRUE(FindProperty(big.properties, "extra")->boolValue);

  const Object& zone = objects[2];
  EXPECT_EQ(zone.shape, ObjectShape::Ellipse);
  EXPECT_DOUBLE_EQ(zone.rotation, 15);
  EXPECT_DOUBLE_EQ(zone.height, 32);
  EXPECT_EQ(FindProperty(zone.properties, "damage")->intValue, 3);

  const Object& reshaped = objects[3];
  EXPECT_EQ(reshaped.shape, ObjectShape::Polygon);
  EXPECT_DOUBLE_EQ(reshaped.width, 8);
  EXPECT_DOUBLE_EQ(reshaped.height, 32);
  EXPECT_EQ(reshaped.points.size(), 3u);
}

// Tiled writes no <tileset> for what only the map's templates use: no warning for that.
TEST(Tileset, ATemplateTilesetMissingFromTheMapIsAddedSilently) {
  // The template names its tileset from its own folder, so "../crate.tsx" seen from "objs/" must
  // resolve to the key "crate.tsx".
  LoadOptions options = test::InMemory({
      {"objs/crate.tx",
       R"(<template><tileset firstgid="1" source="../crate.tsx"/><object gid="2" width="8" height="8"/></template>)"},
      {"crate.tsx", R"(<tileset name="c" tilewidth="8" tileheight="8" tilecount="3" columns="3"/>)"},
  });
  Result<Map> map = ParseMap(
      test::MapText(R"(<objectgroup name="o"><object id="1" template="objs/crate.tx" x="0" y="8"/></objectgroup>)"),
      "level.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  ASSERT_EQ(map->tilesets.size(), 2u);
  EXPECT_EQ(map->tilesets[1].firstGid, 5u);  // after the map's own 4-tile tileset
  EXPECT_EQ(map->tilesets[1].path, "crate.tsx");
  // Gid 2 in the template, where the tileset starts at 1, is local tile 1; in the map the tileset
  // starts at 5, giving 5 + 1 = 6.
  EXPECT_EQ(map->layers[0].objects[0].cell.gid, 6u);
  // The streamed text is evaluated only when the expectation fails, so warnings[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(map->warnings.empty()) << map->warnings[0];
}

TEST(Tileset, FilesAreReadOncePerPath) {
  // Captured by reference below, so it counts each call of the callback, including one for an
  // unexpected path.
  int reads = 0;
  LoadOptions options;
  options.readFile = [&reads](const std::string& path) -> Result<std::string> {
    ++reads;
    if (path == "z.tx") return std::string(R"(<template><object width="4" height="4"><ellipse/></object></template>)");
    return LoadError{{}, 0, 0, "no such file"};
  };
  std::string objects;
  for (int i = 0; i < 50; ++i) objects += R"(<object template="z.tx" x="1" y="1"/>)";
  // The map text is handed over directly and causes no read, which leaves the template as the one
  // file to ask for.
  Result<Map> map = ParseMap(test::MapText("<objectgroup name=\"o\">" + objects + "</objectgroup>"), "m.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  EXPECT_EQ(map->layers[0].objects.size(), 50u);
  // Reading the template again for each instance would give 50.
  EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace tmx
