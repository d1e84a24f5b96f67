// Drawing one frame of a level-like scene at 1280 x 720 with SDL's software renderer: a tile
// layer filling the view, two full-view background layers and 300 sprites (a third of them
// mirrored, a few turned). In a window under a display (Xvfb works) when there is one, the
// present included; otherwise into an offscreen surface.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"
#include "platform/DrawList.hpp"
#include "platform/SdlApp.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/WorldDrawer.hpp"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A sheet of 32 x 32 cells in varied colours; with `holes`, every cell has a transparent
// border like a character's outline.
Surface MakeSheet(int columns, int rows, bool holes) {
  // A cell is 32 pixels square, so the sheet is columns * 32 by rows * 32: 8 by 4 gives 256 x 128
  // pixels and 32 cells.
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, columns * 32, rows * 32, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  auto* pixels = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      // The remainders restart the border in each cell: columns 0 to 3 and 28 to 31 and rows 0 and
      // 1 are clear, which leaves a block of 24 x 30 opaque pixels.
      const bool clear = holes && (x % 32 < 4 || x % 32 > 27 || y % 32 < 2);
      const auto shade = static_cast<Uint8>((x * 7 + y * 13) & 0xff);
      const auto alpha = static_cast<Uint8>(clear ? 0 : 255);
      // The pitch is in bytes and may include padding, so a row starts at y * pitch / 4 pixels
      // rather than y * w. With a pitch of 1024, pixel (3, 2) is at index 515.
      pixels[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, shade, static_cast<Uint8>(255 - shade), 90, alpha);
    }
  }
  return s;
}

// The reference returned lets BuildScene flip or turn the sprite after its position, picture and
// layer are set.
engine::SpriteRenderer& AddSprite(engine::World& world, engine::Vec2 at, const engine::Sprite& sprite,
                                  const char* layer) {
  auto& r = world.CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
  r.Owner().GetTransform().SetPosition(engine::Vec3(at, 0.0f));
  r.sprite = sprite;
  r.sortingLayer = layer;
  return r;
}

void BuildScene(engine::World& world, int spriteCount) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0.3f, 0.4f, -10.0f});  // tile edges between pixels
  camera.AddComponent<engine::Camera>();

  // Two background layers of 640 x 360 pictures stretched over the view.
  for (const char* sheet : {"Backgrounds/bg0_layer0.png", "Backgrounds/bg0_layer1.png"}) {
    AddSprite(world, {0.3f, 0.4f}, engine::Sprite{sheet, 0, 0, 640, 360, 36.0f}, "Background");
  }
  engine::GameObject& layer = world.CreateObject("tiles");
  layer.GetTransform().SetPosition({-10.0f, 6.0f, 0.0f});
  auto& tiles = layer.AddComponent<engine::TileMeshRenderer>();
  tiles.sortingLayer = "Tiles";
  for (int row = 0; row < 13; ++row) {
    for (int column = 0; column < 21; ++column) {
      // Ids run on from row to row and wrap at 32, the number of cells in the tileset. Row 1,
      // column 12 gives 33 % 32 = 1, the cell at x 32, y 0.
      const int id = (row * 21 + column) % 32;
      tiles.SetTile(column, row, engine::Sprite{"Maps/Tileset_1.png", (id % 8) * 32, (id / 8) * 32, 32, 32});
    }
  }
  for (int i = 0; i < spriteCount; ++i) {
    // Sprites fill rows of 20 from the bottom left. The last of 300, i = 299, is in column 19 of
    // row 14, at about (8.15, 4.2).
    const engine::Vec2 at(-8.0f + static_cast<float>(i % 20) * 0.85f, -4.2f + static_cast<float>(i / 20) * 0.6f);
    auto& r =
        AddSprite(world, at, engine::Sprite{"Sprites/things.png", (i % 8) * 32, (i / 8 % 4) * 32, 32, 32}, "Objects");
    r.flipX = i % 3 == 0;
    // Every 25th sprite is turned, 12 of 300.
    if (i % 25 == 0) r.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  }
  world.Frame(0.0f);
}

// The software renderer, in a window when a display is there, else into a surface.
class Target {
 public:
  Target() {
    // Present straight through the window system, not through a hidden GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (platform::DisplayMayExist() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      _window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
      if (_window) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    // This tests the renderer, not the window, so a failure of the display check, video start,
    // window or window renderer leads here.
    if (!_renderer) {
      _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
      _renderer = SDL_CreateSoftwareRenderer(_surface.get());
    }
  }
  // The renderer goes before the window it draws to. Members are destroyed after this body, so an
  // offscreen renderer is also gone before _surface is freed. The unique_ptr member makes the
  // class non-copyable, so the raw handles keep one owner.
  ~Target() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
  }
  SDL_Renderer* Renderer() const { return _renderer; }
  bool InWindow() const { return _window != nullptr; }
  void Present() const {
    if (_window) SDL_RenderPresent(_renderer);
  }

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  Surface _surface{nullptr, &SDL_FreeSurface};
};

void BM_Render_Frame(benchmark::State& state) {
  // Declared first and so destroyed last: the renderer built on its SDL_Renderer is gone before
  // ~Target destroys that and calls SDL_Quit.
  const Target target;
  if (!target.Renderer()) {
    state.SkipWithError("no software renderer");
    return;
  }
  const engine::Resources resources("");
  platform::SdlRenderer renderer(target.Renderer(), resources);
  const Surface tileset = MakeSheet(8, 4, false);
  const Surface things = MakeSheet(8, 4, true);
  const Surface backdrop(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
  SDL_FillRect(backdrop.get(), nullptr, SDL_MapRGBA(backdrop->format, 120, 160, 220, 255));
  const Surface hills = MakeSheet(20, 11, true);
  // These names must match the ones BuildScene puts into its sprites, since pictures are made here
  // in memory.
  renderer.Textures().Add("Maps/Tileset_1.png", tileset.get());
  renderer.Textures().Add("Sprites/things.png", things.get());
  renderer.Textures().Add("Backgrounds/bg0_layer0.png", backdrop.get());
  renderer.Textures().Add("Backgrounds/bg0_layer1.png", hills.get());

  engine::World world;
  BuildScene(world, static_cast<int>(state.range(0)));
  platform::DrawList list;
  // Nothing advances the world in this loop, so each iteration draws the same scene, reusing one
  // list that is cleared first.
  for (auto _ : state) {
    list.Clear(platform::Letterbox::Fit(kWidth, kHeight));
    platform::DrawWorld(world, list);
    renderer.Draw(list);
    target.Present();
    benchmark::DoNotOptimize(list.world.data());
  }
  // After the loop the list still holds the last frame's quads, so its size times the iterations
  // is the number drawn.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(list.world.size()));
  state.SetLabel(std::string(target.InWindow() ? "window" : "offscreen") + ", " + std::to_string(list.world.size()) +
                 " quads");
}
// The argument is the sprite count: 0 times the backgrounds and tiles alone, and the difference
// from 300 is the cost of the sprites.
BENCHMARK(BM_Render_Frame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

// This runs the first half of BM_Render_Frame, clearing and filling the list, without SDL, to show
// how much of a frame goes before any pixel is drawn.
void BM_Render_BuildDrawList(benchmark::State& state) {
  engine::World world;
  BuildScene(world, static_cast<int>(state.range(0)));
  platform::DrawList list;
  for (auto _ : state) {
    list.Clear(platform::Letterbox::Fit(kWidth, kHeight));
    platform::DrawWorld(world, list);
    benchmark::DoNotOptimize(list.world.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(list.world.size()));
}
BENCHMARK(BM_Render_BuildDrawList)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
