#pragma once

#include <cstdint>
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
  struct Sheet {
    SDL_Texture* texture = nullptr;
    /// The picture in 32-bit pixels, kept only when the cache was asked to keep pictures.
    SDL_Surface* picture = nullptr;
    /// Tells this sheet apart from any other, also one later put under the same name.
    std::uint64_t id = 0;
    /// No pixel is see-through: drawn without blending unless tinted see-through.
    bool opaque = false;
    /// The smallest rectangle that holds every pixel not wholly see-through (empty when there
    /// is none): what is drawn of a picture that is mostly clear, such as a background's
    /// silhouette.
    int visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0;
  };

  /// Borrows both; they must outlive the cache. With `keepPictures`, each sheet's picture
  /// stays in memory next to its texture (for scaled copies).
  SdlTextures(SDL_Renderer* renderer, const engine::Resources& resources, bool keepPictures);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  /// The sheet of that name (a path relative to the assets folder), or nullptr when missing.
  const Sheet* Get(std::string_view sheet);
  /// Puts a picture under a sheet name, replacing what was there; the surface stays the
  /// caller's. For generated pictures, tests and benchmarks. False (and a warning) on failure.
  bool Add(const std::string& sheet, SDL_Surface* surface);
  /// A white pixel, for colour rectangles.
  SDL_Texture* White() const;

 private:
  struct Entry;
  std::unique_ptr<Entry> Make(SDL_Surface* surface, std::string_view sheet) const;
  std::unique_ptr<Entry> Load(std::string_view sheet) const;

  SDL_Renderer* _renderer;
  const engine::Resources& _resources;
  bool _keepPictures;
  mutable std::uint64_t _lastId = 0;
  std::unique_ptr<Entry> _white;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> _sheets;  // nullptr: known to be missing
};

}  // namespace platform
