// How far the templates on a fixed path reach: the sweep that the map check holds against the
// walls is the one their bodies make when they run, and the map guide's tables say the same.

#include "game/scenes/TemplateReach.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/level/MapLegend.hpp"
#include "game/physics/PathMovement.hpp"
#include "game/scenes/GameSetup.hpp"

namespace {

using scenes::TileBox;

// What the legend spawns on a fixed path: the layer's or kind's value and its template.
struct OnPath {
  std::string value;
  std::string templateName;
};
std::vector<OnPath> ThingsOnPaths() {
  std::vector<OnPath> things;
  const auto add = [&](std::string_view value, std::string_view name) {
    if (!name.empty() && scenes::ReachOf(name)) things.push_back({std::string(value), std::string(name)});
  };
  for (const level::LayerEntry& layer : level::MapLegend()) {
    add(layer.name, layer.templateName);
    for (const level::KindEntry& kind : layer.kinds) add(kind.value, kind.templateName);
  }
  return things;
}

// The world box of every collider under `o`, in tiles from `spot`, grown into `box`.
void Grow(const engine::GameObject& o, engine::Vec3 spot, TileBox& box, bool& any) {
  for (const engine::Collider* c : o.GetComponents<engine::Collider>()) {
    const engine::Bounds b = c->WorldBounds();
    const TileBox now{b.min.x - spot.x, b.max.x - spot.x, b.min.y - spot.y, b.max.y - spot.y};
    box = any ? TileBox{std::min(box.left, now.left), std::max(box.right, now.right), std::min(box.bottom, now.bottom),
                        std::max(box.top, now.top)}
              : now;
    any = true;
  }
  for (const engine::Transform* child : o.GetTransform().Children()) Grow(child->Owner(), spot, box, any);
}

// `inner` lies inside `outer` and reaches each of its sides within `slack`.
void ExpectFits(const TileBox& inner, const TileBox& outer, float slack) {
  constexpr float kEpsilon = 1e-3f;
  EXPECT_GE(inner.left, outer.left - kEpsilon);
  EXPECT_LE(inner.right, outer.right + kEpsilon);
  EXPECT_GE(inner.bottom, outer.bottom - kEpsilon);
  EXPECT_LE(inner.top, outer.top + kEpsilon);
  EXPECT_LE(inner.left, outer.left + slack);
  EXPECT_GE(inner.right, outer.right - slack);
  EXPECT_LE(inner.bottom, outer.bottom + slack);
  EXPECT_GE(inner.top, outer.top - slack);
}

// Each one spawned alone, as the level builder spawns it at the top-left corner of its tile, and
// run through its whole path (a motor as if ridden all along): its colliders stand inside its
// reach's start and sweep inside its reach, reaching each side but for a body a little smaller
// than its box (up to 0.25 of a tile) and a path that stops within 0.1 of its end. A path longer
// or shorter than its reach says shows here.
TEST(TemplateReach, EachPathSweepsTheBoxItsReachSays) {
  engine::Resources resources{std::string(GAME_SOURCE_DIR) + "/assets"};
  engine::MemorySettingsStore settings;
  engine::World world({&settings, &resources, 1});
  scenes::Install(world);
  struct Probe {
    OnPath thing;
    engine::Vec3 spot;
    engine::GameObject* object;
    TileBox start, swept;
  };
  std::vector<Probe> probes;
  for (const OnPath& thing : ThingsOnPaths()) {
    // Far apart, so that none meets another.
    const engine::Vec3 spot(40.0f * static_cast<float>(probes.size()), -20.0f, 0.0f);
    engine::GameObject* object = world.Spawn(thing.templateName, spot);
    ASSERT_NE(object, nullptr) << thing.templateName;
    if (auto* path = object->GetComponentInChildren<PathMovement>()) path->OnlyMovesWhenPlayerIsColliding = false;
    Probe probe{thing, spot, object, {}, {}};
    bool any = false;
    Grow(*object, spot, probe.start, any);
    ASSERT_TRUE(any) << thing.templateName << " has no collider";
    probe.swept = probe.start;
    probes.push_back(probe);
  }
  ASSERT_EQ(probes.size(), 13u);  // 7 platform layers, 6 enemies
  for (int frame = 0; frame < 30 * 60; ++frame) {
    world.Frame(1.0f / 60.0f);
    for (Probe& p : probes) {
      bool any = true;
      Grow(*p.object, p.spot, p.swept, any);
    }
  }
  constexpr float kSlack = 0.25f;
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.thing.value + " (" + p.thing.templateName + ")");
    const scenes::Reach reach = *scenes::ReachOf(p.thing.templateName);
    ExpectFits(p.start, reach.start, kSlack);
    ExpectFits(p.swept, reach.swept, kSlack);
  }
}

// "3", "3.5", "2.25": tiles as the map guide writes them.
std::string Tiles(float tiles) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", tiles);
  std::string shown(text);
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// What the map guide must say of a thing's path: how far it runs each way from where it starts
// ("4 tiles up", "3.5 tiles down"), or for a ball swung round its tile, its arm ("arm 2.25 long").
std::vector<std::string> PathWords(const scenes::Reach& reach) {
  const TileBox& swept = reach.swept;
  const TileBox& start = reach.start;
  if (reach.round) {
    return {"arm " + Tiles(0.5f * ((swept.right - swept.left) - (start.right - start.left))) + " long"};
  }
  const std::pair<float, const char*> runs[] = {{start.left - swept.left, "left"},
                                                {swept.right - start.right, "right"},
                                                {start.bottom - swept.bottom, "down"},
                                                {swept.top - start.top, "up"}};
  std::vector<std::string> words;
  for (const auto& [tiles, way] : runs) {
    if (tiles < 0.01f) continue;
    const std::string n = Tiles(tiles);
    words.push_back(n + (n == "1" ? " tile " : " tiles ") + way);
  }
  return words;
}

// The map guide's row (of either table) whose first cell quotes `value`.
std::string GuideRow(const std::string& value) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/docs/maps.md");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::string first = line.substr(0, line.find('|', 1));
    if (first.find("\"" + value + "\"") != std::string::npos) return line;
  }
  return {};
}

TEST(TemplateReach, TheMapGuideGivesEachPathAsItsReachRunsIt) {
  const std::vector<OnPath> things = ThingsOnPaths();
  ASSERT_FALSE(things.empty());
  for (const OnPath& thing : things) {
    const std::string row = GuideRow(thing.value);
    SCOPED_TRACE(thing.value);
    ASSERT_FALSE(row.empty());
    const std::vector<std::string> words = PathWords(*scenes::ReachOf(thing.templateName));
    EXPECT_FALSE(words.empty());
    for (const std::string& said : words) EXPECT_NE(row.find(said), std::string::npos) << "\"" << said << "\": " << row;
  }
}

}  // namespace
