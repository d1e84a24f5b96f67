#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Sprite.hpp"

namespace engine {
class SpriteRenderer;
}

struct LevelBuilt;

/// Shows the level's two-layer background, chosen by the map's tileset image once the level is
/// built, swaps in the bonus-area background while the player is down a pipe, and puts the
/// level's own back.
class BackgroundManager final : public engine::Component {
 public:
  enum class BACKGROUND_STYLE : std::int32_t {
    CASTLE = 0,
    CAVE = 1,
    UNDER = 2,
    DESERT1 = 3,
    RAIN_FOREST = 4,
    WILLWEST = 5
  };

  BACKGROUND_STYLE currentStyle = BACKGROUND_STYLE::DESERT1;
  /// The two background layers, back (0) and front (1).
  std::array<engine::Ref<engine::SpriteRenderer>, 2> layerBg;
  /// Pictures by picture index: 0 desert, 1 rain forest, 2 wild west, 3 bonus area with sea,
  /// 4 bonus area, 5 castle. Layer 0 takes layer1List, layer 1 takes layer2List.
  std::array<engine::Sprite, 6> layer1List;
  std::array<engine::Sprite, 6> layer2List;

  /// Listens to the level: its built map picks the background, a pipe swaps it.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// The bonus-area background.
  void ChangeBackground();
  /// The level's own background again.
  void RevertBackground();

 private:
  /// The style of the map's tileset; a tileset of no style leaves the background as it is.
  void SetInitialBackground(const LevelBuilt& built);
  /// The bonus area's background, or the level's own.
  void ShowArea(bool bonusArea);
  void Show(int layer, const engine::Sprite& picture);
  void ShowStyle();

  bool _isSea = false;
};
