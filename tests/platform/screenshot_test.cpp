// Runs the game in a window under Xvfb with scripted input, takes a screenshot, and checks it
// against the same run simulated here: what the simulation says is where it shows on screen.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputScript.hpp"
#include "engine/World.hpp"
#include "platform/DrawList.hpp"
#include "platform/TestCard.hpp"
#include "platform/ViewProjection.hpp"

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

bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

class Screenshot {
 public:
  explicit Screenshot(const fs::path& file) : _surface(IMG_Load(file.c_str()), &SDL_FreeSurface) {
    if (_surface) _surface.reset(SDL_ConvertSurfaceFormat(_surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  bool Loaded() const { return _surface != nullptr; }
  int Width() const { return _surface->w; }
  int Height() const { return _surface->h; }
  Rgb At(engine::Vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, Width() - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, Height() - 1);
    const auto* pixel = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return {pixel[0], pixel[1], pixel[2]};
  }
  std::size_t Colours() const {
    std::set<Uint32> seen;
    for (int y = 0; y < Height(); y += 4) {
      for (int x = 0; x < Width(); x += 4) {
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        seen.insert(reinterpret_cast<const Uint32*>(row)[x]);
      }
    }
    return seen.size();
  }

 private:
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> _surface;
};

// One screenshot scenario: a scene, a script, how many frames, and the window's size.
struct Scenario {
  const char* scene;
  const char* script;
  int frames;
  int windowWidth, windowHeight;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string pattern = (fs::temp_directory_path() / "screenshot_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _folder = pattern;
  }
  void TearDown() override {
    if (!_folder.empty()) fs::remove_all(_folder);
  }

  // Runs the game on the scenario; returns the screenshot's path.
  fs::path Shoot(const Scenario& s) {
    std::ofstream(_folder / "input.txt") << s.script;
    const fs::path shot = _folder / "shot.png";
    // The display's own libraries (D-Bus, a GL driver loaded and unloaded at run time) leave
    // allocations behind at exit that a sanitizer build would report; ours are checked by the
    // unit tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' " +
                                "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(GAME_EXECUTABLE) +
                                "' --scene " + s.scene + " --input '" + (_folder / "input.txt").string() +
                                "' --window-size " + std::to_string(s.windowWidth) + "x" +
                                std::to_string(s.windowHeight) + " --screenshot-after " + std::to_string(s.frames) +
                                " --out '" + shot.string() + "' 2>'" + (_folder / "log.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream logFile(_folder / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << command << "\n" << log;
    return shot;
  }

  // Runs the same scenario headless in this process, to know where things are.
  static void Simulate(engine::World& world, const Scenario& s) {
    testcard::Register(world);
    auto script = engine::InputScript::Parse(s.script, "input.txt", world.GetInput());
    ASSERT_TRUE(std::holds_alternative<engine::InputScript>(script));
    world.LoadScene(s.scene);
    for (int frame = 0; frame < s.frames; ++frame) {
      std::get<engine::InputScript>(script).Apply(static_cast<std::uint64_t>(frame), world.GetInput());
      world.Frame(1.0f / 60.0f);
    }
  }

  fs::path _folder;
};

TEST_F(ScreenshotTest, TheTestCardShowsWhereTheSimulationPutsThingsLetterboxed) {
  // Half a second to the right, then a stop: the mover ends 1.5 units from its start.
  const Scenario s{testcard::kScene, "0 Horizontal 1\n30 Horizontal 0\n", 40, 1000, 700};
  const fs::path file = Shoot(s);
  const Screenshot shot(file);
  ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
  ASSERT_EQ(shot.Width(), s.windowWidth);
  ASSERT_EQ(shot.Height(), s.windowHeight);
  EXPECT_GT(shot.Colours(), 6u) << "the screenshot looks blank";

  engine::World world;
  Simulate(world, s);
  const engine::Vec2 mover(world.FindByName(testcard::kMoverName)->GetTransform().Position());
  EXPECT_NEAR(mover.x, testcard::kMoverStart.x + 1.5f, 1e-4f);

  const Letterbox box = Letterbox::Fit(shot.Width(), shot.Height());
  const ViewProjection view(world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ViewBounds(), box);
  const auto at = [&](engine::Vec2 worldPoint) { return shot.At(view.ToOutput(worldPoint)); };
  const Rgb backdrop = Bytes(DrawList{}.backdrop);

  struct Check {
    const char* name;
    Rgb seen;
    Rgb expected;
  };
  const Check checks[] = {
      {"bar above the view", shot.At({500.0f, box.y / 2.0f}), {0, 0, 0}},
      {"bar below the view", shot.At({500.0f, box.y + box.height + box.y / 2.0f}), {0, 0, 0}},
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

}  // namespace
}  // namespace platform
