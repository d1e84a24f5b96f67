#pragma once

// What the front end draws of the world: sprites and tile meshes, ordered by sorting layer and
// order. Headless runs keep the data and draw nothing.

#include <algorithm>
#include <cstdint>
#include <memory>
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

class Animator;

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
  /// What it shows while no animator drives it (and where an animator leaves its frames while it
  /// runs them frame by frame).
  Sprite sprite;
  Color color = Color::White();  // tint, multiplied with the material's colour
  bool flipX = false;
  bool flipY = false;

  /// World size of the sprite at the object's current scale (absolute values).
  Vec2 WorldSize() const;
  /// What to draw now: the frame due of the animator that drives it, when one does, else
  /// `sprite`.
  const Sprite& Shown() const;

 private:
  friend class Animator;
  const Animator* _animator = nullptr;  // the one that drives it
};

/// A tile layer of a map as one drawable: cells on a grid in the object's local space, one
/// world unit per cell, row 0 at the top. Each tile's sprite hangs from its cell's bottom-left
/// corner, (column, -row - 1), so tiles taller than the grid reach upwards. A cell takes four
/// bytes and names one of the layer's pictures. Cells are kept in square chunks and a chunk
/// without tiles takes no memory, so a huge layer stays small and drawing it looks only at
/// the chunks in view.
class TileMeshRenderer final : public Renderer {
 public:
  static constexpr int kChunkShift = 4;
  static constexpr int kChunkSize = 1 << kChunkShift;  ///< cells along each side of a chunk

  /// What one cell shows: a picture number (0 = no tile) and the tile's flips as maps store
  /// them (the diagonal flip first).
  struct Cell {
    std::uint32_t picture : 29 = 0;
    std::uint32_t flipX : 1 = 0;
    std::uint32_t flipY : 1 = 0;
    std::uint32_t flipDiagonal : 1 = 0;
  };

  /// A tile as drawn.
  struct Tile {
    int column;
    int row;
    const Sprite& sprite;
    Cell cell;
  };

  /// The cells from (minColumn, minRow) to (maxColumn, maxRow), both included.
  struct CellRect {
    int minColumn = 0;
    int minRow = 0;
    int maxColumn = -1;
    int maxRow = -1;

    bool IsEmpty() const { return minColumn > maxColumn || minRow > maxRow; }
  };

  Color tint = Color::White();

  /// Adds a picture for cells to show and returns its number; an empty sprite gets 0, which
  /// shows nothing.
  std::uint32_t AddPicture(Sprite sprite);
  /// Sets one cell. Its picture must be 0 or a number AddPicture returned; any other clears
  /// the cell.
  void SetCell(int column, int row, Cell cell);
  /// Shows `sprite` in a cell, adding it as a picture unless the layer has it already.
  void SetTile(int column, int row, const Sprite& sprite, bool flipX = false, bool flipY = false,
               bool flipDiagonal = false);

  /// The cells that the layer's chunks cover (empty when it has no tiles).
  CellRect Extent() const;
  /// How many cells the largest picture spans on its longer side, at least 1: how far a tile
  /// can reach out of its cell.
  float Reach() const { return _reach; }
  std::size_t ChunkCount() const { return _chunks.size(); }

  /// Calls `visit(const Tile&)` for each tile whose cell lies in `rect`, row by row from the
  /// top and left to right within a row, the order in which overlapping tiles are drawn. Only
  /// the chunks overlapping `rect` are looked at.
  template <class Visit>
  void ForEachTile(const CellRect& rect, Visit&& visit) const;

 private:
  struct Chunk {
    int column;  ///< in chunks: cells column * kChunkSize onwards
    int row;
    std::unique_ptr<Cell[]> cells;  ///< kChunkSize * kChunkSize, row by row
  };

  /// The first chunk at or after chunk (row, column) in the chunks' order.
  std::size_t FindChunk(int row, int column) const;

  std::vector<Chunk> _chunks;               // by row, then column
  std::vector<Sprite> _pictures{Sprite{}};  // by number; 0 shows nothing
  int _minChunkColumn = 0;                  // of any chunk
  int _maxChunkColumn = 0;
  float _reach = 1.0f;
  std::size_t _lastChunk = 0;  // where the last SetCell landed: layers are filled in order
};

template <class Visit>
void TileMeshRenderer::ForEachTile(const CellRect& rect, Visit&& visit) const {
  if (rect.IsEmpty()) return;
  const int firstColumn = rect.minColumn >> kChunkShift;
  const int lastColumn = rect.maxColumn >> kChunkShift;
  const int lastRow = rect.maxRow >> kChunkShift;
  for (std::size_t at = FindChunk(rect.minRow >> kChunkShift, firstColumn);
       at < _chunks.size() && _chunks[at].row <= lastRow;) {
    const int chunkRow = _chunks[at].row;
    at = FindChunk(chunkRow, firstColumn);
    std::size_t end = at;
    while (end < _chunks.size() && _chunks[end].row == chunkRow && _chunks[end].column <= lastColumn) ++end;
    const int top = std::max(rect.minRow, chunkRow * kChunkSize);
    const int bottom = std::min(rect.maxRow, chunkRow * kChunkSize + kChunkSize - 1);
    for (int row = top; row <= bottom; ++row) {
      for (std::size_t i = at; i < end; ++i) {
        const Chunk& chunk = _chunks[i];
        const int left = chunk.column * kChunkSize;
        const Cell* cells = chunk.cells.get() + (row - chunkRow * kChunkSize) * kChunkSize;
        const int last = std::min(rect.maxColumn, left + kChunkSize - 1);
        for (int column = std::max(rect.minColumn, left); column <= last; ++column) {
          const Cell cell = cells[column - left];
          if (cell.picture != 0) visit(Tile{column, row, _pictures[cell.picture], cell});
        }
      }
    }
    at = FindChunk(chunkRow + 1, firstColumn);
  }
}

}  // namespace engine
