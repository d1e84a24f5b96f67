/*
 * Loads sheets on first request and keeps what the renderer needs to know of each. Get looks a
 * name up and calls Load on a miss; Load and Add both rely on Make, which converts the surface,
 * uploads it and measures its visible part. Entries own their texture and picture, so the pointers
 * Get hands out last until Add replaces that name or the cache goes.
 */
#include "platform/SdlTextures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "platform/SdlScaledCopies.hpp"

namespace platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The bounds of the pixels with any alpha, of a 32-bit surface: {x, y, w, h}, all 0 when none.
SDL_Rect VisibleBounds(const SDL_Surface& s) {
  // Inside out at the start, so the first visible pixel sets all four; right stays -1 when there
  // is none. Columns 3 to 7 give a width of 7 - 3 + 1 = 5.
  int left = s.w, top = s.h, right = -1, bottom = -1;
  for (int y = 0; y < s.h; ++y) {
    // The pitch counts bytes and may include padding, so rows are stepped before the cast to
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & s.format->Amask) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct SdlTextures::Entry {
  Sheet sheet;
  ~Entry() {
    SDL_DestroyTexture(sheet.texture);
    SDL_FreeSurface(sheet.picture);
  }
};

SdlTextures::SdlTextures(SDL_Renderer* renderer, const engine::Resources& resources, bool keepPictures)
    : _renderer(renderer), _resources(resources), _keepPictures(keepPictures) {
  const Surface pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  if (pixel) {
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    _white = Make(pixel.get(), "white");
  }
  if (!_white) engine::LogError(std::string("render: cannot make the white texture: ") + SDL_GetError());
}

// Defined here, where Entry is complete, as unique_ptr needs that to delete one.
SdlTextures::~SdlTextures() = default;

const SdlTextures::Sheet* SdlTextures::Get(std::string_view sheet) {
  auto it = _sheets.find(sheet);
  if (it == _sheets.end()) it = _sheets.emplace(std::string(sheet), Load(sheet)).first;
  return it->second ? &it->second->sheet : nullptr;
}

// On failure the entry already under that name stays.
bool SdlTextures::Add(const std::string& sheet, SDL_Surface* surface) {
  auto entry = Make(surface, sheet);
  if (!entry) return false;
  _sheets[sheet] = std::move(entry);
  return true;
}

SDL_Texture* SdlTextures::White() const { return _white ? _white->sheet.texture : nullptr; }

std::unique_ptr<SdlTextures::Entry> SdlTextures::Load(std::string_view sheet) const {
  const auto path = _resources.Resolve(sheet);  // warns about unsafe names itself
  if (!path) return nullptr;
  const Surface surface(IMG_Load(path->c_str()), &SDL_FreeSurface);
  if (!surface) {
    engine::LogWarning("render: cannot load '" + std::string(sheet) + "' (" + IMG_GetError() + "); drawing it magenta");
    return nullptr;
  }
  return Make(surface.get(), sheet);
}

std::unique_ptr<SdlTextures::Entry> SdlTextures::Make(SDL_Surface* surface, std::string_view sheet) const {
  Surface picture(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, &SDL_FreeSurface);
  SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(_renderer, picture.get()) : nullptr;
  if (!texture) {
    engine::LogWarning("render: cannot make a texture of '" + std::string(sheet) + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // pixel art stays crisp
  auto entry = std::make_unique<Entry>();
  const SDL_Rect visible = VisibleBounds(*picture);
  // The new id keeps scaled copies of a replaced sheet from being taken for its successor's.
  entry->sheet = {texture, nullptr, ++_lastId, IsOpaque(*picture), visible.x, visible.y, visible.w, visible.h};
  // Ownership passes to the entry here; otherwise the surface is freed on return.
  if (_keepPictures) entry->sheet.picture = picture.release();
  return entry;
}

}  // namespace platform
