#include "platform/SdlApp.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <variant>

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/WindowSettings.hpp"
#include "engine/World.hpp"
#include "platform/AudioMixer.hpp"
#include "platform/BitmapFont.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/BrowserPage.hpp"
#endif
#include "platform/DrawList.hpp"
#include "platform/FrameComposer.hpp"
#include "platform/FramePacer.hpp"
#include "platform/SdlAudio.hpp"
#include "platform/SdlInput.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/UiDrawer.hpp"

namespace platform {
namespace {

// A browser page's size and full screen are the page's own (a tap takes the whole screen; the
// browser's keys and gestures leave it): there the game neither changes them nor stores them.
#ifdef __EMSCRIPTEN__
constexpr bool kWindowIsOurs = false;
#else
constexpr bool kWindowIsOurs = true;
#endif
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 180;
// While in the background, look for events this often (milliseconds).
constexpr Uint32 kSuspendedPoll = 100;

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A press and release at once: the next frame sees the button go down.
void Press(engine::World& world, std::string_view button) {
  world.GetInput().SetButton(button, true);
  world.GetInput().SetButton(button, false);
}

std::filesystem::path ScreenshotName(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "screenshot";
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return folder / ("screenshot-" + std::string(stamp) + ".png");
}

}  // namespace

bool DisplayMayExist() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER");
#endif
}

std::filesystem::path PreferencesFolder(std::string& error) {
  char* path = SDL_GetPrefPath("", "platformer");
  if (!path) {
    error = SDL_GetError();
    return {};
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

struct SdlApp::Parts {
  Parts(const AppConfig& c, SDL_Window* w, SDL_Renderer* r, const engine::Resources& resources)
      : config(c),
        window(w),
        sdlRenderer(r),
        renderer(r, resources),
        audio(resources),
        mixer(audio),
        input(resources, c.playerFolder),
        windowedWidth(std::max(c.width, kMinWindowWidth)),
        windowedHeight(std::max(c.height, kMinWindowHeight)) {
    auto loaded = BitmapFont::Load(resources);
    if (!loaded) {
      engine::LogWarning("render: " + loaded.Error().ToString() + "; labels are not drawn");
    } else {
      font = std::move(loaded).Value();
    }
  }
  ~Parts() {
    mixer.StopAll();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
  }

  bool Capturing() const { return config.screenshotAfter > 0; }
  double FrameSeconds(const engine::World& world) const {
    if (config.frameSeconds > 0.0) return config.frameSeconds;
    return 1.0 / std::clamp(world.GetTime().TargetFrameRate(), 1, 1000);
  }
  PointerSpace Pointers() const;
  bool ShowsTouchControls() const { return input.ShowsTouchControls(SDL_GetTicks() / 1000.0); }
  /// Browser only: what the page says (insets, a cover, the back), into the fields below.
  void ReadPage();
  void HandleEvents(engine::World& world);
  void HandleWindowKey(const SDL_KeyboardEvent& key, engine::World& world);
  /// Brings the window to the stored full-screen setting, which the options screen changes.
  void ApplyFullscreen(engine::World& world);
  /// Stores the window's size while it is a plain window, for the next start.
  void StoreWindowSize(engine::World& world) const;
  void ShowCursor(bool shown);
  /// Whether the pointer is elsewhere on the screen than where it was hidden: a motion event
  /// with it still there comes of the window moving under it (full screen, a resize).
  bool PointerMovedSinceHidden() const;
  void SetSuspended(engine::World& world);
  void Render(engine::World& world);
  /// One turn of the loop: events, the frames now due, drawing. False once the run is over,
  /// with its exit status in `status`.
  bool Turn();
  /// Desktop only: sleeps until the next turn is due.
  void WaitForNextTurn() const;
  double Seconds(Uint64 ticks) const { return static_cast<double>(ticks) / ticksPerSecond; }

  AppConfig config;
  SDL_Window* window;
  SDL_Renderer* sdlRenderer;
  SdlRenderer renderer;
  SdlAudio audio;
  AudioMixer mixer;
  SdlInput input;
  std::optional<BitmapFont> font;
  DrawList list;
  FramePacer pacer;
  engine::World* world = nullptr;
  engine::InputScript* script = nullptr;
  engine::InputRecorder* recorder = nullptr;
  std::string notice;  // from beforeTurn
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();  // start of the last turn that stepped the game
  Uint64 turnStart = last;
  std::uint64_t frame = 0;
  int status = 0;
  bool quit = false;
  bool screenshotRequested = false;
  // Why the game is not stepped right now; any one of them suspends it.
  bool unfocused = false;
  bool minimized = false;
  bool background = false;
  bool hidden = false;
  bool covered = false;  // the page covers the game
  bool suspended = false;
  bool cursorShown = true;
  int hiddenAtX = 0;  // the pointer on the screen when it was hidden
  int hiddenAtY = 0;
  // The size of the window the last time it was neither full screen nor maximised (at first
  // the size it was opened at, or will have when it leaves full screen).
  int windowedWidth;
  int windowedHeight;
  SafeInsets insets;  // output pixels
  bool backUsed = false;
};

PointerSpace SdlApp::Parts::Pointers() const {
  int outW = 1, outH = 1, winW = 1, winH = 1;
  SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
  SDL_GetWindowSize(window, &winW, &winH);
  PointerSpace space;
  space.box = Letterbox::Fit(outW, outH);
  space.outputSize = {static_cast<float>(outW), static_cast<float>(outH)};
  space.outputPerWindowPoint = space.outputSize / engine::Vec2(std::max(winW, 1), std::max(winH, 1));
  space.insets = insets;
  return space;
}

void SdlApp::Parts::HandleWindowKey(const SDL_KeyboardEvent& key, engine::World& world) {
  if (key.state != SDL_PRESSED || key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  if (kWindowIsOurs && (code == SDLK_F11 || (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)))) {
    // Through the setting, as the options screen does, so the next start remembers it.
    engine::SettingsStore& settings = world.GetSettings();
    settings.SetInt(engine::window_settings::kFullscreen, settings.GetInt(engine::window_settings::kFullscreen) ? 0 : 1);
    ApplyFullscreen(world);
  } else if (code == SDLK_F12) {
    screenshotRequested = true;
  }
}

void SdlApp::Parts::ApplyFullscreen(engine::World& world) {
  if (!kWindowIsOurs) return;
  const bool wanted = world.GetSettings().GetInt(engine::window_settings::kFullscreen) != 0;
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (wanted == full) return;
  SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back to the size it had as a window: not every window manager gives it back, and without one
  // SDL would go on drawing for the full screen's size on the smaller window. A maximised one
  // stays as the window manager has it.
  if (!wanted && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
  }
}

void SdlApp::Parts::StoreWindowSize(engine::World& world) const {
  if (!kWindowIsOurs) return;
  engine::SettingsStore& settings = world.GetSettings();
  settings.SetInt(engine::window_settings::kWidth, windowedWidth);
  settings.SetInt(engine::window_settings::kHeight, windowedHeight);
}

void SdlApp::Parts::ShowCursor(bool shown) {
  if (shown == cursorShown) return;
  cursorShown = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  if (!shown) SDL_GetGlobalMouseState(&hiddenAtX, &hiddenAtY);
}

bool SdlApp::Parts::PointerMovedSinceHidden() const {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return x != hiddenAtX || y != hiddenAtY;
}

void SdlApp::Parts::ReadPage() {
#ifdef __EMSCRIPTEN__
  // The page's insets are CSS pixels, which are SDL's window points there.
  const PageState page = ReadPageState();
  int outW = 1, outH = 1, winW = 1, winH = 1;
  SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
  SDL_GetWindowSize(window, &winW, &winH);
  const float x = static_cast<float>(outW) / static_cast<float>(std::max(winW, 1));
  const float y = static_cast<float>(outH) / static_cast<float>(std::max(winH, 1));
  insets = {page.insets.left * x, page.insets.top * y, page.insets.right * x, page.insets.bottom * y};
  covered = page.covered;
  backUsed = backUsed || page.back;
#endif
}

void SdlApp::Parts::HandleEvents(engine::World& world) {
  ReadPage();
  const PointerSpace space = Pointers();
  // A script's taps are written for the canvas: a scripted run keeps the UI laid out on it, so
  // it repeats as it does headless whatever the window's shape.
  if (input.DrivesGame() && !recorder) world.SetScreen(space.Screen());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) unfocused = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused = false;
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) minimized = false;
        // A browser tab in the background, or a window unmapped.
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN) hidden = true;
        if (event.window.event == SDL_WINDOWEVENT_SHOWN) hidden = false;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            !(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
          SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        }
        break;
      case SDL_KEYDOWN:
        HandleWindowKey(event.key, world);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && PointerMovedSinceHidden()) ShowCursor(true);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID) ShowCursor(true);
        break;
      default:
        break;
    }
    // Playing with keys or a controller: the pointer would only be in the way.
    if (SdlInput::IsKeyOrControllerUse(event)) ShowCursor(false);
    input.Handle(event, space, world);
  }
  SetSuspended(world);
  if (backUsed && !suspended) {
    backUsed = false;
    if (input.DrivesGame()) Press(world, engine::AppButtons::kBack);
  }
}

void SdlApp::Parts::SetSuspended(engine::World& world) {
  // A capture renders the frames it was asked for whatever the window manager does.
  const bool now = !Capturing() && (unfocused || minimized || background || hidden || covered);
  if (now == suspended) return;
  suspended = now;
  if (suspended) {
    input.ReleaseAll(world);
    // The player was away: a level waits on its pause panel for them to come back.
    if (input.DrivesGame() && !recorder) world.GetInput().Interrupt();
    StoreWindowSize(world);
    // A phone may end a backgrounded app without a word: nothing may wait for the next frame.
    world.GetSettings().Flush();
  } else {
    // The time away is not owed to the game.
    pacer.Reset();
    last = SDL_GetPerformanceCounter();
  }
  mixer.SetPaused(suspended);
}

void SdlApp::Parts::Render(engine::World& world) {
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
  list.Clear(Letterbox::Fit(width, height));
  ComposeFrame(world, font ? &*font : nullptr, list, ShowsTouchControls());
  DrawNotice(font ? &*font : nullptr, notice, list);
  renderer.Draw(list);
}

std::unique_ptr<SdlApp> SdlApp::Open(const AppConfig& config, const engine::Resources& resources, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A capture is a test run: no sound card needed, nothing heard.
  if (config.screenshotAfter > 0) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Only X: go straight to it (an environment variable still wins over this).
  if (HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL's renderer draws in two dimensions: a depth buffer would only be cleared every frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // When no display answers, SDL falls back to drawing off screen, where nobody sees the game.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !HasEnv("SDL_VIDEODRIVER")) {
    error = "the display cannot be opened";
    SDL_Quit();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
  // The page draws with WebGL: a window made for it from the start is not made again (with a
  // new canvas size, twice) when the renderer comes.
  flags |= SDL_WINDOW_OPENGL;
#endif
  SDL_Window* window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(config.width, kMinWindowWidth), std::max(config.height, kMinWindowHeight), flags);
  if (!window) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  const Uint32 vsync = config.screenshotAfter > 0 ? 0 : SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
#ifdef __EMSCRIPTEN__
  // A page without WebGL gets SDL's software pixels one for one, at the window's size in CSS
  // pixels: a high-DPI canvas would show them in its top left corner. Without high DPI the
  // canvas has that size, and the page stretches it over the screen.
  if (!renderer && (flags & SDL_WINDOW_ALLOW_HIGHDPI)) {
    SDL_DestroyWindow(window);
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(config.width, kMinWindowWidth), std::max(config.height, kMinWindowHeight),
                              flags & ~(SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL));
    if (!window) {
      error = SDL_GetError();
      SDL_Quit();
      return nullptr;
    }
    NoteDrawingWithoutWebGl();
  }
#endif
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    engine::LogInfo(std::string("render: ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
  }
  return std::unique_ptr<SdlApp>(new SdlApp(std::make_unique<Parts>(config, window, renderer, resources)));
}

SdlApp::SdlApp(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

SdlApp::~SdlApp() {
  _parts.reset();
  SDL_Quit();
}

bool SdlApp::Parts::Turn() {
  turnStart = SDL_GetPerformanceCounter();
  if (config.beforeTurn) notice = config.beforeTurn(*world);
  // What the devices do now comes before the next frame.
  if (recorder) {
    recorder->SetFrame(frame);
    world->GetInput().SetChangeListener([this](std::string_view name, float value) { recorder->Change(name, value); });
  }
  HandleEvents(*world);
  if (recorder) world->GetInput().SetChangeListener({});
  ApplyFullscreen(*world);
  // The player left, or lost the controller they played with: the game hears of it in a frame
  // that takes no time, where a level pauses, so that none of it plays on before they are back.
  if (world->GetInput().Interrupted()) {
    world->Frame(0.0f);
    mixer.Sync(*world);
  }
  if (suspended) return !quit;  // a window closed while in the background
  const double step = FrameSeconds(*world);
  const double elapsed = Seconds(turnStart - last);
  last = turnStart;
  TurnCost cost;
  const int due = Capturing() ? 1 : pacer.Advance(elapsed, step);
  for (int i = 0; i < due && !quit; ++i) {
    if (script && script->Apply(frame, *world)) input.NoteTouch();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    world->Frame(static_cast<float>(step));
    cost.frameSeconds += Seconds(SDL_GetPerformanceCounter() - frameStart);
    ++cost.frames;
    ++frame;
    mixer.Sync(*world);
    quit = world->QuitRequested() || (config.frameLimit && frame >= *config.frameLimit);
  }
  Render(*world);
  if (Capturing() && frame >= config.screenshotAfter) {
    status = renderer.SaveScreenshot(config.screenshotFile) ? 0 : 1;
    return false;
  }
  if (screenshotRequested) {
    screenshotRequested = false;
    const auto file = ScreenshotName(config.screenshotFolder);
    if (renderer.SaveScreenshot(file)) engine::LogInfo("screenshot: " + file.string());
  }
  SDL_RenderPresent(sdlRenderer);
  cost.turnSeconds = Seconds(SDL_GetPerformanceCounter() - turnStart);
  if (config.afterTurn) config.afterTurn(cost);
  return !quit;
}

void SdlApp::Parts::WaitForNextTurn() const {
  if (suspended) {
    SDL_WaitEventTimeout(nullptr, kSuspendedPoll);
    return;
  }
  if (Capturing()) return;
  // Without vsync (or with a display faster than the game), wait out the rest of the frame.
  const double step = FrameSeconds(*world);
  const double spent = Seconds(SDL_GetPerformanceCounter() - turnStart);
  if (spent + 0.001 < step) SDL_Delay(static_cast<Uint32>((step - spent) * 1000.0));
}

bool SdlApp::ShowsTouchControls() const { return _parts->ShowsTouchControls(); }

int SdlApp::Run(engine::World& world, engine::InputScript* script, engine::InputRecorder* recorder) {
  Parts& p = *_parts;
  p.input.SetDrivesGame(script == nullptr);
  p.recorder = recorder;
  p.input.SetInterruptsPlay(recorder == nullptr);
  if (recorder) p.input.SetClickListener([recorder](engine::Vec2 canvas) { recorder->Tap(canvas); });
  p.world = &world;
  p.script = script;
  p.last = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser calls one turn per animation frame: a loop that blocked here would freeze the
  // page. The call does not return; the caller's locals stay alive for the turns to come.
  emscripten_set_main_loop_arg(
      [](void* parts) {
        if (!static_cast<Parts*>(parts)->Turn()) emscripten_cancel_main_loop();
      },
      &p, 0, true);
  return p.status;
#else
  while (p.Turn()) p.WaitForNextTurn();
  p.StoreWindowSize(world);
  return p.status;
#endif
}

}  // namespace platform
