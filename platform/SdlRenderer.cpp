#include "platform/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/Log.hpp"
#include "platform/DrawList.hpp"

namespace platform {
namespace {

Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr engine::Color kMissing{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const engine::Resources& resources)
    : _renderer(renderer), _textures(renderer, resources) {}

void SdlRenderer::Draw(const DrawList& list) {
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);

  const Letterbox& box = list.letterbox;
  const SDL_Rect view{box.x, box.y, box.width, box.height};
  SDL_SetRenderDrawColor(_renderer, Byte(list.backdrop.r), Byte(list.backdrop.g), Byte(list.backdrop.b), 255);
  SDL_RenderFillRect(_renderer, &view);
  SDL_RenderSetClipRect(_renderer, &view);

  DrawQuads(list.world);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  for (const DrawLine& line : list.lines) {
    SDL_SetRenderDrawColor(_renderer, Byte(line.color.r), Byte(line.color.g), Byte(line.color.b), Byte(line.color.a));
    SDL_RenderDrawLineF(_renderer, line.from.x, line.from.y, line.to.x, line.to.y);
  }
  DrawQuads(list.overlay);
}

void SdlRenderer::DrawQuads(const std::vector<DrawQuad>& quads) {
  static constexpr SDL_Rect kWholePixel{0, 0, 1, 1};
  for (const DrawQuad& q : quads) {
    SDL_Texture* texture = q.sheet.empty() ? nullptr : _textures.Get(q.sheet);
    SDL_Rect source{q.sourceX, q.sourceY, q.sourceWidth, q.sourceHeight};
    engine::Color color = q.color;
    if (!texture) {
      if (!q.sheet.empty()) color = kMissing;
      texture = _textures.White();
      source = kWholePixel;
      if (!texture) continue;
    }
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    const SDL_FRect target{q.x, q.y, q.width, q.height};
    const int flip = (q.flipH ? SDL_FLIP_HORIZONTAL : 0) | (q.flipV ? SDL_FLIP_VERTICAL : 0);
    if (q.angle == 0.0f && flip == 0) {
      SDL_RenderCopyF(_renderer, texture, &source, &target);
    } else {
      SDL_RenderCopyExF(_renderer, texture, &source, &target, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  }
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
    engine::LogWarning(std::string("screenshot: no output size: ") + SDL_GetError());
    return false;
  }
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
  if (!surface ||
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0 ||
      IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    engine::LogWarning("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
