#pragma once

// What the front end draws of the world: sprites and tile meshes, ordered by sorting layer and
// order. Headless runs keep the data and draw nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"

namespace engine {

/// The colour a renderer's material multiplies into its picture. A material may have no
/// colour property; reading it then gives the fallback and writing it does nothing.
struct Material {
  std::string name = "Default";
  bool hasColor = true;
  Color color = Color::White();

  Color ColorOr(Color fallback) const { return hasColor ? color : fallback; }
  void SetColor(Color c) {
    if (hasColor) color = c;
  }
};

/// Sorting layers, back to front. A name not in the table draws in "Default".
int SortingLayerIndex(const std::string& name);

class Renderer : public Component {
 public:
  Material material;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool visible = true;

  /// Drawing key: sorting layer, then order.
  std::int64_t SortKey() const;
};

class SpriteRenderer final : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::White();  // tint, multiplied with the material's colour
  bool flipX = false;
  bool flipY = false;

  /// World size of the sprite at the object's current scale (absolute values).
  Vec2 WorldSize() const;
};

/// A tile layer of a map as one drawable: quads on a grid in the object's local space, one
/// world unit per grid cell, row 0 at the top. Each tile's sprite hangs from its cell's
/// bottom-left corner, (column, -row - 1), so tiles taller than the grid reach upwards.
class TileMeshRenderer final : public Renderer {
 public:
  struct Tile {
    int column = 0;
    int row = 0;
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;
    bool flipDiagonal = false;
  };
  std::vector<Tile> tiles;
  Color tint = Color::White();
};

}  // namespace engine
