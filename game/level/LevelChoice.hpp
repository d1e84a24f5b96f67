#pragma once

// Which map the level scene "Game" builds and where its player starts, for the runs that ask
// for more than the numbered level of "CurrentLevel" from its map's start: a map file (a
// designer's --map, a level of the player's own) and a start further in (--at, --checkpoint,
// a level built again after its map was saved). One per world, kept across scene loads;
// without it every level is the numbered one, started at its "player" object.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "game/level/LevelStart.hpp"

namespace engine {
class World;
}

class LevelChoice final : public engine::Component {
 public:
  /// A map of a resource folder of its own (engine::Resources::Mount), which also holds what
  /// the map names: the folder, and the map's name there without ".tmx".
  struct MapFile {
    std::string folder;
    std::string name;
    friend bool operator==(const MapFile&, const MapFile&) = default;
  };

  /// The text resource that holds level `level`'s map: "Level" and the number.
  static constexpr std::string_view kMapResourcePrefix = "Level";
  static std::string MapResourceName(int level) { return std::string(kMapResourcePrefix) + std::to_string(level); }
  /// The level whose map resource `name` is ("Level12": 12, in plain decimal), or 0 for a name
  /// that is no level's.
  static int LevelOfMapName(std::string_view name);

  /// The world's choice, or null when none was made.
  static LevelChoice* Instance(const engine::World& world);
  /// The world's choice, made (and kept across scene loads) when there is none yet.
  static LevelChoice& Of(engine::World& world);
  /// The map file the level scene builds instead of the numbered level; none for that.
  static std::optional<MapFile> PlayedFile(const engine::World& world);
  /// The text resource of the map the level scene builds: "Level" and "CurrentLevel", or the
  /// map file's "<folder>/<name>".
  static std::string MapResource(engine::World& world);
  /// The level's title: "LEVEL 3", or a map file's name in capitals.
  static std::string Title(engine::World& world);

  std::optional<MapFile> mapFile;
  /// Where the player starts in the level built from the map resource `startMap`, each time
  /// it is built (a replay starts there too); other levels start at their map's start.
  LevelStart start;
  std::string startMap;

  void OnCreate() override;
};
