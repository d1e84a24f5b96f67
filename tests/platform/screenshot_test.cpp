// Runs the game in a window under Xvfb with scripted input, takes a screenshot, and checks it
// against the same run simulated here: what the simulation says is where it shows on screen.
// The test card is checked by its colours; a level against a picture of the simulated world
// drawn here by the same renderer.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputScript.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "platform/BitmapFont.hpp"
#include "platform/DrawList.hpp"
#include "platform/FrameComposer.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/TestCard.hpp"
#include "platform/ViewProjection.hpp"
#include "tests/support/scratch_files.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

Rgb Bytes(engine::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A picture of RGBA bytes.
class Picture {
 public:
  explicit Picture(SDL_Surface* surface)
      : _surface(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr, &SDL_FreeSurface) {}
  static Picture Load(const fs::path& file) {
    const Surface loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
    return Picture(loaded.get());
  }
  bool Loaded() const { return _surface != nullptr; }
  int Width() const { return _surface->w; }
  int Height() const { return _surface->h; }
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    const auto* pixel = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return {pixel[0], pixel[1], pixel[2]};
  }
  Rgb At(engine::Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  std::size_t Colours() const {
    std::set<int> seen;
    for (int y = 0; y < Height(); y += 4) {
      for (int x = 0; x < Width(); x += 4) {
        const Rgb c = At(x, y);
        seen.insert((c.r << 16) | (c.g << 8) | c.b);
      }
    }
    return seen.size();
  }

 private:
  Surface _surface;
};

// One screenshot scenario: a scene (and level), a script, how many frames, the window's size.
struct Scenario {
  const char* scene;
  int level;  // 0: none given
  const char* script;
  int frames;
  int windowWidth, windowHeight;
};

// The game's assets folder (where it looks by default), next to the game's own folder.
fs::path GameAssets() { return fs::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets"; }

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    _folder = test::MakeScratchFolder("screenshot_test");
    ASSERT_FALSE(_folder.empty());
  }
  void TearDown() override {
    if (!_folder.empty()) fs::remove_all(_folder);
  }

  // Runs the game on the scenario, with `environment` before it; returns the screenshot.
  Picture Shoot(const Scenario& s, const std::string& environment = "") {
    std::ofstream(_folder / "input.txt") << s.script;
    const fs::path shot = _folder / "shot.png";
    // The display's own libraries (D-Bus, a GL driver loaded and unloaded at run time) leave
    // allocations behind at exit that a sanitizer build would report; ours are checked by the
    // unit tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' " + environment +
                          " xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(GAME_EXECUTABLE) + "' --scene " +
                          s.scene + " --input '" + (_folder / "input.txt").string() + "' --window-size " +
                          std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight) +
                          " --screenshot-after " + std::to_string(s.frames) + " --out '" + shot.string() + "'";
    if (s.level > 0) command += " --level " + std::to_string(s.level);
    command += " 2>'" + (_folder / "log.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream logFile(_folder / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << log;
    return Picture::Load(shot);
  }

  // The same run in this process, built as the game builds its world.
  struct Simulation {
    engine::MemorySettingsStore settings;
    engine::Resources resources{GameAssets()};
    engine::World world{{&settings, &resources, 1}};
  };
  static void Simulate(Simulation& sim, const Scenario& s) {
    scenes::Install(sim.world);
    testcard::Register(sim.world);
    auto script = engine::InputScript::Parse(s.script, "input.txt", sim.world.GetInput());
    ASSERT_TRUE(script.Ok());
    if (s.level > 0) sim.settings.SetInt("CurrentLevel", s.level);
    sim.world.LoadScene(s.scene);
    for (int frame = 0; frame < s.frames; ++frame) {
      script->Apply(static_cast<std::uint64_t>(frame), sim.world);
      sim.world.Frame(1.0f / 60.0f);
    }
  }

  // The simulated world drawn by the software renderer, as the window shows it.
  static Picture Draw(Simulation& sim, int width, int height, bool touchControls = true) {
    const Surface target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                         &SDL_FreeSurface);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    {
      SdlRenderer renderer(sdl, sim.resources);
      auto font = BitmapFont::Load(sim.resources);
      DrawList list;
      list.Clear(Letterbox::Fit(width, height));
      ComposeFrame(sim.world, font ? &*font : nullptr, list, touchControls);
      renderer.Draw(list);
    }
    SDL_DestroyRenderer(sdl);
    return Picture(target.get());
  }

  fs::path _folder;
};

TEST_F(ScreenshotTest, TheTestCardShowsWhereTheSimulationPutsThingsLetterboxed) {
  // Half a second to the right, then a stop: the mover ends 1.5 units from its start.
  const Scenario s{testcard::kScene, 0, "0 Horizontal 1\n30 Horizontal 0\n", 40, 1000, 700};
  const Picture shot = Shoot(s);
  ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
  ASSERT_EQ(shot.Width(), s.windowWidth);
  ASSERT_EQ(shot.Height(), s.windowHeight);
  EXPECT_GT(shot.Colours(), 6u) << "the screenshot looks blank";

  Simulation sim;
  Simulate(sim, s);
  const engine::Vec2 mover(sim.world.FindByName(testcard::kMoverName)->GetTransform().Position());
  EXPECT_NEAR(mover.x, testcard::kMoverStart.x + 1.5f, 1e-4f);

  const Letterbox box = Letterbox::Fit(shot.Width(), shot.Height());
  const ViewProjection view(sim.world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(), box);
  const auto at = [&](engine::Vec2 worldPoint) { return shot.At(view.ToOutput(worldPoint)); };
  const Rgb backdrop = Bytes(DrawList{}.backdrop);

  struct Check {
    const char* name;
    Rgb seen;
    Rgb expected;
  };
  const Check checks[] = {
      {"bar above the view", shot.At(500, box.y / 2), {0, 0, 0}},
      {"bar below the view", shot.At(500, box.y + box.height + box.y / 2), {0, 0, 0}},
      {"the mover where the simulation has it", at(mover), Bytes(testcard::kMoverColor)},
      {"no mover where it started", at(testcard::kMoverStart), backdrop},
      {"the background square", at(testcard::kBackSquare + engine::Vec2(-1.2f, -1.2f)), Bytes(testcard::kBackColor)},
      {"the front square over it", at(testcard::kFrontSquare), Bytes(testcard::kFrontColor)},
      {"the turned square's middle", at(testcard::kDiamond), Bytes(testcard::kDiamondColor)},
      {"outside its turned corners", at(testcard::kDiamond + engine::Vec2(0.85f, 0.85f)), backdrop},
      {"the panel", shot.At(box.CanvasToOutput({testcard::kPanel.x + 4, testcard::kPanel.y + 4})),
       Bytes(testcard::kPanelColor)},
  };
  for (const Check& c : checks) {
    EXPECT_TRUE(Near(c.seen, c.expected)) << c.name << ": saw " << c.seen << ", expected " << c.expected;
  }
  const Rgb ground = at({0.0f, testcard::kGroundTop - 1.0f});
  EXPECT_FALSE(Near(ground, backdrop)) << "no ground tiles at the bottom of the view";
}

// How many pixels two pictures of one size nearly agree on.
int SamePixels(const Picture& a, const Picture& b) {
  int same = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) same += Near(a.At(x, y), b.At(x, y), 2);
  }
  return same;
}

// Where two pictures differ, and how many of those places a third agrees with the first on.
struct Difference {
  int pixels = 0;
  int agreeing = 0;
  engine::Vec2 centre{0.0f};
};
Difference Compare(const Picture& with, const Picture& without, const Picture& shot) {
  Difference d;
  for (int y = 0; y < with.Height(); ++y) {
    for (int x = 0; x < with.Width(); ++x) {
      if (Near(with.At(x, y), without.At(x, y), 0)) continue;
      ++d.pixels;
      d.centre += engine::Vec2(static_cast<float>(x), static_cast<float>(y));
      if (Near(with.At(x, y), shot.At(x, y), 2)) ++d.agreeing;
    }
  }
  if (d.pixels > 0) d.centre /= static_cast<float>(d.pixels);
  return d;
}

TEST_F(ScreenshotTest, LevelOneShowsThePlayerAndTheTilesWhereTheSimulationHasThem) {
  if (!engine::Resources(GameAssets()).LoadText("Level1")) GTEST_SKIP() << "no Level1 in " << GameAssets();
  // A few seconds of running right with a jump on the way, after a tap (on the intro's curtain)
  // that shows the on-screen controls.
  const char* keys = "0 Horizontal 1\n0 Run 1\n60 Jump 1\n80 Jump 0\n";
  const std::string tapThenKeys = "0 Tap 640 360\n" + std::string(keys);
  const Scenario s{scenes::kGameScene, 1, tapThenKeys.c_str(), 150, 1280, 720};
  // The software renderer in the window too, so the window and the picture drawn here can be
  // compared pixel for pixel.
  const Picture shot = Shoot(s, "SDL_RENDER_DRIVER=software");
  ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
  EXPECT_GT(shot.Colours(), 20u) << "the screenshot looks blank";

  Simulation sim;
  Simulate(sim, s);
  const Picture expected = Draw(sim, shot.Width(), shot.Height());
  EXPECT_GE(SamePixels(shot, expected), shot.Width() * shot.Height() * 99 / 100)
      << "the window does not show the simulated frame";

  // Leaving out one kind of renderer shows where it draws; the window must show it there.
  const auto without = [&](const std::function<void(engine::Renderer&)>& hide) {
    std::vector<engine::Renderer*> hidden;
    sim.world.ForEachActive<engine::Renderer>([&](engine::Renderer& r) {
      if (r.visible) hidden.push_back(&r);
    });
    for (engine::Renderer* r : hidden) hide(*r);
    Picture picture = Draw(sim, shot.Width(), shot.Height());
    for (engine::Renderer* r : hidden) r->visible = true;
    return picture;
  };

  engine::GameObject* player = sim.world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const Picture noPlayer = without([&](engine::Renderer& r) {
    if (r.GetTransform().IsUnder(player->GetTransform())) r.visible = false;
  });
  const Difference p = Compare(expected, noPlayer, shot);
  ASSERT_GT(p.pixels, 50) << "the player is not on screen";
  EXPECT_GE(p.agreeing, p.pixels * 95 / 100) << "the window shows the player elsewhere";
  const ViewProjection view(sim.world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(),
                            Letterbox::Fit(shot.Width(), shot.Height()));
  const engine::Vec2 feet = view.ToOutput(engine::Vec2(player->GetTransform().Position()));
  EXPECT_LT(glm::distance(p.centre, feet), view.PixelsPerUnit() * 1.5f)
      << "the player's picture is not at its position";

  const Picture noTiles = without([](engine::Renderer& r) {
    if (dynamic_cast<engine::TileMeshRenderer*>(&r)) r.visible = false;
  });
  const Difference t = Compare(expected, noTiles, shot);
  ASSERT_GT(t.pixels, shot.Width() * shot.Height() / 20) << "hardly any tiles on screen";
  EXPECT_GE(t.agreeing, t.pixels * 99 / 100) << "the window shows the tiles elsewhere";

  // The on-screen controls are the scene's own widgets, drawn where it laid them out.
  engine::GameObject* controls = sim.world.FindByName("TouchControls");
  ASSERT_NE(controls, nullptr);
  controls->SetActive(false);
  const Picture noControls = Draw(sim, shot.Width(), shot.Height());
  controls->SetActive(true);
  const Difference c = Compare(expected, noControls, shot);
  ASSERT_GT(c.pixels, 6 * 96 * 96) << "the on-screen controls are not on screen";
  EXPECT_GE(c.agreeing, c.pixels * 99 / 100) << "the window shows the controls elsewhere";
  EXPECT_GT(c.centre.y, shot.Height() * 3 / 4.0f) << "the controls are not along the bottom edge";

  // The same run with keys alone: the window leaves the controls out.
  const Picture keysOnly = Shoot({s.scene, s.level, keys, s.frames, s.windowWidth, s.windowHeight}, "SDL_RENDER_DRIVER=software");
  ASSERT_TRUE(keysOnly.Loaded()) << IMG_GetError();
  EXPECT_LE(Compare(expected, noControls, keysOnly).agreeing, c.pixels / 100) << "keys alone show the controls";
  EXPECT_GE(SamePixels(keysOnly, noControls), shot.Width() * shot.Height() * 99 / 100)
      << "the window without the controls differs elsewhere";
}

}  // namespace
}  // namespace platform
