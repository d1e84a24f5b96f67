/*
 * Turns a finished list of quads and lines into SDL calls: bars first, then the world, then the
 * overlay. Draw picks where the world goes, and DrawWorldIn paints it there through DrawQuad,
 * which also serves the overlay. DrawQuad chooses between a plain fill, a texture copy and a
 * prescaled copy. The methods share the renderer's target, clip, viewport, scale and blend mode,
 * so the order of the state calls matters as much as that of the drawing.
 */
#include "platform/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Log.hpp"
#include "platform/DrawList.hpp"

namespace platform {
namespace {

Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr engine::Color kMissing{1.0f, 0.0f, 1.0f, 1.0f};

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

// Scaled copies for this many screens' (or world pictures') worth of pixels: a frame's
// pictures, with room to spare.
constexpr std::int64_t kCopyScreens = 4;

}  // namespace

// _software must stay declared before _textures: members are built in declaration order, and the
// cache learns from it whether to keep the pictures that scaled copies are cut from.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const engine::Resources& resources)
    : _renderer(renderer),
      _software(IsSoftware(renderer)),
      _textures(renderer, resources, _software),
      _picture(nullptr, &SDL_DestroyTexture) {}

void SdlRenderer::Draw(const DrawList& list) {
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  // The world picture can be larger than the output.
  const std::int64_t screen =
      std::max(std::int64_t{width} * height, std::int64_t{list.picture.width} * list.picture.height);
  // Made on the first Draw, since the budget depends on the output size. An output of 1280 x 720
  // with a world picture of 1920 x 1080 counts as 2,073,600 pixels, so the budget is 8,294,400; it
  // is set again each frame to follow a resize.
  if (_software && !_copies) _copies.emplace(_renderer, kCopyScreens * screen);
  if (_copies) _copies->SetPixelBudget(kCopyScreens * screen);

  // Every pixel filled twice over costs a software renderer dearly: the bars are cleared only
  // when there are bars, the backdrop only when no opaque picture covers the world.
  const Letterbox& box = list.letterbox;
  const SDL_Rect view{box.x, box.y, box.width, box.height};
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  if (box.x > 0 || box.y > 0 || box.width < width || box.height < height) {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
  }

  if (list.picture.IsEmpty()) {
    DrawWorldIn(list, box);
  } else if (SDL_Texture* picture = WorldPictureTarget(list.picture)) {
    SDL_SetRenderTarget(_renderer, picture);
    DrawWorldIn(list, list.picture.Area());
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The picture has blending off and fills the whole view, so the view needs no clearing on the
    // output first.
    SDL_RenderCopy(_renderer, picture, nullptr, &view);
  } else {
    // No picture to draw into: the world straight into the letterbox, scaled by SDL.
    SDL_RenderSetViewport(_renderer, &view);
    // SDL reads a viewport in units of the current scale, so the viewport is set before the scale
    // and reset after it. With a 1920 x 1080 picture in a 960 x 540 view the scale is 0.5, and a
    // quad at x = 1000 lands 500 pixels into the view.
    SDL_RenderSetScale(_renderer, static_cast<float>(box.width) / static_cast<float>(list.picture.width),
                       static_cast<float>(box.height) / static_cast<float>(list.picture.height));
    DrawWorldIn(list, list.picture.Area());
    SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(_renderer, nullptr);
  }
  // Widgets placed from the screen's edges reach onto the bars; the rest stay in the view.
  bool clipped = false;
  for (const platform::DrawQuad& q : list.overlay) {
    if (clipped == q.onScreen) {
      clipped = !q.onScreen;
      SDL_RenderSetClipRect(_renderer, clipped ? &view : nullptr);
    }
    DrawQuad(q);
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawWorldIn(const DrawList& list, const Letterbox& area) {
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  // Only the first quad is asked: it is the bottom one, and the rest are drawn over it.
  if (list.world.empty() || !HidesView(list.world.front(), area)) {
    SDL_SetRenderDrawColor(_renderer, Byte(list.backdrop.r), Byte(list.backdrop.g), Byte(list.backdrop.b), 255);
    SDL_RenderFillRect(_renderer, &rect);
  }
  SDL_RenderSetClipRect(_renderer, &rect);
  DrawQuads(list.world);
  // FillQuad may have left blending off, and debug lines can be see-through.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  for (const DrawLine& line : list.lines) {
    SDL_SetRenderDrawColor(_renderer, Byte(line.color.r), Byte(line.color.g), Byte(line.color.b), Byte(line.color.a));
    SDL_RenderDrawLineF(_renderer, line.from.x, line.from.y, line.to.x, line.to.y);
  }
}

SDL_Texture* SdlRenderer::WorldPictureTarget(const WorldPicture& size) {
  // Made again only when the size changes; a size that failed is not tried again.
  if (_pictureSize.width == size.width && _pictureSize.height == size.height) return _picture.get();
  _picture.reset(
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height));
  // Noted even on failure: the next call with this size then returns the null picture at once.
  _pictureSize = size;
  if (!_picture) {
    if (!_warnedNoPicture) engine::LogWarning(std::string("render: no world picture to draw into: ") + SDL_GetError());
    _warnedNoPicture = true;
    return nullptr;
  }
  // Smooth scaling, so that each art pixel keeps the same size however the picture shrinks.
  SDL_SetTextureScaleMode(_picture.get(), SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
  return _picture.get();
}

// Intersects the source with the visible rectangle and cuts the destination in proportion. A
// source 100 wide drawn 200 wide at x = 10, with columns 20 to 49 visible, has perX = 2: unflipped
// it becomes 60 wide at x = 50, flipped 60 wide at x = 110, because the 50 columns cut on the
// right then lie on the left.
bool SdlRenderer::Trim(platform::DrawQuad& q, const SdlTextures::Sheet& sheet) {
  const int left = std::max(q.sourceX, sheet.visibleX), top = std::max(q.sourceY, sheet.visibleY);
  const int right = std::min(q.sourceX + q.sourceWidth, sheet.visibleX + sheet.visibleWidth);
  const int bottom = std::min(q.sourceY + q.sourceHeight, sheet.visibleY + sheet.visibleHeight);
  if (right <= left || bottom <= top || q.sourceWidth <= 0 || q.sourceHeight <= 0) return false;
  if (left == q.sourceX && top == q.sourceY && right == q.sourceX + q.sourceWidth &&
      bottom == q.sourceY + q.sourceHeight) {
    return true;
  }
  // A flip draws the source's first columns (rows) at the far side of the destination.
  const float perX = q.width / static_cast<float>(q.sourceWidth), perY = q.height / static_cast<float>(q.sourceHeight);
  const int cutLeft = left - q.sourceX, cutRight = q.sourceX + q.sourceWidth - right;
  const int cutTop = top - q.sourceY, cutBottom = q.sourceY + q.sourceHeight - bottom;
  q.x += static_cast<float>(q.flipH ? cutRight : cutLeft) * perX;
  q.y += static_cast<float>(q.flipV ? cutBottom : cutTop) * perY;
  q.sourceX = left;
  q.sourceY = top;
  q.sourceWidth = right - left;
  q.sourceHeight = bottom - top;
  q.width = static_cast<float>(q.sourceWidth) * perX;
  q.height = static_cast<float>(q.sourceHeight) * perY;
  return true;
}

// A turned quad, a see-through tint or a missing sheet answers false, and the backdrop is then
// filled underneath. Edges that exactly meet the view's count as covering it.
bool SdlRenderer::HidesView(const platform::DrawQuad& q, const Letterbox& box) {
  const auto left = static_cast<float>(box.x), top = static_cast<float>(box.y);
  const bool covers = q.x <= left && q.y <= top && q.x + q.width >= left + static_cast<float>(box.width) &&
                      q.y + q.height >= top + static_cast<float>(box.height);
  if (!covers || q.angle != 0.0f || q.color.a < 1.0f) return false;
  const SdlTextures::Sheet* sheet = q.sheet.empty() ? nullptr : _textures.Get(q.sheet);
  return q.sheet.empty() || (sheet && sheet->opaque);
}

void SdlRenderer::DrawQuads(const std::vector<platform::DrawQuad>& quads) {
  for (const platform::DrawQuad& q : quads) DrawQuad(q);
}

void SdlRenderer::FillQuad(const platform::DrawQuad& q, engine::Color color) {
  SDL_SetRenderDrawBlendMode(_renderer, color.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  const SDL_FRect target{q.x, q.y, q.width, q.height};
  SDL_RenderFillRectF(_renderer, &target);
}

void SdlRenderer::DrawQuad(const platform::DrawQuad& quad) {
  const SdlTextures::Sheet* sheet = quad.sheet.empty() ? nullptr : _textures.Get(quad.sheet);
  // Unturned rectangles need no texture. A turned one goes on, because SDL's fill cannot rotate,
  // and is drawn from the white pixel tinted with its colour.
  if (!sheet && quad.angle == 0.0f) return FillQuad(quad, quad.sheet.empty() ? quad.color : kMissing);
  platform::DrawQuad q = quad;
  // A turned quad is left whole: it turns about the centre of its destination, and trimming would
  // move that centre.
  if (sheet && q.angle == 0.0f && !Trim(q, *sheet)) return;
  SDL_Texture* texture = sheet ? sheet->texture : _textures.White();
  if (!texture) return;
  const SDL_Rect source = sheet ? SDL_Rect{q.sourceX, q.sourceY, q.sourceWidth, q.sourceHeight} : SDL_Rect{0, 0, 1, 1};
  const engine::Color color = sheet || q.sheet.empty() ? q.color : kMissing;
  const int flip = (q.flipH ? SDL_FLIP_HORIZONTAL : 0) | (q.flipV ? SDL_FLIP_VERTICAL : 0);
  // Copies are made in whole pixels, so their destination is rounded: 31.6 wide asks for a copy 32
  // wide. A source that already has the rounded size needs no copy unless it is flipped.
  const SDL_Rect whole{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)),
                       static_cast<int>(std::lround(q.width)), static_cast<int>(std::lround(q.height))};
  const bool scaled = whole.w != source.w || whole.h != source.h;
  const SdlScaledCopies::Copy* copy = nullptr;
  if (_copies && sheet && sheet->picture && q.angle == 0.0f && (scaled || flip != 0)) {
    copy = _copies->Get(sheet->id, sheet->picture, source, whole.w, whole.h, q.flipH, q.flipV);
  }
  SDL_Texture* drawn = copy ? copy->texture : texture;
  const bool opaque = copy ? copy->opaque : !sheet || sheet->opaque;
  // Textures are shared between quads and keep their blend mode and tint, so these are set again
  // on every draw.
  SDL_SetTextureBlendMode(drawn, opaque && color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(drawn, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(drawn, Byte(color.a));
  const SDL_FRect target{q.x, q.y, q.width, q.height};
  if (copy) {
    SDL_RenderCopy(_renderer, drawn, nullptr, &whole);
  } else if (q.angle == 0.0f && flip == 0) {
    SDL_RenderCopyF(_renderer, texture, &source, &target);
  } else {
    SDL_RenderCopyExF(_renderer, texture, &source, &target, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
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
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
    engine::LogWarning(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    return false;
  }
  SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
  // The writes are buffered: a full disk may only show when the file is closed.
  const bool written = out && IMG_SavePNG_RW(surface.get(), out, 0) == 0;
  // Closed even when the write failed: the 0 passed above tells SDL_image to leave the stream
  // open.
  const bool closed = out && SDL_RWclose(out) == 0;
  if (!written || !closed) {
    engine::LogWarning("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
