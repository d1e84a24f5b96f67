#include "platform/SdlTextures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace platform {

void SdlTextures::Destroy::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SdlTextures::SdlTextures(SDL_Renderer* renderer, const engine::Resources& resources)
    : _renderer(renderer), _resources(resources) {
  SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (pixel) {
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    _white = FromSurface(pixel);
    SDL_FreeSurface(pixel);
  }
  if (!_white) engine::LogError(std::string("render: cannot make the white texture: ") + SDL_GetError());
}

SdlTextures::~SdlTextures() = default;

SDL_Texture* SdlTextures::Get(std::string_view sheet) {
  auto it = _textures.find(sheet);
  if (it == _textures.end()) it = _textures.emplace(std::string(sheet), Load(sheet)).first;
  return it->second.get();
}

bool SdlTextures::Add(const std::string& sheet, SDL_Surface* surface) {
  Texture texture = FromSurface(surface);
  if (!texture) {
    engine::LogWarning("render: cannot make a texture for '" + sheet + "': " + SDL_GetError());
    return false;
  }
  _textures[sheet] = std::move(texture);
  return true;
}

SdlTextures::Texture SdlTextures::Load(std::string_view sheet) const {
  const auto path = _resources.Resolve(sheet);  // warns about unsafe names itself
  if (!path) return nullptr;
  SDL_Surface* surface = IMG_Load(path->c_str());
  if (!surface) {
    engine::LogWarning("render: cannot load '" + std::string(sheet) + "' (" + IMG_GetError() + "); drawing it magenta");
    return nullptr;
  }
  Texture texture = FromSurface(surface);
  SDL_FreeSurface(surface);
  if (!texture) engine::LogWarning("render: cannot make a texture of '" + std::string(sheet) + "': " + SDL_GetError());
  return texture;
}

SdlTextures::Texture SdlTextures::FromSurface(SDL_Surface* surface) const {
  if (!surface) return nullptr;
  Texture texture(SDL_CreateTextureFromSurface(_renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);  // pixel art stays crisp
  }
  return texture;
}

}  // namespace platform
