// A player's window recorded and played again: SDL events made up for the window (keys held
// and tapped, clicks on the HUD), a recording of what they did to the game, and the headless
// replay of that recording, which must end where the window did.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/scenes/GameSetup.hpp"
#include "platform/SdlApp.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 3;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint64_t kFrames = 420;

// An environment variable set for the test's lifetime, as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void Key(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  Push(e);
}

// The mouse over the middle of the named button (the window is the canvas's size).
void Mouse(engine::World& world, const char* button, bool down) {
  const engine::GameObject* object = world.FindByName(button);
  ASSERT_NE(object, nullptr) << button;
  const engine::UiRect r = object->GetComponent<engine::Button>()->rect;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(r.x + 0.5f * r.width);
  e.button.y = static_cast<int>(r.y + 0.5f * r.height);
  Push(e);
}

std::string Summary(engine::World& world) {
  engine::JsonLine summary;
  summary.Add("frames", static_cast<long long>(world.GetTime().FrameCount())).Add("time", world.GetTime().Now());
  scenes::AddSummary(world, summary);
  return summary.Str();
}

// Level 1 of the build's assets, in a world of its own.
struct Level {
  explicit Level(const fs::path& assets, std::uint64_t seed) : resources(assets), world({&settings, &resources, seed}) {
    scenes::Install(world);
    settings.SetInt("CurrentLevel", 1);
    world.LoadScene(scenes::kGameScene);
  }
  engine::MemorySettingsStore settings;
  engine::Resources resources;
  engine::World world;
};

TEST(Recording, WhatThePlayerDoesInTheWindowReplaysHeadlessToTheSameEnd) {
  const fs::path assets = fs::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets";
  if (!engine::Resources(assets).LoadText("Level1")) GTEST_SKIP() << "no Level1 in " << assets;
  const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const fs::path folder = fs::temp_directory_path() / ("recording_test." + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path recording = folder / "clear.txt";

  std::string windowSummary;
  double windowTime = 0.0;
  {
    Level played(assets, kSeed);
    auto opened = engine::InputRecorder::Open(recording, kSeed, kFrameSeconds, "made by the test");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::InputRecorder>>(opened));
    engine::InputRecorder& recorder = *std::get<std::unique_ptr<engine::InputRecorder>>(opened);
    // One frame a turn, as fast as it goes: the events of turn t come before frame t.
    AppConfig config;
    config.frameSeconds = kFrameSeconds;
    config.screenshotAfter = kFrames;
    config.screenshotFile = folder / "last.png";
    std::uint64_t turn = 0;
    // After the intro's curtain: run right, jump, tap jump within one turn, pause and resume
    // with the mouse (the resume's press and release two turns apart), run.
    const std::map<std::uint64_t, std::function<void(engine::World&)>> events = {
        {170, [](engine::World&) { Key(SDL_SCANCODE_RIGHT, true); }},
        {200, [](engine::World&) { Key(SDL_SCANCODE_SPACE, true); }},
        {215, [](engine::World&) { Key(SDL_SCANCODE_SPACE, false); }},
        {230,
         [](engine::World&) {
           Key(SDL_SCANCODE_SPACE, true);
           Key(SDL_SCANCODE_SPACE, false);
         }},
        {260,
         [](engine::World& w) {
           Mouse(w, "Pause", true);
           Mouse(w, "Pause", false);
         }},
        {290, [](engine::World& w) { Mouse(w, "Resume", true); }},
        {292, [](engine::World& w) { Mouse(w, "Resume", false); }},
        {320, [](engine::World&) { Key(SDL_SCANCODE_LSHIFT, true); }},
        {360, [](engine::World&) { Key(SDL_SCANCODE_RIGHT, false); }},
        {365, [](engine::World&) { Key(SDL_SCANCODE_LSHIFT, false); }},
    };
    config.beforeTurn = [&turn, &events](engine::World& w) {
      if (const auto it = events.find(turn); it != events.end()) it->second(w);
      ++turn;
      return std::string();
    };
    std::string error;
    auto sdl = SdlApp::Open(config, played.resources, error);
    ASSERT_NE(sdl, nullptr) << error;
    EXPECT_EQ(sdl->Run(played.world, nullptr, &recorder), 0);
    ASSERT_TRUE(recorder.Finish(played.world.GetTime().FrameCount()));
    windowSummary = Summary(played.world);
    windowTime = played.world.GetTime().Now();
  }

  std::ifstream file(recording);
  std::stringstream text;
  text << file.rdbuf();
  for (const char* line : {"# made by the test\n", "Seed 3\n", "FrameTime 0.016666666666666666\n",
                           "170 Horizontal 1\n", "230 Jump 1\n230 Jump 0\n", "260 Tap 1", "292 Tap ", "320 Run 1\n",
                           "360 Horizontal 0\n"}) {
    EXPECT_NE(text.str().find(line), std::string::npos) << line << " in\n" << text.str();
  }

  Level replayed(assets, kSeed);
  auto loaded = engine::InputScript::Load(recording.string(), replayed.world.GetInput());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
  engine::InputScript& script = loaded.Value();
  EXPECT_EQ(script.Seed(), kSeed);
  ASSERT_EQ(script.FrameTime(), kFrameSeconds);
  for (std::uint64_t frame = 0; frame < kFrames; ++frame) {
    script.Apply(frame, replayed.world);
    replayed.world.Frame(static_cast<float>(*script.FrameTime()));
  }
  EXPECT_EQ(Summary(replayed.world), windowSummary);
  // It went somewhere: the player ran off from the start, and the pause held the game's time.
  EXPECT_EQ(windowSummary.find("\"player\":[3,"), std::string::npos) << windowSummary;
  EXPECT_LT(windowTime, kFrames * kFrameSeconds - 0.4);
  EXPECT_NE(windowSummary.find("\"state\":\"alive\""), std::string::npos) << windowSummary;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
