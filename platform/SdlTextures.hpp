#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Resources;
}

namespace platform {

/// The textures of the sheets the world names, loaded from PNG files of the assets folder on
/// first use and kept by sheet name. A sheet that cannot be loaded is warned about once and
/// then reads as missing (the renderer shows it magenta).
class SdlTextures final {
 public:
  /// Borrows both; they must outlive the cache.
  SdlTextures(SDL_Renderer* renderer, const engine::Resources& resources);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  /// The texture of `sheet` (a path relative to the assets folder), or nullptr when missing.
  SDL_Texture* Get(std::string_view sheet);
  /// Puts a picture under a sheet name, replacing what was there; the surface stays the
  /// caller's. For generated pictures, tests and benchmarks. False (and a warning) on failure.
  bool Add(const std::string& sheet, SDL_Surface* surface);
  /// A white pixel, for colour rectangles.
  SDL_Texture* White() const { return _white.get(); }

 private:
  struct Destroy {
    void operator()(SDL_Texture* texture) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, Destroy>;

  Texture Load(std::string_view sheet) const;
  Texture FromSurface(SDL_Surface* surface) const;

  SDL_Renderer* _renderer;
  const engine::Resources& _resources;
  Texture _white;
  std::map<std::string, Texture, std::less<>> _textures;  // nullptr: known to be missing
};

}  // namespace platform
