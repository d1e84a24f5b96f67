#include "game/ads/AdVideoOverlay.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.hpp"
#include "engine/SpriteAtlas.hpp"
#include "engine/Ui.hpp"
#include "engine/UiFocus.hpp"
#include "engine/World.hpp"
#include "game/core/UiBuilders.hpp"

namespace ads {
namespace {

// Above the HUD and its panels, which all stay well below.
constexpr int kOrder = 1000;
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr engine::UiRect kScreen{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
// The runner's feet on the near hills of the desert picture.
constexpr float kRunnerSize = 128.0f;
constexpr float kRunnerTop = 520.0f;
constexpr double kRunFramesPerSecond = 10.0;
constexpr engine::UiRect kProgressRect{0.0f, 708.0f, kCanvasWidth, 12.0f};
// Both a fingertip big on a small phone: 88 units are 44 CSS pixels on a 640 x 360 screen.
constexpr engine::UiRect kCloseRect{1168.0f, 24.0f, 88.0f, 88.0f};
constexpr engine::UiRect kLearnMoreRect{944.0f, 584.0f, 296.0f, 88.0f};
// The full-screen pictures of the desert background.
engine::Sprite Backdrop(const char* sheet) { return engine::Sprite{sheet, 0, 0, 640, 360}; }

}  // namespace

AdVideoOverlay& AdVideoOverlay::Create(engine::GameObject& parent) {
  engine::World& world = parent.GetWorld();
  engine::GameObject& object = world.CreateObject("AdVideoOverlay", &parent);
  object.SetActive(false);
  auto& overlay = object.AddComponent<AdVideoOverlay>();

  auto& backdrop = object.AddComponent<engine::Panel>();
  backdrop.rect = kScreen;
  backdrop.color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
  backdrop.order = kOrder;
  ui::AddImage(world, object, "Far", kScreen, Backdrop("Backgrounds/bg0_layer0.png"), kOrder + 1);
  ui::AddImage(world, object, "Near", kScreen, Backdrop("Backgrounds/bg0_layer1.png"), kOrder + 2);

  const auto atlas = engine::SpriteAtlas::Load(world.GetResources());
  if (atlas) {
    for (const char* name : {"player_small_run_0", "player_small_run_1", "player_small_run_2"}) {
      if (const engine::Sprite* frame = atlas->FindFrame(name)) overlay._runFrames.push_back(*frame);
    }
  }
  // Without the art the film is the landscape alone.
  if (!overlay._runFrames.empty()) {
    overlay._runner = &object.AddComponent<engine::Image>();
    overlay._runner->order = kOrder + 3;
  }

  overlay._caption = &ui::AddLabel(world, object, "Caption", {24.0f, 24.0f, 640.0f, 48.0f}, "", 32.0f, kOrder + 4,
                                   engine::Label::Align::Left);

  auto& track = object.AddComponent<engine::Panel>();
  track.rect = kProgressRect;
  track.color = engine::Color{0.1f, 0.1f, 0.1f, 0.8f};
  track.order = kOrder + 4;
  overlay._progress = &object.AddComponent<engine::Panel>();
  overlay._progress->rect = kProgressRect;
  overlay._progress->color = engine::Color{1.0f, 0.8f, 0.15f, 1.0f};
  overlay._progress->order = kOrder + 5;

  engine::Button& learnMore =
      ui::AddTextButton(world, object, "LearnMore", kLearnMoreRect, "Learn more", 32.0f, kOrder + 6);
  learnMore.AddClickHandler([&overlay] {
    if (overlay._listener.clicked) overlay._listener.clicked();
  });
  ui::AddTextButton(world, object, "Close", kCloseRect, "X", 32.0f, kOrder + 8).AddClickHandler([&overlay] {
    overlay.Close();
  });

  // Keys and controllers reach the two buttons too; the game's menus below wait meanwhile.
  ui::AddFocus(object, kOrder).firstSelected = &learnMore;
  return overlay;
}

bool AdVideoOverlay::IsPlaying() const { return Owner().IsActiveSelf(); }

void AdVideoOverlay::Play(double seconds, Listener listener) {
  _seconds = seconds;
  _listener = std::move(listener);
  Owner().SetActive(true);
  // Draws the opening picture at once; a length of zero ends here, so ended and closed then run
  // inside Play.
  Advance(0.0);
}

// Takes the total time since the start, not the step since the last call.
void AdVideoOverlay::Advance(double elapsed) {
  if (!IsPlaying()) return;
  if (elapsed >= _seconds) {
    if (_listener.ended) _listener.ended();
    Finish();
    return;
  }
  const double part = _seconds > 0.0 ? elapsed / _seconds : 1.0;
  // Rounding up keeps the count at 1 or more until the end: 29.2 of 30 seconds shows 1.
  _caption->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(_seconds - elapsed))) + " s";
  _progress->rect.width = static_cast<float>(part) * kProgressRect.width;
  if (_runner) {
    // At 0.75 seconds this is 7 modulo 3, frame 1. The runner exists only when there are frames,
    // so the divisor is not zero.
    const auto frame = static_cast<std::size_t>(elapsed * kRunFramesPerSecond) % _runFrames.size();
    _runner->sprite = _runFrames[frame];
    const float travel = kCanvasWidth + kRunnerSize;
    // The path of 1408 starts fully off the left edge at -128, passes 576 halfway and leaves at
    // 1280.
    _runner->rect = {static_cast<float>(part) * travel - kRunnerSize, kRunnerTop, kRunnerSize, kRunnerSize};
  }
}

void AdVideoOverlay::Close() {
  if (IsPlaying()) Finish();
}

void AdVideoOverlay::Finish() {
  // Hidden before telling, so a listener that plays again finds the overlay free.
  Owner().SetActive(false);
  // The member is emptied before the call, so closed is told once per play and a listener set by a
  // Play from inside it is kept.
  const Listener listener = std::exchange(_listener, {});
  if (listener.closed) listener.closed();
}

}  // namespace ads
