#pragma once

// Builds the running level again when its map file changes on disk, as a level designer
// saves it: the scene "Game" loads again (a level is never rebuilt in place) and the player
// starts at the checkpoint of the same number last reached, or where the level started. A
// saved map that does not read keeps the old level running and says why; one that reads is
// built whatever else the checker says of it (a level being made need not be finished yet).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace level {

class MapWatch final {
 public:
  /// Looks at the file of the level running in `world` (none outside the scene "Game", or for
  /// a map that is no file) and, when it changed since the last look, checks it as
  /// --check-map does, logs the checker's lines and loads "Game" again, or keeps the level and
  /// keeps a notice of the first error. Call it between frames, not on every one: a stat of
  /// the file each time (the window looks twice a second). Tiled saves by writing a new file
  /// and renaming it over the old one; a file missing for a moment is looked at again later.
  void Look(engine::World& world);

  /// Why the level running is not the map as saved ("" when it is): shown on screen.
  const std::string& Notice() const { return _notice; }
  /// How many times the level was built again.
  int Reloads() const { return _reloads; }

 private:
  struct Stamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);

  std::string _resource;  // the map resource of the level watched
  std::filesystem::path _file;
  std::optional<Stamp> _seen;
  std::string _notice;
  int _reloads = 0;
};

}  // namespace level
