// Everything the game has appears in the shipped levels, each in at least two of them, counted
// from the maps: every enemy and hazard kind, every block look and content and bricks that break,
// every platform kind, trampolines, crumbling blocks, the deadly liquids and the sea,
// checkpoints, pipes into bonus areas, slopes up and down, one-way ledges, a boss, and each of the
// four tilesets. A kind that drops out of the levels is seen here.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/level/MapLegend.hpp"
#include "game/level/MapObjects.hpp"
#include "game/level/TileRoles.hpp"
#include "tmx/Loader.hpp"
#include "tests/game/shipped_levels.hpp"

namespace {

// What there is of each kind, by name.
std::vector<std::string> Everything() {
  std::vector<std::string> all;
  for (const level::KindEntry& kind : level::FindLayer("enemies")->kinds)
    all.push_back("enemy " + std::string(kind.value));
  for (const level::BlockValue& look : level::kBlockLooks) all.push_back("brick look " + std::string(look.value));
  for (const level::BlockValue& content : level::kBlockContents)
    all.push_back("block of " + std::string(content.value));
  all.push_back("brick that breaks");
  for (const level::LayerEntry& layer : level::MapLegend()) {
    if (std::string_view(layer.name).starts_with("platform_")) all.push_back("platform " + std::string(layer.name));
  }
  for (const char* thing : {"trampoline", "crumbling block", "deadly liquid", "the sea", "checkpoint",
                            "pipe into a bonus area", "slope up", "slope down", "one-way ledge", "boss"}) {
    all.push_back(thing);
  }
  for (const std::string_view tileset : level::kGameTilesets) all.push_back("tileset " + std::string(tileset));
  return all;
}

std::string ValueOf(const tmx::Object& o, std::string_view name) {
  const tmx::Property* p = tmx::FindProperty(o.properties, name);
  return p ? p->value : "";
}

// What level `map` holds, by the names of Everything().
std::set<std::string> WhatIsIn(const tmx::Map& map) {
  std::set<std::string> in;
  in.insert("tileset " + level::TilesetImage(map));
  for (const level::TileObject& o : level::TileObjects(map)) {
    const std::string layer(o.entry->name);
    if (layer == "enemies") {
      for (const tmx::Property& p : o.object->properties) {
        if (!level::IsMark(p.name) && o.entry->FindKind(p.value)) in.insert("enemy " + p.value);
      }
      const tmx::Property* boss = tmx::FindProperty(o.object->properties, level::kBossProperty);
      if (boss && boss->boolValue) in.insert("boss");
      if (ValueOf(*o.object, "kind") == "sea_fish") in.insert("the sea");
    } else if (o.entry->rule == level::LayerRule::Block) {
      const std::string content = ValueOf(*o.object, o.entry->contentProperty);
      if (!content.empty()) in.insert("block of " + content);
      if (!o.entry->lookProperty.empty()) {
        const std::string look = ValueOf(*o.object, o.entry->lookProperty);
        in.insert("brick look " + (look.empty() ? std::string("0") : look));
        if (content.empty()) in.insert("brick that breaks");
      }
    } else if (layer.starts_with("platform_")) {
      in.insert("platform " + layer);
    } else if (layer == "trampoline") {
      in.insert("trampoline");
    } else if (layer == "stand_destroy_blocks") {
      in.insert("crumbling block");
    } else if (layer == "checkpoint") {
      in.insert("checkpoint");
    } else if (layer == "hidden_bonus_level" && ValueOf(*o.object, "kind") == "enter") {
      in.insert("pipe into a bonus area");
    }
  }
  // The ground layer's tiles, by their place in the shared layout (assets/art/tiles/layout.art).
  const std::map<std::uint32_t, const char*> tiles = {
      {20, "one-way ledge"}, {21, "one-way ledge"}, {22, "one-way ledge"}, {23, "one-way ledge"},
      {35, "deadly liquid"}, {36, "deadly liquid"}, {64, "slope up"},      {66, "slope up"},
      {67, "slope up"},      {65, "slope down"},    {68, "slope down"},    {69, "slope down"}};
  if (const tmx::Layer* ground = map.FindLayer(level::kGroundLayer)) {
    for (const tmx::Cell& cell : ground->cells) {
      const auto tile = cell.gid ? map.LookupGid(cell.gid) : std::nullopt;
      if (!tile) continue;
      if (const auto found = tiles.find(tile->localId); found != tiles.end()) in.insert(found->second);
    }
  }
  return in;
}

TEST(ShippedLevelsCoverage, EverythingTheGameHasAppearsInAtLeastTwoLevels) {
  const std::vector<int> shipped = test::ShippedLevels();
  const std::size_t levels = shipped.size();
  std::map<std::string, std::vector<int>> where;
  for (const int level : shipped) {
    auto map = tmx::LoadMapFile(test::ShippedMap(level));
    ASSERT_TRUE(map) << map.Error().message;
    for (const std::string& thing : WhatIsIn(map.Value())) where[thing].push_back(level);
  }
  for (const std::string& thing : Everything()) {
    const std::vector<int>& in = where[thing];
    std::string levelsIn;
    for (const int level : in) levelsIn += " " + std::to_string(level);
    EXPECT_GE(in.size(), 2u) << thing << " is in " << in.size() << " of the " << levels << " levels"
                             << (in.empty() ? "" : ":" + levelsIn);
  }
}

}  // namespace
