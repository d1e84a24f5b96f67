// The on-screen controls as drawn, see-through, over the ground of every tileset and the black
// bars, idle and held: the glyph must stand out from the control's backing, and the control's
// edge must read, by at least the 3:1 contrast asked of the parts of a user interface. A control
// that lets the world show through cannot stand 3:1 apart from every mid-tone ground itself, so
// its edge is a light ring inside a dark one: the two rings, both seen over the ground, must stand
// 3:1 apart, which shows the outline whatever lies under it.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "game/scenes/PlayerTools.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path GameAssets() { return fs::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets"; }

struct Rgba {
  double r, g, b, a;
  bool operator<(const Rgba& o) const { return std::tie(r, g, b, a) < std::tie(o.r, o.g, o.b, o.a); }
  bool operator==(const Rgba& o) const = default;
};

// A picture as 0..1 colours.
struct Pixels {
  int width = 0, height = 0;
  std::vector<Rgba> at;
  const Rgba& At(int x, int y) const { return at[static_cast<std::size_t>(y * width + x)]; }
  bool Transparent(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height || At(x, y).a == 0.0; }
};

Pixels Load(const fs::path& file, SDL_Rect area = {0, 0, 0, 0}) {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
  if (!loaded) return {};
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  if (area.w == 0) area = {0, 0, s->w, s->h};
  Pixels p{area.w, area.h, {}};
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p.at.push_back({px[0] / 255.0, px[1] / 255.0, px[2] / 255.0, px[3] / 255.0});
    }
  }
  return p;
}

double Luminance(const Rgba& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const Rgba& a, const Rgba& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top`, tinted and faded by the control's colour, over an opaque `ground`.
Rgba Over(const Rgba& top, const engine::Color& tint, const Rgba& ground) {
  const double a = top.a * tint.a;
  return {top.r * tint.r * a + ground.r * (1 - a), top.g * tint.g * a + ground.g * (1 - a),
          top.b * tint.b * a + ground.b * (1 - a), 1.0};
}

// The colours the controls are seen over: the ground of each tileset (its top and inner tiles)
// and the black bars beside the view.
std::vector<Rgba> Grounds() {
  std::vector<Rgba> grounds{{0, 0, 0, 1}};
  for (const char* tileset : {"Tileset_1.png", "Tileset_2.png", "Tileset_3.png", "Tileset_5.png"}) {
    for (const int tile : {1, 9}) {  // "ground_top", "ground_inner"
      const Pixels p = Load(GameAssets() / "Maps" / tileset, {tile % 8 * 32, tile / 8 * 32, 32, 32});
      for (const Rgba& c : p.at) {
        if (c.a == 1.0 && std::find(grounds.begin(), grounds.end(), c) == grounds.end()) grounds.push_back(c);
      }
    }
  }
  return grounds;
}

TEST(TouchControlLook, TheGlyphAndTheEdgeOfEveryControlReadOnEveryGround) {
  if (!fs::exists(GameAssets() / "UI" / "touch_left.png")) GTEST_SKIP() << "no built assets in " << GameAssets();
  const std::vector<Rgba> grounds = Grounds();
  ASSERT_GT(grounds.size(), 8u);
  engine::World world;
  scenes::Install(world);
  scenes::AddPlayerInput(world);
  for (const scenes::TouchLayout& layout : scenes::kTouchLayout) {
    SCOPED_TRACE(layout.name);
    const auto* control = world.FindByName(layout.name)->GetComponent<engine::TouchControl>();
    const Pixels p = Load(GameAssets() / control->sprite.sheet);
    ASSERT_GT(p.width, 0);
    // The rim: opaque pixels within two art pixels of the outside. The backing: the commonest
    // colour inside it. The glyph: the other colours inside, each that covers a fifth of it.
    std::set<Rgba> rim;
    std::map<Rgba, int> inside;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (p.Transparent(x, y)) continue;
        bool nearOutside = false;
        for (int dy = -4; dy <= 4; ++dy) {
          for (int dx = -4; dx <= 4; ++dx) nearOutside = nearOutside || p.Transparent(x + dx, y + dy);
        }
        if (nearOutside) {
          rim.insert(p.At(x, y));
        } else {
          ++inside[p.At(x, y)];
        }
      }
    }
    ASSERT_GE(inside.size(), 2u);
    const Rgba backing =
        std::max_element(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    inside.erase(backing);
    int glyphPixels = 0;
    for (const auto& [colour, count] : inside) glyphPixels += count;
    for (const engine::Color& tint : {control->color, control->pressedColor}) {
      SCOPED_TRACE(tint == control->color ? "idle" : "held");
      for (const Rgba& ground : grounds) {
        const Rgba under = Over(backing, tint, ground);
        double glyph = 0.0;
        for (const auto& [colour, count] : inside) {
          if (count * 5 >= glyphPixels) glyph = std::max(glyph, Contrast(Over(colour, tint, under), under));
        }
        EXPECT_GE(glyph, 3.0) << "glyph on ground " << ground.r << " " << ground.g << " " << ground.b;
        double edge = 0.0;
        for (const Rgba& light : rim) {
          for (const Rgba& dark : rim) edge = std::max(edge, Contrast(Over(light, tint, ground), Over(dark, tint, ground)));
        }
        EXPECT_GE(edge, 3.0) << "edge on ground " << ground.r << " " << ground.g << " " << ground.b;
      }
    }
  }
}

}  // namespace
}  // namespace platform
