// The level designer's kit in assets/Maps: the object templates, their pictures and the Tiled
// project's enums, held to the map legend the builder goes by, so that what a designer picks in
// Tiled is what the game reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/MapLegend.hpp"
#include "tmx/Loader.hpp"
#include "tests/support/scratch_files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kMaps = fs::path(GAME_SOURCE_DIR) / "assets" / "Maps";

// The enums of the Tiled project by name, each with its values in order. The project file is
// JSON as Tiled writes it: "name" comes before "values" in each type.
std::map<std::string, std::vector<std::string>> ProjectEnums() {
  const std::string text = test::ReadFile(kMaps / "levels.tiled-project");
  std::map<std::string, std::vector<std::string>> enums;
  const auto quoted = [&](std::size_t& at) {
    const std::size_t open = text.find('"', at);
    const std::size_t close = text.find('"', open + 1);
    at = close + 1;
    return text.substr(open + 1, close - open - 1);
  };
  for (std::size_t at = text.find("\"propertyTypes\""); (at = text.find("\"name\":", at)) != std::string::npos;) {
    at += 7;
    const std::string name = quoted(at);
    const std::size_t values = text.find("\"values\": [", at);
    const std::size_t end = text.find(']', values);
    std::vector<std::string>& list = enums[name];
    for (at = values + 11; text.find('"', at) < end;) list.push_back(quoted(at));
    at = end;
  }
  return enums;
}

struct Template {
  std::string name;    // the file's stem
  tmx::Object object;  // as a map's instance of it reads
  std::string tileType;
  tmx::Image picture;
};

// Every template, read through a map that places one instance of each, as the game reads it.
std::vector<Template> Templates(std::vector<std::string>& warnings) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kMaps / "templates")) {
    if (entry.path().extension() == ".tx") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::string objects;
  for (const std::string& name : names) objects += "<object template=\"templates/" + name + ".tx\" x=\"0\" y=\"32\"/>";
  tmx::LoadOptions options;
  options.root = kMaps;
  options.checkImages = true;
  auto map = tmx::ParseMap(R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)"
                           "<objectgroup name=\"all\">" +
                               objects + "</objectgroup></map>",
                           "kit.tmx", options);
  EXPECT_TRUE(map.Ok()) << map.Error().ToString() << " (the build copies objects.tsx and its pictures here)";
  if (!map) return {};
  warnings = map->warnings;
  std::vector<Template> templates;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const tmx::Object& o = map->layers[0].objects[i];
    Template t{names[i], o, {}, {}};
    if (const auto tile = map->LookupGid(o.cell.gid)) {
      if (const tmx::TilesetTile* own = tile->tileset->FindTile(tile->localId)) {
        t.tileType = own->type;
        t.picture = own->image;
      }
    }
    templates.push_back(std::move(t));
  }
  return templates;
}

// The PNG's size from its header.
std::pair<int, int> PngSize(const fs::path& file) {
  const std::string bytes = test::ReadFile(file);
  if (bytes.size() < 24) return {0, 0};
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<int>(v);
  };
  return {u32(16), u32(20)};
}

// A template is a picture of its kind, on the layer its type names, with the properties the
// builder reads; its enum-typed values are the project's.
TEST(LevelKit, EveryTemplateShowsItsKindAndCarriesItsLayerAndProperties) {
  std::vector<std::string> warnings;
  const std::vector<Template> templates = Templates(warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  ASSERT_FALSE(templates.empty());
  const auto enums = ProjectEnums();
  for (const Template& t : templates) {
    SCOPED_TRACE(t.name);
    const tmx::Object& o = t.object;
    EXPECT_EQ(o.shape, tmx::ObjectShape::Tile) << "a template is a tile object, drawn as its picture";
    EXPECT_EQ(t.tileType, t.name) << "its picture is the tile of its own name";
    EXPECT_EQ(PngSize(kMaps / t.picture.path), std::make_pair(t.picture.width, t.picture.height));
    EXPECT_EQ(std::make_pair(o.width, o.height), std::make_pair(double(t.picture.width), double(t.picture.height)));
    const level::LayerEntry* layer = level::FindLayer(o.type);
    ASSERT_NE(layer, nullptr) << "its type names its layer: " << o.type;
    EXPECT_NE(layer->rule, level::LayerRule::Colliders);
    for (const tmx::Property& p : o.properties) {
      if (p.propertyType.empty()) continue;
      ASSERT_TRUE(enums.count(p.propertyType)) << p.propertyType;
      const auto& values = enums.at(p.propertyType);
      EXPECT_TRUE(p.value.empty() || std::find(values.begin(), values.end(), p.value) != values.end())
          << p.name << " = " << p.value;
    }
    if (layer->rule == level::LayerRule::Kinds) {
      const tmx::Property* kind = tmx::FindProperty(o.properties, "kind");
      ASSERT_NE(kind, nullptr);
      EXPECT_NE(layer->FindKind(kind->value), nullptr) << kind->value;
    }
    if (layer->rule == level::LayerRule::Block) {
      EXPECT_NE(tmx::FindProperty(o.properties, layer->contentProperty), nullptr)
          << "a block is made of its properties";
    }
  }
}

// Every layer and kind the builder knows has its template; the project's lists are the legend's.
TEST(LevelKit, TheTemplatesAndTheProjectsEnumsCoverTheLegend) {
  std::vector<std::string> warnings;
  std::set<std::string> layers, kinds;
  for (const Template& t : Templates(warnings)) {
    layers.insert(t.object.type);
    if (const tmx::Property* kind = tmx::FindProperty(t.object.properties, "kind")) kinds.insert(kind->value);
  }
  std::vector<std::string> enemies, bonus, platforms;
  for (const level::LayerEntry& layer : level::MapLegend()) {
    if (layer.rule == level::LayerRule::Colliders) continue;
    EXPECT_TRUE(layers.count(std::string(layer.name))) << "no template for layer " << layer.name;
    for (const level::KindEntry& kind : layer.kinds) {
      EXPECT_TRUE(kinds.count(std::string(kind.value))) << "no template for kind " << kind.value;
      (layer.name == "enemies" ? enemies : bonus).emplace_back(kind.value);
    }
    if (layer.name.starts_with("platform_")) platforms.emplace_back(layer.name);
  }
  const auto values = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.emplace_back(v.value);
    return out;
  };
  const auto enums = ProjectEnums();
  EXPECT_EQ(enums.at("EnemyKind"), enemies);
  EXPECT_EQ(enums.at("BonusMarker"), bonus);
  EXPECT_EQ(enums.at("PlatformKind"), platforms);
  EXPECT_EQ(enums.at("BlockLook"), values(level::kBlockLooks));
  EXPECT_EQ(enums.at("BlockContent"), values(level::kBlockContents));
}

}  // namespace
