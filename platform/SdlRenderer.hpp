#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/SdlScaledCopies.hpp"
#include "engine/Math.hpp"
#include "platform/Letterbox.hpp"
#include "platform/SdlTextures.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Resources;
}

namespace platform {

struct DrawList;
struct DrawQuad;

/// Executes draw lists on an SDL renderer: the black bars; the view's backdrop, the world and
/// the debug lines into an offscreen world picture, which is then scaled smoothly into the
/// letterbox; the overlay over it. Sheets come from its texture cache; a missing one is drawn
/// as a magenta rectangle. On SDL's software renderer, scaled and flipped pictures are drawn
/// from scaled copies (see SdlScaledCopies). Where no offscreen picture can be made, the world
/// is drawn straight into the letterbox (with a warning, once).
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
  /// The backdrop, the world and the debug lines, clipped to `area` of the current target.
  void DrawWorldIn(const DrawList& list, const Letterbox& area);
  /// True when `q` alone paints every pixel of the view.
  bool HidesView(const platform::DrawQuad& q, const Letterbox& box);
  void DrawQuads(const std::vector<DrawQuad>& quads);
  void DrawQuad(const platform::DrawQuad& quad);
  /// Cuts `q` (unturned) down to the part of its source inside the sheet's visible rectangle,
  /// so a mostly clear picture costs only what shows; false when none of it shows.
  static bool Trim(platform::DrawQuad& q, const SdlTextures::Sheet& sheet);
  void FillQuad(const platform::DrawQuad& q, engine::Color color);
  /// The offscreen texture of that size; nullptr when none can be made.
  SDL_Texture* WorldPictureTarget(const WorldPicture& size);

  SDL_Renderer* _renderer;
  bool _software;
  SdlTextures _textures;
  std::optional<SdlScaledCopies> _copies;  // software renderer only
  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> _picture;
  WorldPicture _pictureSize;
  bool _warnedNoPicture = false;
};

}  // namespace platform
