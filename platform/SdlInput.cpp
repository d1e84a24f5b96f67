/*
 * Turns SDL's device events into the game's virtual input. Handle updates what is held (_keys,
 * _controllers, _pointers), then Feed works out one state per device from the current bindings and
 * sets it in _feed, which is applied to the world's input only while _drivesGame is true. New key
 * and controller presses are also reported at once through NotePress, apart from that merged
 * state. NoteDevice sees each event first and keeps _visibility up to date, whoever drives the
 * game.
 */
#include "platform/SdlInput.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/Input.hpp"
#include "engine/KeyCodes.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"

namespace platform {
namespace {

// The mouse is one more finger, with an id no touch screen hands out.
constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickRest = 0.15f;
// A stick pushed this far down also holds "Down"; pushed this far any way, the menu key that way.
constexpr float kStickPushed = 0.5f;

// Scales SDL's -32768..32767 to -1..1; the clamp is for -32768, which would come out just below
// -1. A raw 4000 is 0.122 and reads as 0, while 5000 is 0.153 and passes unchanged, so values jump
// from 0 to about 0.15 rather than growing from zero. Triggers go through here as well.
float StickValue(Sint16 raw) {
  const float value = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  return std::abs(value) < kStickRest ? 0.0f : value;
}

}  // namespace

// Window points become output pixels before the letterbox maps them: at 2 pixels per point, (100,
// 50) is looked up as (200, 100).
engine::Vec2 PointerSpace::FromWindow(int x, int y) const {
  return box.OutputToCanvas(engine::Vec2(static_cast<float>(x), static_cast<float>(y)) * outputPerWindowPoint);
}

engine::Vec2 PointerSpace::FromTouch(float x, float y) const {
  return box.OutputToCanvas(engine::Vec2(x, y) * outputSize);
}

SdlInput::SdlInput(const engine::Resources& resources, const std::filesystem::path& playerFolder) {
  // Optional: mapping files for controllers SDL does not know yet, ours and then the player's.
  for (const std::filesystem::path& folder : {resources.Root(), playerFolder}) {
    // Joined to an empty folder, the file name would be a relative path and be looked for in the
    // working directory.
    if (folder.empty()) continue;
    const std::filesystem::path file = folder / "gamecontrollerdb.txt";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0) {
      engine::LogWarning("input: cannot read " + file.string() + ": " + SDL_GetError());
    }
  }
}

// SDL's unknown scancode is 0 and fails the first test, so it ends up as kNone too, which
// HandleKey drops.
int SdlInput::KeyCode(SDL_Scancode code) {
  return code > 0 && code <= engine::keys::kLastKey ? static_cast<int>(code) : engine::keys::kNone;
}

// The triggers have no case because SDL reports them as axes; HandleController turns them into
// buttons itself. Buttons not listed become kNoPadButton, which its hold helper ignores.
int SdlInput::PadButtonOf(int sdlButton) {
  using engine::PadButton;
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return static_cast<int>(PadButton::Guide);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(PadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(PadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(PadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(PadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(PadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(PadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(PadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(PadButton::DpadRight);
    default:
      return engine::kNoPadButton;
  }
}

SdlInput::~SdlInput() {
  // Each entry owns one open handle. Unplugging closes the handle and erases the entry, so none is
  // closed twice.
  for (auto& [id, c] : _controllers) SDL_GameControllerClose(c.handle);
}

void SdlInput::Handle(const SDL_Event& event, const PointerSpace& space, engine::World& world) {
  // Comes before the switch so that a mouse press is tested against the controls before the
  // pointer acts on it.
  NoteDevice(event, space, world);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key, world.GetInput());
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleController(event, world.GetInput());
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
      // Motion counts only with the left button held, so a mouse merely hovering moves no pointer.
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
      // Nothing held has changed, so there is nothing to feed.
      return;
  }
  Feed(world);
}

// What shows or hides the on-screen controls: any finger, the mouse only where it takes a control
// (clicking through menus with it leaves them hidden), every key and controller press.
void SdlInput::NoteDevice(const SDL_Event& event, const PointerSpace& space, const engine::World& world) {
  // SDL stamps events in milliseconds, so 2500 becomes 2.5, the unit and clock ShowsTouchControls
  // is asked with.
  const double seconds = event.common.timestamp / 1000.0;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      _visibility.Touch();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
          engine::TouchControl::At(world, space.FromWindow(event.button.x, event.button.y))) {
        _visibility.Touch();
      }
      break;
    default:
      if (IsKeyOrControllerUse(event)) _visibility.KeyOrController(seconds);
      break;
  }
}

bool SdlInput::IsKeyOrControllerUse(const SDL_Event& event) {
  switch (event.type) {
    // Repeats of a held key count here, though HandleKey ignores them, so holding a key goes on
    // counting as use. Releases and a stick back at rest do not.
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    case SDL_CONTROLLERAXISMOTION:
      return StickValue(event.caxis.value) != 0.0f;
    default:
      return false;
  }
}

void SdlInput::ReleaseAll(engine::World& world) {
  // A key still physically down stays released for the game, since its repeats are ignored; it has
  // to be let go and pressed again. The late release event then erases nothing and does no harm.
  _keys.clear();
  // The handle is carried over, so the controller stays open and its next events still find it.
  for (auto& [id, c] : _controllers) c = Controller{c.handle, 0.0f, 0.0f, {}};
  _pointers.ReleaseAll(world);
  Feed(world);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key, engine::Input& input) {
  const int code = KeyCode(key.keysym.scancode);
  if (key.repeat || code == engine::keys::kNone) return;
  if (key.state != SDL_PRESSED) {
    _keys.erase(code);
  } else if (_keys.insert(code).second && _drivesGame) {
    // Reached only when the key was not already held. The insert comes before the _drivesGame
    // test, so keys are tracked even while a script drives the game.
    input.NotePress({false, code});
  }
}

void SdlInput::HandleController(const SDL_Event& event, engine::Input& input) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device, which is a device index; the later events carry the instance id, so the
    // map is keyed by that.
    SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
    if (!handle) {
      engine::LogWarning(std::string("input: cannot open a game controller: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (_controllers.contains(id)) {
      // Opening a controller twice returns the same handle with one more reference, and this close
      // gives back just that reference.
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
  // Covers controllers that could not be opened, whose events have no entry.
  if (it == _controllers.end()) return;
  Controller& c = it->second;
  const auto hold = [&](int button, bool held) {
    if (button == engine::kNoPadButton) return;
    if (!held) {
      c.buttons.erase(button);
    } else if (c.buttons.insert(button).second && _drivesGame) {
      input.NotePress({true, button});
    }
  };
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameControllerClose(c.handle);
    // Feed sets states only for controllers still in the map, so this one's must be taken out
    // here. The entry is erased last because both c and it->first refer into it.
    _feed.Remove(InputFeed::kFirstController + it->first);
    _controllers.erase(it);
    // The player may be left without a way to play: a level waits for them.
    if (_drivesGame && _interruptsPlay) input.Interrupt();
  } else if (event.type == SDL_CONTROLLERAXISMOTION) {
    const float value = StickValue(event.caxis.value);
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) c.stickX = value;
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) c.stickY = value;
    // A trigger counts as a button once pulled halfway.
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
      // Each motion event of the trigger calls this again, but the button set lets only the first
      // one past halfway count as a press.
      hold(static_cast<int>(engine::PadButton::LeftTrigger), value > kStickPushed);
    }
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      hold(static_cast<int>(engine::PadButton::RightTrigger), value > kStickPushed);
    }
  } else {
    hold(PadButtonOf(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
  }
}

DeviceState SdlInput::KeyboardState(const engine::InputBindings& bindings) const { return bindings.Values(_keys, {}); }

DeviceState SdlInput::ControllerState(const Controller& c, const engine::InputBindings& bindings) {
  // Buttons come first and the stick fills in: with the d-pad giving Horizontal 1, a stick at -0.3
  // is ignored, but if the buttons add up to 0 the stick is used.
  DeviceState s = bindings.Values({}, c.buttons);
  // The stick, where no button pushes the player's axes. It holds "Down" and moves the focus
  // only when pushed well off centre.
  if (s["Horizontal"] == 0.0f) s["Horizontal"] = c.stickX;
  // The sign turns because SDL's down is positive and the game's up is: stickY 0.8 gives Vertical
  // -0.8, and below also holds "Down" and the menu's down key.
  if (s["Vertical"] == 0.0f) s["Vertical"] = -c.stickY;
  // Only ever sets a value, so a centred stick does not let go of a "Down" that a button holds. A
  // diagonal push can hold two menu keys at once.
  const auto push = [&s](std::string_view name, bool pushed) {
    if (pushed) s[std::string(name)] = 1.0f;
  };
  push("Down", c.stickY > kStickPushed);
  push(engine::MenuKeys::kUp, c.stickY < -kStickPushed);
  push(engine::MenuKeys::kDown, c.stickY > kStickPushed);
  push(engine::MenuKeys::kLeft, c.stickX < -kStickPushed);
  push(engine::MenuKeys::kRight, c.stickX > kStickPushed);
  return s;
}

DeviceState SdlInput::TouchState(const engine::World& world, const engine::Input& input) {
  DeviceState s;
  for (const auto& names : {input.AxisNames(), input.ButtonNames()}) {
    // Asks for each axis and button name the input knows; what is held lives in the controls
    // themselves, so nothing is remembered here.
    for (const std::string& name : names) s[name] = engine::TouchControl::Value(world, name);
  }
  return s;
}

void SdlInput::Feed(engine::World& world) {
  const engine::InputBindings& bindings = world.GetInput().Bindings();
  _feed.Set(InputFeed::kKeyboard, KeyboardState(bindings));
  _feed.Set(InputFeed::kTouch, TouchState(world, world.GetInput()));
  // The instance id gives each controller its own slot, the same sum that HandleController removes
  // on unplugging.
  for (const auto& [id, c] : _controllers) _feed.Set(InputFeed::kFirstController + id, ControllerState(c, bindings));
  // Only this last step depends on who drives the game; the device states above are kept current
  // either way.
  if (_drivesGame) _feed.Apply(world.GetInput());
}

}  // namespace platform
