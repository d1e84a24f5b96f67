#pragma once

// What the browser build tells its page (Module.gameStatus, built when the page reads it): the
// summary of a headless run (scene, player, HUD, progress), the on-screen controls with their
// canvas rectangles and what they hold, whether they are drawn (`controlsShown`: from the first
// touch on), the active buttons with their rectangles, the screen and its safe area in canvas
// units, and what the game's frames (`frameMs`) and the whole
// loop turns around them, drawing included (`turnMs`), cost on average over the last 60 turns
// that stepped the game, in milliseconds of the page's clock. The browser test reads it.

#include <cstddef>
#include <string>

#include "platform/SdlApp.hpp"

namespace engine {
class World;
}

namespace app {

class PageStatus final {
 public:
  /// Records what a turn cost.
  void AfterTurn(const platform::TurnCost& cost);
  /// The status as one JSON object.
  std::string Describe(engine::World& world, bool controlsShown) const;

 private:
  static std::string ControlsJson(const engine::World& world);
  static std::string ButtonsJson(const engine::World& world);

  static constexpr std::size_t kTurns = 60;
  platform::TurnCost _turns[kTurns];
  std::size_t _next = 0;
  std::size_t _filled = 0;
};

}  // namespace app
