/*
 * Settles what is drawn and in which order: sort keys, the sprite a renderer shows now, and the
 * cells of tile layers. Cells refer by number to their layer's picture list, so a picture must be
 * added before a cell can show it. Chunks stay sorted by row, then column; SetCell keeps that
 * order, and FindChunk and Extent depend on it.
 */
#include "engine/Renderer.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <string_view>

#include "engine/Animator.hpp"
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
  // Recurses once at most, since "Default" is in the table, at index 3.
  return SortingLayerIndex("Default");
}

// The bias maps any 32-bit order onto 0 to 2^32 - 1, so an order never spills into the layer above
// it. In "Default" (3), order -1 gives 3 * 2^32 + 0x7FFFFFFF, one below order 0.
std::int64_t Renderer::SortKey() const {
  return (static_cast<std::int64_t>(SortingLayerIndex(sortingLayer)) << 32) +
         (static_cast<std::int64_t>(sortingOrder) + 0x80000000LL);
}

Vec2 SpriteRenderer::WorldSize() const {
  const Vec3 scale = glm::abs(GetTransform().LossyScale());
  return Shown().WorldSize() * Vec2(scale.x, scale.y);
}

const Sprite& SpriteRenderer::Shown() const {
  if (_animator && _animator->IsActiveAndEnabled()) {
    if (const Sprite* frame = _animator->FrameNow()) return *frame;
  }
  return sprite;
}

std::uint32_t TileMeshRenderer::AddPicture(Sprite sprite) {
  if (sprite.IsEmpty()) return 0;
  const Vec2 size = sprite.WorldSize();
  _reach = std::max({_reach, size.x, size.y});
  _pictures.push_back(std::move(sprite));
  return static_cast<std::uint32_t>(_pictures.size() - 1);
}

std::size_t TileMeshRenderer::FindChunk(int row, int column) const {
  const auto at =
      std::lower_bound(_chunks.begin(), _chunks.end(), std::pair(row, column),
                       [](const Chunk& c, std::pair<int, int> key) { return std::pair(c.row, c.column) < key; });
  return static_cast<std::size_t>(at - _chunks.begin());
}

void TileMeshRenderer::SetCell(int column, int row, Cell cell) {
  if (cell.picture >= _pictures.size()) cell = Cell{};
  // Shift and mask both round down, so negative cells work: column -1 lies in chunk -1 at local
  // column 15.
  const int chunkColumn = column >> kChunkShift, chunkRow = row >> kChunkShift;
  const auto holds = [&](std::size_t i) {
    return i < _chunks.size() && _chunks[i].row == chunkRow && _chunks[i].column == chunkColumn;
  };
  if (!holds(_lastChunk)) {
    const std::size_t at = FindChunk(chunkRow, chunkColumn);
    if (!holds(at)) {
      if (cell.picture == 0) return;  // an empty cell needs no chunk
      _chunks.insert(_chunks.begin() + static_cast<std::ptrdiff_t>(at),
                     Chunk{chunkColumn, chunkRow, std::make_unique<Cell[]>(kChunkSize * kChunkSize)});
      _minChunkColumn = _chunks.size() == 1 ? chunkColumn : std::min(_minChunkColumn, chunkColumn);
      _maxChunkColumn = _chunks.size() == 1 ? chunkColumn : std::max(_maxChunkColumn, chunkColumn);
    }
    _lastChunk = at;
  }
  _chunks[_lastChunk]
      .cells[static_cast<std::size_t>((row & (kChunkSize - 1)) * kChunkSize + (column & (kChunkSize - 1)))] = cell;
}

void TileMeshRenderer::SetTile(int column, int row, const Sprite& sprite, bool flipX, bool flipY, bool flipDiagonal) {
  // The search skips number 0, the empty placeholder. For an empty sprite AddPicture returns 0,
  // which clears the cell.
  const auto known = std::find(_pictures.begin() + 1, _pictures.end(), sprite);
  const std::uint32_t picture =
      known != _pictures.end() ? static_cast<std::uint32_t>(known - _pictures.begin()) : AddPicture(sprite);
  SetCell(column, row, Cell{picture, flipX, flipY, flipDiagonal});
}

TileMeshRenderer::CellRect TileMeshRenderer::Extent() const {
  if (_chunks.empty()) return {};
  // Covers whole chunks, not just the tiles: a single tile at column 5, row -1 gives columns 0 to
  // 15 and rows -16 to -1. Clearing cells never shrinks it, as chunks are not removed.
  return {_minChunkColumn * kChunkSize, _chunks.front().row * kChunkSize, _maxChunkColumn * kChunkSize + kChunkSize - 1,
          _chunks.back().row * kChunkSize + kChunkSize - 1};
}

}  // namespace engine
