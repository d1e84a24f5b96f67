// The map legend: one table that the builder, the map check and the map guide (docs/maps.md) go by.

#include "game/level/MapLegend.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

// The cases sit on both sides of each range's ends, which are inclusive: 30 still gives Skeleton1
// and 31 does not. Numbers between the ranges, such as 35, and those outside them, such as 0, -1
// and 71, fall back to Skeleton4.
TEST(MapLegend, TheSkeletonGoesWithTheLevelNumber) {
  const level::KindEntry* skeleton = level::FindLayer("enemies")->FindKind("skeleton");
  ASSERT_NE(skeleton, nullptr);
  const std::pair<int, const char*> cases[] = {
      {-1, "Skeleton4"}, {0, "Skeleton4"},  {1, "Skeleton1"},  {30, "Skeleton1"}, {31, "Skeleton4"}, {35, "Skeleton4"},
      {40, "Skeleton2"}, {50, "Skeleton2"}, {51, "Skeleton4"}, {60, "Skeleton3"}, {70, "Skeleton3"}, {71, "Skeleton4"}};
  for (const auto& [level, expected] : cases) EXPECT_EQ(skeleton->TemplateFor(level), expected) << level;
}

// Every template name the legend gives, each level's skeleton and the sea included.
std::set<std::string> NamedTemplates() {
  // The sea belongs to no layer entry, so the loop below would not find it.
  std::set<std::string> names{std::string(level::kSeaTemplate)};
  for (const level::LayerEntry& layer : level::MapLegend()) {
    // A layer may leave its own template name empty, as may a kind; an empty name is no template
    // to look up.
    if (!layer.templateName.empty()) names.emplace(layer.templateName);
    for (const level::KindEntry& kind : layer.kinds) {
      if (!kind.templateName.empty()) names.emplace(kind.templateName);
      for (const level::LevelRange& range : kind.byLevel) names.emplace(range.templateName);
    }
  }
  return names;
}

TEST(MapLegend, EveryTemplateItNamesIsRegistered) {
  // The world is built from the game's own assets and not from test data, so the templates are
  // tried with the resources they really use.
  engine::Resources resources{std::string(GAME_SOURCE_DIR) + "/assets"};
  engine::MemorySettingsStore settings;
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  const std::set<std::string> names = NamedTemplates();
  // Guards against a legend that yields few names or none, for which the loop below would prove
  // little.
  EXPECT_GT(names.size(), 30u);
  for (const std::string& name : names) EXPECT_NE(world.Spawn(name, engine::Vec3(0.0f)), nullptr) << name;
}

// The quoted names in the first column of the map guide's table whose header starts `| first |`.
std::set<std::string> GuideColumn(std::string_view first) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/docs/maps.md");
  std::set<std::string> names;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    // Matches at the start of the line only, so the same word in running text or in a later column
    // does not open the table.
    if (line.rfind("| " + std::string(first) + " |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    // The first line that is not a table row ends the search, so a later table with the same
    // header is not read. The rule under the header has no quoted names and adds nothing.
    if (line.empty() || line[0] != '|') break;
    // Takes the text between the first two bars: for a row starting | "a" | the second bar is at
    // 6, and 5 characters from position 1 are kept.
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t open = cell.find('"'); open != std::string::npos; open = cell.find('"', open + 1)) {
      const std::size_t close = cell.find('"', open + 1);
      names.insert(cell.substr(open + 1, close - open - 1));
      // Moves on to the closing quote, so that the next search starts behind it. Otherwise, in
      // "a", "b" the quote closing a would be taken for an opening one.
      open = close;
    }
  }
  return names;
}

// Comparing sets fails both for a name missing from the guide and for one the legend does not
// know. A kind that several layers share counts once.
TEST(MapLegend, TheMapGuideListsEveryLayerAndKindItKnowsAndNoOther) {
  std::set<std::string> layers;
  std::set<std::string> kinds;
  for (const level::LayerEntry& layer : level::MapLegend()) {
    layers.emplace(layer.name);
    for (const level::KindEntry& kind : layer.kinds) kinds.emplace(kind.value);
  }
  EXPECT_EQ(GuideColumn("layer"), layers);
  EXPECT_EQ(GuideColumn("kind"), kinds);
}

}  // namespace

namespace {

// The map guide's row of the layer table for `layer`.
std::string GuideRow(std::string_view layer) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/docs/maps.md");
  for (std::string line; std::getline(in, line);) {
    // The closing quote is part of the match, so a layer whose name merely begins with this one is
    // not taken for it.
    if (line.rfind("| \"" + std::string(layer) + "\"", 0) == 0) return line;
  }
  // An empty row fails the lookups made on it, so a block layer or the enemies layer without a row
  // does not pass unnoticed.
  return {};
}

// The layers' rows name every property the builder reads and every value it knows.
TEST(MapLegend, TheMapGuideNamesEveryPropertyAndValueTheBuilderReads) {
  for (const level::LayerEntry& layer : level::MapLegend()) {
    const std::string row = GuideRow(layer.name);
    SCOPED_TRACE(layer.name);
    if (layer.rule == level::LayerRule::Block) {
      // Searches for the value with its quotes, so "1" is not found inside a longer number or
      // word.
      const auto quoted = [&](std::string_view text) {
        return row.find("\"" + std::string(text) + "\"") != std::string::npos;
      };
      EXPECT_TRUE(quoted(layer.contentProperty)) << row;
      // The look property is optional. A block layer without one need not list the looks either,
      // but its contents are required in any case.
      if (!layer.lookProperty.empty()) {
        EXPECT_TRUE(quoted(layer.lookProperty)) << row;
      }
      for (const level::BlockValue& v : level::kBlockContents) EXPECT_TRUE(quoted(v.value)) << v.value;
      if (layer.lookProperty.empty()) continue;
      for (const level::BlockValue& v : level::kBlockLooks) {
        EXPECT_TRUE(quoted(v.value)) << v.value;
      }
    }
    // The boss mark is a property of an enemy and not one of its kinds, so the comparison of kinds
    // does not cover it.
    if (layer.name == "enemies") {
      EXPECT_NE(row.find("\"" + std::string(level::kBossProperty) + "\""), std::string::npos) << row;
    }
  }
}

}  // namespace
