#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/SdlScaledCopies.hpp"
#include "engine/Math.hpp"
#include "platform/Letterbox.hpp"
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
/// cache; a missing one is drawn as a magenta rectangle. On SDL's software renderer, scaled
/// and flipped pictures are drawn from scaled copies (see SdlScaledCopies).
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
  /// True when `q` alone paints every pixel of the view.
  bool HidesView(const platform::DrawQuad& q, const Letterbox& box);
  void DrawQuads(const std::vector<DrawQuad>& quads);
  void DrawQuad(const platform::DrawQuad& q);
  void FillQuad(const platform::DrawQuad& q, engine::Color color);

  SDL_Renderer* _renderer;
  bool _software;
  SdlTextures _textures;
  std::optional<SdlScaledCopies> _copies;  // software renderer only
};

}  // namespace platform
