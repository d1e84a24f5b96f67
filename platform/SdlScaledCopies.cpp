/*
 * Caches sheet rectangles already scaled and mirrored, keyed by source, rectangle, size and flips.
 * Get returns a stored copy, or blits a new one into a surface, turns that into a texture and
 * counts its pixels against the budget.
 */
#include "platform/SdlScaledCopies.hpp"

#include <algorithm>

namespace platform {
namespace {

void Mirror(SDL_Surface& s, bool flipH, bool flipV) {
  auto* pixels = static_cast<Uint8*>(s.pixels);
  for (int y = 0; flipH && y < s.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(pixels + y * s.pitch);
    std::reverse(row, row + s.w);
  }
  // Half the rows are enough, as each swap settles two: with 5 rows, 0 and 4 swap, then 1 and 3,
  // and row 2 stays.
  for (int y = 0; flipV && y < s.h / 2; ++y) {
    std::swap_ranges(pixels + y * s.pitch, pixels + y * s.pitch + s.w * 4, pixels + (s.h - 1 - y) * s.pitch);
  }
}

}  // namespace

bool IsOpaque(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & s.format->Amask) != s.format->Amask) return false;
    }
  }
  return true;
}

const SdlScaledCopies::Copy* SdlScaledCopies::Get(std::uint64_t sourceId, SDL_Surface* source, const SDL_Rect& rect,
                                                  int width, int height, bool flipH, bool flipV) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{sourceId, rect.x, rect.y, rect.w, rect.h, width, height, flipH, flipV};
  if (auto it = _copies.find(key); it != _copies.end()) return it->second.get();

  const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
  // A copy larger than the whole budget is still made, alone in the emptied cache.
  if (_pixels + pixels > _budget) {
    _copies.clear();
    _pixels = 0;
  }
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> scaled(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format), &SDL_FreeSurface);
  if (!scaled) return nullptr;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);  // copy the pixels, alpha and all
  SDL_Rect from = rect;
  SDL_Rect to{0, 0, width, height};
  if (SDL_BlitScaled(source, &from, scaled.get(), &to) != 0) return nullptr;
  Mirror(*scaled, flipH, flipV);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, scaled.get());
  if (!texture) return nullptr;
  // Counted only once the texture exists, so that failed attempts use up no budget.
  _pixels += pixels;
  auto copy = std::make_unique<Owned>(Copy{texture, IsOpaque(*scaled)});
  return _copies.emplace(key, std::move(copy)).first->second.get();
}

}  // namespace platform
