#include "engine/Renderer.hpp"

#include <array>
#include <string_view>

#include "engine/GameObject.hpp"

namespace engine {
namespace {

// Back to front. The map's tile layers use their own layer names; unknown names fall back to
// "Default".
constexpr std::array<std::string_view, 12> kSortingLayers = {
    "Background", "BackgroundFar", "BackgroundNear", "Default", "Back",  "Platforms",
    "Tiles",      "Objects",       "Enemies",        "Player",  "Front", "Foreground"};

}  // namespace

int SortingLayerIndex(const std::string& name) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i) {
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  }
  return SortingLayerIndex("Default");
}

std::int64_t Renderer::SortKey() const {
  return (static_cast<std::int64_t>(SortingLayerIndex(sortingLayer)) << 32) +
         (static_cast<std::int64_t>(sortingOrder) + 0x80000000LL);
}

Vec2 SpriteRenderer::WorldSize() const {
  const Vec3 scale = glm::abs(GetTransform().LossyScale());
  return sprite.WorldSize() * Vec2(scale.x, scale.y);
}

}  // namespace engine
