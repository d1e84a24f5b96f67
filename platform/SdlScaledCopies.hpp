#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace platform {

/// True when no pixel of a surface of 32-bit pixels with alpha is see-through at all.
bool IsOpaque(const SDL_Surface& surface);

/// For SDL's software renderer: copies of sheet rectangles already scaled (nearest) and
/// flipped to the size they are drawn at, so that drawing them is a plain blit. The software
/// renderer's scaled and flipped blits are several times slower than plain ones, and a game
/// draws the same few rectangles at the same few sizes every frame. Once the copies hold more
/// than the pixel budget, they are all dropped and made again as needed.
class SdlScaledCopies final {
 public:
  /// Borrows the renderer.
  SdlScaledCopies(SDL_Renderer* renderer, std::int64_t pixelBudget) : _renderer(renderer), _budget(pixelBudget) {}

  struct Copy {
    SDL_Texture* texture;
    bool opaque;  ///< no see-through pixel: can be drawn without blending
  };

  /// The copy of `source` (a surface of ARGB8888 pixels, known by `sourceId`) cut at `rect`,
  /// scaled to width x height and flipped; nullptr when it cannot be made. Good until the
  /// next call.
  const Copy* Get(std::uint64_t sourceId, SDL_Surface* source, const SDL_Rect& rect, int width, int height, bool flipH,
                  bool flipV);
  std::size_t Count() const { return _copies.size(); }
  /// Changes the budget; a smaller one takes effect at the next copy made.
  void SetPixelBudget(std::int64_t pixelBudget) { _budget = pixelBudget; }

 private:
  struct Owned : Copy {
    explicit Owned(Copy c) : Copy(c) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { SDL_DestroyTexture(texture); }
  };
  using Key = std::tuple<std::uint64_t, int, int, int, int, int, int, bool, bool>;

  SDL_Renderer* _renderer;
  std::int64_t _budget;
  std::int64_t _pixels = 0;
  std::map<Key, std::unique_ptr<Owned>> _copies;
};

}  // namespace platform
