// The game's window as a desktop player meets it, on a display of its own (with_display.sh):
// the window resized by the X server and toggled to full screen, keys and focus changes through
// SDL's event queue, controllers plugged in and out as SDL's virtual joysticks. The game runs in
// real time, as for a player; each test acts between the window's turns.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Resources.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/WindowSettings.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/scenes/GameSetup.hpp"
#include "platform/SdlApp.hpp"
#include "tests/support/scratch_files.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path GameAssets() { return fs::path(GAME_EXECUTABLE).parent_path().parent_path() / "assets"; }

SDL_Window* GameWindow() {
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = SDL_GetWindowID(GameWindow());
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

// SDL_PushEvent may be called from any thread (a timer's).
void PushWindowEvent(Uint32 window, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.timestamp = SDL_GetTicks();
  e.window.windowID = window;
  e.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&e);
}

bool CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

bool FullScreen() { return (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool WindowSizeIs(int width, int height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(GameWindow(), &w, &h);
  return w == width && h == height;
}

// A controller as SDL's virtual joystick driver makes it: with the layout of a game controller
// SDL maps it itself (button i is SDL_GameControllerButton i); as a plain joystick only a
// mapping names its buttons.
struct VirtualPad {
  explicit VirtualPad(bool controllerLayout) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = controllerLayout ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Window Test Pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
  }
  // The game opens it when SDL reports it; the joystick is then the one it reads.
  SDL_Joystick* Opened() const {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    return id < 0 ? nullptr : SDL_JoystickFromInstanceID(id);
  }
  void Hold(int button, bool held) const { SDL_JoystickSetVirtualButton(Opened(), button, held ? 1 : 0); }
  void Axis(int axis, Sint16 value) const { SDL_JoystickSetVirtualAxis(Opened(), axis, value); }
  void Unplug() const { SDL_JoystickDetachVirtual(index); }
  int index;
};

class WindowTest : public testing::Test {
 protected:
  // What the test does between turns: once `until` holds after a turn, `then` runs.
  struct Step {
    const char* what;
    std::function<bool()> until;
    std::function<void()> then = [] {};
  };

  void SetUp() override {
    if (!DisplayMayExist()) GTEST_SKIP() << "no display: tests/window/with_display.sh gives one where Xvfb is installed";
    if (!engine::Resources(GameAssets()).LoadText("Level1")) GTEST_SKIP() << "no Level1 in " << GameAssets();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = test::MakeScratchFolder("window_test");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }

  // Opens the window on the settings in `folder` (also the player's data folder) and plays
  // `scene` (Level1 for the game) until the steps are done, or at most 20 seconds.
  void Play(const char* scene, std::vector<Step> steps, AppConfig config = {}) {
    engine::FileSettingsStore settings(folder);
    settings.SetInt("CurrentLevel", 1);
    config.playerFolder = folder;
    config.frameLimit = 20 * 60;
    std::size_t next = 0;
    config.afterTurn = [&](const TurnCost&) {
      while (next < steps.size() && steps[next].until()) steps[next++].then();
      if (next == steps.size()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    const engine::Resources resources(GameAssets());
    std::string error;
    const auto app = SdlApp::Open(config, resources, error);
    ASSERT_NE(app, nullptr) << error;
    engine::World world({&settings, &resources, 1});
    _world = &world;
    scenes::Install(world);
    world.LoadScene(scene);
    app->Run(world, nullptr);
    _world = nullptr;
    EXPECT_EQ(next, steps.size()) << "still waiting for: " << steps[std::min(next, steps.size() - 1)].what;
  }

  // Holds once `condition` has held for ten frames: the game hears of what the X server did to
  // the window some turns after SDL does, and a player's next key comes later still.
  std::function<bool()> Settled(std::function<bool()> condition) {
    auto since = std::make_shared<std::optional<std::uint64_t>>();
    return [this, condition, since] {
      if (!condition()) since->reset();
      else if (!*since) *since = Frame();
      return *since && Frame() >= **since + 10;
    };
  }

  engine::World& World() { return *_world; }
  std::uint64_t Frame() { return World().GetTime().FrameCount(); }
  std::string_view Panel() {
    const UIManager* hud = GameManager::Entry(World(), &GameManager::_uiManager);
    return hud ? hud->ShowingPanel() : "";
  }
  float PlayerX() { return World().FindWithTag("Player")->GetTransform().Position().x; }

  fs::path folder;

 private:
  engine::World* _world = nullptr;
};

TEST_F(WindowTest, TheWindowKeepsItsSizeAndFullScreenForTheNextStart) {
  // The last size SDL queued for the game to read, when the X server had answered a resize:
  // the game reads it within the turn that SDL queues it in.
  static std::pair<int, int> told;
  told = {0, 0};
  const SDL_EventFilter watch = [](void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      told = {e->window.data1, e->window.data2};
    }
    return 1;
  };
  const auto resize = [](int width, int height) {
    return std::vector<Step>{
        {"the window resized", [] { return true; }, [=] { SDL_SetWindowSize(GameWindow(), width, height); }},
        {"the game told of the new size", [=] { return told == std::pair(width, height); }}};
  };
  const Step f11{"F11", [] { return true; }, [] {
                   PushKey(SDL_SCANCODE_F11, true);
                   PushKey(SDL_SCANCODE_F11, false);
                 }};
  std::vector<Step> steps{{"the window", [] { return true; }, [=] { SDL_AddEventWatch(watch, nullptr); }}};
  for (const std::vector<Step>& part : {
           resize(900, 500),
           {f11,
            {"full screen", Settled([] { return FullScreen() && WindowSizeIs(1280, 720); })},
            f11,
            {"a window again, as large as before", Settled([] { return !FullScreen() && WindowSizeIs(900, 500); })}},
           resize(1000, 560),
           {f11, {"full screen again", Settled(FullScreen), [=] { SDL_DelEventWatch(watch, nullptr); }}},
       }) {
    steps.insert(steps.end(), part.begin(), part.end());
  }
  Play(scenes::kHomeScene, std::move(steps));
  {
    engine::FileSettingsStore stored(folder);
    EXPECT_EQ(stored.GetInt(engine::window_settings::kFullscreen), 1);
    EXPECT_EQ(stored.GetInt(engine::window_settings::kWidth), 1000);
    EXPECT_EQ(stored.GetInt(engine::window_settings::kHeight), 560);
  }

  // The game started again on that folder opens as it was left: full screen, then (stored as a
  // window) at the size the window had.
  const auto shot = [this] {
    const fs::path file = folder / "shot.png";
    const std::string command = "'" + std::string(GAME_EXECUTABLE) + "' --settings '" + folder.string() +
                                "' --screenshot-after 3 --out '" + file.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return std::pair{0, 0};
    const std::pair size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
  };
  EXPECT_EQ(shot(), std::pair(1280, 720));
  engine::FileSettingsStore(folder).SetInt(engine::window_settings::kFullscreen, 0);
  EXPECT_EQ(shot(), std::pair(1000, 560));
}

TEST_F(WindowTest, TheCursorHidesWhileKeysOrAControllerPlayAndComesBackWithTheMouse) {
  std::unique_ptr<VirtualPad> pad;
  const auto moveMouse = [](int x) { SDL_WarpMouseInWindow(GameWindow(), x, 300); };
  const auto hidden = [] { return !CursorShown(); };
  Play(scenes::kGameScene,
       {
           {"the level", [this] { return Frame() >= 5; }, [] {
              PushKey(SDL_SCANCODE_SPACE, true);
              PushKey(SDL_SCANCODE_SPACE, false);
            }},
           {"hidden by a key", Settled(hidden), [] {
              PushKey(SDL_SCANCODE_F11, true);
              PushKey(SDL_SCANCODE_F11, false);
            }},
           // The window moves under the pointer, which stays where it was on the screen.
           {"still hidden in full screen", Settled([] { return FullScreen() && !CursorShown(); }),
            [&] { moveMouse(200); }},
           {"shown by the mouse", Settled(CursorShown), [&] { pad = std::make_unique<VirtualPad>(true); }},
           {"the controller opened", [&] { return pad->Opened() != nullptr; },
            [&] { pad->Hold(SDL_CONTROLLER_BUTTON_A, true); }},
           {"hidden by a controller button", Settled(hidden),
            [&] {
              pad->Hold(SDL_CONTROLLER_BUTTON_A, false);
              moveMouse(300);
            }},
           {"shown again by the mouse", Settled(CursorShown), [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000); }},
           {"hidden by the stick", Settled(hidden)},
       });
}

TEST_F(WindowTest, AControllerPluggedInWhilePlayingIsUsedAtOnceAndUnpluggingItPausesTheLevel) {
  std::unique_ptr<VirtualPad> pad;
  float startX = 0.0f;
  double unpluggedAt = -1.0, pausedAt = -2.0;
  Play(scenes::kGameScene,
       {
           {"the level", [this] { return Frame() >= 5; }, [&] { pad = std::make_unique<VirtualPad>(true); }},
           {"the controller opened", [&] { return pad->Opened() != nullptr; },
            [&] {
              startX = PlayerX();
              // The shoulders run and fire beside X and B, as they always have.
              for (const int button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
                                       SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}) {
                pad->Hold(button, true);
              }
            }},
           {"walking right with jump, run and fire held",
            [&] {
              const engine::Input& input = World().GetInput();
              return PlayerX() > startX + 0.5f && input.GetButton("Jump") && input.GetButton("Run") &&
                     input.GetButton("Fire");
            },
            [&] {
              unpluggedAt = World().GetTime().Now();
              pad->Unplug();
            }},
           {"the pause panel", [this] { return Panel() == "pause"; },
            [&] { pausedAt = World().GetTime().Now(); }},
       });
  EXPECT_EQ(pausedAt, unpluggedAt) << "the level went on after the controller went away";
}

TEST_F(WindowTest, AMappingInThePlayersFolderMakesAControllerOfAJoystickSdlDoesNotKnow) {
  // The joystick's GUID, as SDL makes it of the name and kind; a mapping file's lines leave out
  // the name's checksum in it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  char guid[33] = "";
  {
    const VirtualPad probe(false);
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe.index), guid, sizeof guid);
    EXPECT_FALSE(SDL_IsGameController(probe.index)) << "SDL maps this joystick itself";
    probe.Unplug();
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  std::string line = guid;
  line.replace(4, 4, "0000");
  std::ofstream(folder / "gamecontrollerdb.txt") << "# the player's own pad\n"
                                                 << line << ",Window Test Pad,a:b5,dpright:b7,platform:Linux,\n";
  std::unique_ptr<VirtualPad> pad;
  Play(scenes::kGameScene,
       {
           {"the level", [this] { return Frame() >= 5; }, [&] { pad = std::make_unique<VirtualPad>(false); }},
           {"opened as a controller", [&] { return pad->Opened() != nullptr; },
            [&] {
              pad->Hold(5, true);
              pad->Hold(7, true);
            }},
           {"jump and right held",
            [this] { return World().GetInput().GetButton("Jump") && World().GetInput().GetAxis("Horizontal") == 1.0f; }},
       });
}

TEST_F(WindowTest, BackInTheWindowALevelWaitsOnItsPausePanelAndNoFramePlayedMeanwhile) {
  double leftAt = -1.0, pausedAt = -2.0;
  Play(scenes::kGameScene,
       {
           {"the level", [this] { return Frame() >= 5; }, [] { PushKey(SDL_SCANCODE_RIGHT, true); }},
           {"running right", [this] { return Frame() >= 40; },
            [&] {
              leftAt = World().GetTime().Now();
              const Uint32 window = SDL_GetWindowID(GameWindow());
              PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
              SDL_AddTimer(
                  300,
                  [](Uint32, void* id) -> Uint32 {
                    PushWindowEvent(static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(id)),
                                    SDL_WINDOWEVENT_FOCUS_GAINED);
                    return 0;
                  },
                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)));
            }},
           {"the pause panel", [this] { return Panel() == "pause"; },
            [&] { pausedAt = World().GetTime().Now(); }},
       });
  EXPECT_EQ(pausedAt, leftAt) << "the level went on after the player came back";
}

}  // namespace
}  // namespace platform
