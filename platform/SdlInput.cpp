/*
 * Keeps what each input device holds and merges it into the world's input. Handle routes an SDL
 * event: keys and controllers update the members here, while fingers and the left mouse button go
 * to the UiPointer. Feed then builds a fresh DeviceState for the keyboard, the touch controls and
 * each open controller, and hands them to the InputFeed to be applied. The touch state is read
 * back from the world, so the pointers must be updated before Feed runs.
 */
#include "platform/SdlInput.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/World.hpp"

namespace platform {
namespace {

// The mouse is one more finger, with an id no touch screen hands out.
constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickRest = 0.15f;
// A stick pushed this far down also holds "Down"; pushed this far any way, the menu key that way.
constexpr float kStickPushed = 0.5f;

// SDL reports -32768 to 32767, so the negative end divides to just past -1 and is clamped. Values
// in the rest zone become 0 and others pass unscaled: 4000 gives 0.12 and reads as 0, 16384 gives
// 0.5 and stays.
float StickValue(Sint16 raw) {
  const float value = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  return std::abs(value) < kStickRest ? 0.0f : value;
}

// Both directions held cancel out to 0, the same as neither.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

// Window points are first turned into output pixels, the units the letterbox takes: with 2 pixels
// per point, a click at (100, 50) is looked up at (200, 100).
engine::Vec2 PointerSpace::FromWindow(int x, int y) const {
  return box.OutputToCanvas(engine::Vec2(static_cast<float>(x), static_cast<float>(y)) * outputPerWindowPoint);
}

engine::Vec2 PointerSpace::FromTouch(float x, float y) const {
  return box.OutputToCanvas(engine::Vec2(x, y) * outputSize);
}

SdlInput::SdlInput(const engine::Resources& resources) {
  // Optional: a mapping file of our own for controllers SDL does not know yet.
  const std::filesystem::path file = resources.Root() / "gamecontrollerdb.txt";
  // The error_code overload makes a path that cannot be examined count as no file instead of
  // throwing. SDL returns the number of mappings added, or -1 on failure, so a file that adds none
  // gives no warning.
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec) && SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0) {
    engine::LogWarning("input: cannot read " + file.string() + ": " + SDL_GetError());
  }
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : _controllers) SDL_GameControllerClose(c.handle);
}

void SdlInput::Handle(const SDL_Event& event, const PointerSpace& space, engine::World& world) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleController(event);
      break;
    case SDL_FINGERDOWN:
      _pointers.Down(world, event.tfinger.fingerId, space.FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      _pointers.Move(world, event.tfinger.fingerId, space.FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      _pointers.Up(world, event.tfinger.fingerId, space.FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    // Mouse events that SDL makes up from touches are already handled as fingers.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        _pointers.Down(world, kMousePointer, space.FromWindow(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, as a finger does not hover either.
      if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
        _pointers.Move(world, kMousePointer, space.FromWindow(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        _pointers.Up(world, kMousePointer, space.FromWindow(event.button.x, event.button.y));
      }
      break;
    default:
      return;
  }
  Feed(world);
}

// Clears the state at its sources and then feeds it, so that the releases take the usual path to
// the game. The pointers let go before Feed because TouchState reads the controls they hold.
void SdlInput::ReleaseAll(engine::World& world) {
  std::fill(std::begin(_keys), std::end(_keys), false);
  // The handle and the map entry stay: the controller is still open, and its later events must
  // find it.
  for (auto& [id, c] : _controllers) c = Controller{c.handle, 0.0f, 0.0f, {}};
  _pointers.ReleaseAll(world);
  Feed(world);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  const int code = key.keysym.scancode;
  // Repeats change nothing about what is held, and the range check keeps the index inside _keys.
  if (key.repeat || code < 0 || code >= SDL_NUM_SCANCODES) return;
  _keys[code] = key.state == SDL_PRESSED;
}

void SdlInput::HandleController(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Here `which` is a device index, good only for opening; in the other controller events it is
    // the instance id, which is what the map is keyed by.
    SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
    if (!handle) {
      engine::LogWarning(std::string("input: cannot open a game controller: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (_controllers.contains(id)) {
      // SDL counts the opens of one device, so this close only takes back the extra one and the
      // stored handle stays valid.
      SDL_GameControllerClose(handle);  // already open: SDL reports controllers found at start-up too
      return;
    }
    _controllers[id] = Controller{handle, 0.0f, 0.0f, {}};
    engine::LogInfo(std::string("input: game controller connected: ") + SDL_GameControllerName(handle));
    return;
  }
  auto it = _controllers.find(event.type == SDL_CONTROLLERDEVICEREMOVED ? event.cdevice.which
                              : event.type == SDL_CONTROLLERAXISMOTION  ? event.caxis.which
                                                                        : event.cbutton.which);
  if (it == _controllers.end()) return;
  Controller& c = it->second;
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameControllerClose(c.handle);
    // Feed sets states only for controllers still in the map, so without this the last state of an
    // unplugged one would never be replaced. The erase comes last because it ends the life of `c`
    // and `it`.
    _feed.Remove(InputFeed::kFirstController + it->first);
    _controllers.erase(it);
  } else if (event.type == SDL_CONTROLLERAXISMOTION) {
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) c.stickX = StickValue(event.caxis.value);
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) c.stickY = StickValue(event.caxis.value);
  } else {
    c.buttons[event.cbutton.button] = event.cbutton.state == SDL_PRESSED;
  }
}

// One key can fill several fields: S alone sets vertical to -1 and also holds down and menuDown,
// and Escape is both pause and cancel.
DeviceState SdlInput::KeyboardState() const {
  const auto held = [this](SDL_Scancode a, SDL_Scancode b) { return _keys[a] || _keys[b]; };
  DeviceState s;
  s.horizontal = Axis(held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A), held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D));
  s.vertical = Axis(held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S), held(SDL_SCANCODE_UP, SDL_SCANCODE_W));
  s.jump = _keys[SDL_SCANCODE_SPACE];
  s.run = held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
  s.fire = held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL);
  s.down = held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
  s.pause = _keys[SDL_SCANCODE_ESCAPE];
  s.menuUp = held(SDL_SCANCODE_UP, SDL_SCANCODE_W);
  s.menuDown = held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
  s.menuLeft = held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
  s.menuRight = held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
  s.submit = held(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER);
  s.cancel = _keys[SDL_SCANCODE_ESCAPE];
  return s;
}

DeviceState SdlInput::ControllerState(const Controller& c) {
  const auto held = [&c](int button) {
    auto it = c.buttons.find(button);
    return it != c.buttons.end() && it->second;
  };
  DeviceState s;
  s.horizontal = Axis(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  // The stick counts only where the d-pad gives 0, which includes both opposite buttons held.
  if (s.horizontal == 0.0f) s.horizontal = c.stickX;
  s.vertical = Axis(held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), held(SDL_CONTROLLER_BUTTON_DPAD_UP));
  // Vertical is positive upwards, hence the sign. A stickY of 0.3 gives vertical -0.3 only; 0.8
  // gives -0.8 and also passes kStickPushed, so down and menuDown are held.
  if (s.vertical == 0.0f) s.vertical = -c.stickY;
  s.jump = held(SDL_CONTROLLER_BUTTON_A);
  s.run = held(SDL_CONTROLLER_BUTTON_X) || held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  s.fire = held(SDL_CONTROLLER_BUTTON_B) || held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  s.down = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || c.stickY > kStickPushed;
  s.pause = held(SDL_CONTROLLER_BUTTON_START);
  // A stick moves the focus only when pushed well off centre, like the "Down" it holds.
  s.menuUp = held(SDL_CONTROLLER_BUTTON_DPAD_UP) || c.stickY < -kStickPushed;
  s.menuDown = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || c.stickY > kStickPushed;
  s.menuLeft = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || c.stickX < -kStickPushed;
  s.menuRight = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || c.stickX > kStickPushed;
  s.submit = held(SDL_CONTROLLER_BUTTON_A);
  s.cancel = held(SDL_CONTROLLER_BUTTON_B);
  return s;
}

// Reads the controls by name from the world; the menu fields keep their defaults. The two axes
// pass on as they are, while a button is held at any value but 0.
DeviceState SdlInput::TouchState(const engine::World& world) {
  const auto held = [&world](std::string_view button) { return engine::TouchControl::Value(world, button) != 0.0f; };
  DeviceState s;
  s.horizontal = engine::TouchControl::Value(world, "Horizontal");
  s.vertical = engine::TouchControl::Value(world, "Vertical");
  s.jump = held("Jump");
  s.run = held("Run");
  s.fire = held("Fire");
  s.down = held("Down");
  s.pause = held("Pause");
  return s;
}

void SdlInput::Feed(engine::World& world) {
  _feed.Set(InputFeed::kKeyboard, KeyboardState());
  _feed.Set(InputFeed::kTouch, TouchState(world));
  for (const auto& [id, c] : _controllers) _feed.Set(InputFeed::kFirstController + id, ControllerState(c));
  // While the devices do not drive the game, their states are still kept up to date, but not
  // applied to the world's input.
  if (_drivesGame) _feed.Apply(world.GetInput());
}

}  // namespace platform
