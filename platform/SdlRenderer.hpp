#pragma once

#include <filesystem>
#include <vector>

#include "platform/SdlTextures.hpp"

struct SDL_Renderer;

namespace engine {
class Resources;
}

namespace platform {

struct DrawList;
struct DrawQuad;

/// Executes draw lists on an SDL renderer: the black bars, the view's backdrop, the world, the
/// debug lines and the overlay, all clipped to the letterbox. Sheets come from its texture
/// cache; a missing one is drawn as a magenta rectangle.
class SdlRenderer final {
 public:
  /// Borrows the renderer and the resources; both must outlive this.
  SdlRenderer(SDL_Renderer* renderer, const engine::Resources& resources);

  /// Clears the output and draws the list (without presenting it).
  void Draw(const DrawList& list);
  /// Writes what has been drawn since the last present as a PNG file. False (with a warning)
  /// when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file) const;

  SdlTextures& Textures() { return _textures; }
  SDL_Renderer* Get() const { return _renderer; }

 private:
  void DrawQuads(const std::vector<DrawQuad>& quads);

  SDL_Renderer* _renderer;
  SdlTextures _textures;
};

}  // namespace platform
