#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {
class World;
}

/// The level builder's record of the last level whose map it could not build. It is kept across
/// scenes for the rest of the run: the home screen tells the player once, and a headless run
/// reports it in its exit status.
class MapRefusal final : public engine::Component {
 public:
  int level = 0;
  /// The builder's one line: the map and what is wrong with it.
  std::string reason;
  /// The home screen has told the player.
  bool shown = false;

  /// Puts level `level`'s refusal on the run's record (made on first use).
  static void Record(engine::World& world, int level, std::string reason);
  /// The record, or nullptr while every map was built.
  static MapRefusal* Find(const engine::World& world);
};
