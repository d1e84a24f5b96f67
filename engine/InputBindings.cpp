/*
 * Maps the keys and controller buttons held to the axis and button values that actions feed. Each
 * action has a current binding, which Bind changes, and its defaults, which ResetAll and Load fall
 * back on. Load and Save go through the actions already added, so Add must come before Load.
 * Clashes looks for codes shared within a group, and Values does the mapping.
 */
#include "engine/InputBindings.hpp"

#include <algorithm>
#include <utility>

#include "engine/SettingsStore.hpp"

namespace engine {
namespace {

// The "none" code passes here and in IsButton, which is how Bind can empty a slot.
bool IsKey(int code) { return code >= keys::kNone && code <= keys::kLastKey; }
bool IsButton(int code) { return code >= kNoPadButton && code < static_cast<int>(PadButton::Count); }

int& SlotOf(Binding& binding, InputBindings::Slot slot) {
  switch (slot) {
    case InputBindings::Slot::Key1:
      return binding.keys[0];
    case InputBindings::Slot::Key2:
      return binding.keys[1];
    case InputBindings::Slot::Button:
      break;
  }
  return binding.button;
}

// The cast lets both versions share one switch; the code is only read and comes back as a copy.
int SlotOf(const Binding& binding, InputBindings::Slot slot) { return SlotOf(const_cast<Binding&>(binding), slot); }

constexpr InputBindings::Slot kSlots[] = {InputBindings::Slot::Key1, InputBindings::Slot::Key2,
                                          InputBindings::Slot::Button};

bool Fits(InputBindings::Slot slot, int code) {
  return slot == InputBindings::Slot::Button ? IsButton(code) : IsKey(code);
}

}  // namespace

void InputBindings::Add(std::string name, std::vector<Feed> feeds, int group, Binding defaults, int extraButton) {
  Action action{std::move(name), std::move(feeds), group, defaults, defaults, extraButton};
  // Adding a name again keeps its place in the list but puts its current binding back to the new
  // defaults.
  if (Action* existing = FindMutable(action.name)) {
    *existing = std::move(action);
  } else {
    _actions.push_back(std::move(action));
  }
}

const InputBindings::Action* InputBindings::Find(std::string_view name) const {
  const auto it = std::find_if(_actions.begin(), _actions.end(), [name](const Action& a) { return a.name == name; });
  return it == _actions.end() ? nullptr : &*it;
}

InputBindings::Action* InputBindings::FindMutable(std::string_view name) {
  return const_cast<Action*>(std::as_const(*this).Find(name));
}

// A code that clashes with another action is still bound; Clashes reports it afterwards.
void InputBindings::Bind(std::string_view action, Slot slot, int code) {
  Action* target = FindMutable(action);
  if (target && Fits(slot, code)) SlotOf(target->current, slot) = code;
}

void InputBindings::ResetAll() {
  for (Action& action : _actions) action.current = action.defaults;
}

std::string InputBindings::SettingsKey(std::string_view action, Slot slot) {
  const char* suffix = slot == Slot::Key1 ? "Key1" : slot == Slot::Key2 ? "Key2" : "Pad";
  // "Jump" with Slot::Key1 gives "BindJumpKey1". Saved bindings are found by these names, so
  // changing the pattern loses them.
  return "Bind" + std::string(action) + suffix;
}

void InputBindings::Load(const SettingsStore& settings) {
  for (Action& action : _actions) {
    for (const Slot slot : kSlots) {
      const std::string key = SettingsKey(action.name, slot);
      const int stored = settings.GetInt(key);
      // A missing or unfitting stored code gives the default, not the present binding, so loading
      // discards unsaved changes.
      SlotOf(action.current, slot) = settings.HasKey(key) && Fits(slot, stored) ? stored : SlotOf(action.defaults, slot);
    }
  }
}

void InputBindings::Save(SettingsStore& settings) const {
  for (const Action& action : _actions) {
    for (const Slot slot : kSlots) {
      const std::string key = SettingsKey(action.name, slot);
      const int code = SlotOf(action.current, slot);
      if (code == SlotOf(action.defaults, slot)) {
        // Without this, a code saved earlier would return at the next Load after the player went
        // back to the default.
        settings.DeleteKey(key);
      } else {
        settings.SetInt(key, code);
      }
    }
  }
}

std::vector<InputBindings::Clash> InputBindings::Clashes() const {
  std::vector<Clash> clashes;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    // Starting after i meets each pair once; three actions of one group sharing a button give
    // three clashes.
    for (std::size_t j = i + 1; j < _actions.size(); ++j) {
      const Action& a = _actions[i];
      const Action& b = _actions[j];
      if (a.group != b.group) continue;
      for (const int key : a.current.keys) {
        if (key != keys::kNone && std::find(b.current.keys.begin(), b.current.keys.end(), key) != b.current.keys.end()) {
          clashes.push_back({false, key, a.name, b.name});
        }
      }
      if (a.current.button != kNoPadButton && a.current.button == b.current.button) {
        clashes.push_back({true, a.current.button, a.name, b.name});
      }
    }
  }
  return clashes;
}

bool InputBindings::Clashes(std::string_view action, Slot slot) const {
  const Action* target = Find(action);
  if (!target) return false;
  const int code = SlotOf(target->current, slot);
  const bool button = slot == Slot::Button;
  for (const Clash& clash : Clashes()) {
    // Key and button codes may share a number, so the kind is compared too. An emptied slot never
    // matches, as Clashes skips the "none" codes.
    if (clash.button == button && clash.code == code && (clash.first == action || clash.second == action)) return true;
  }
  return false;
}

BoundValues InputBindings::Values(const std::set<int>& keysHeld, const std::set<int>& buttonsHeld) const {
  // The extra button counts only while no action of the same group, this one included, has it as
  // its current button, so a player's own choice takes it over.
  const auto extraHeld = [&](const Action& action) {
    if (action.extraButton == kNoPadButton || !buttonsHeld.contains(action.extraButton)) return false;
    return std::none_of(_actions.begin(), _actions.end(), [&action](const Action& other) {
      return other.group == action.group && other.current.button == action.extraButton;
    });
  };
  BoundValues values;
  for (const Action& action : _actions) {
    const Binding& b = action.current;
    // The held sets must not contain the "none" codes, or every action with an empty slot would be
    // on.
    const bool on = keysHeld.contains(b.keys[0]) || keysHeld.contains(b.keys[1]) || buttonsHeld.contains(b.button) ||
                    extraHeld(action);
    // Adds 0 for an idle action too, so that its names are in the result and Input::Apply releases
    // them. Opposite feeds of 1 and -1 cancel to 0; two of 1 make 2, which the clamp below cuts to
    // 1.
    for (const Feed& feed : action.feeds) values[feed.name] += on ? feed.value : 0.0f;
  }
  for (auto& [name, value] : values) value = std::clamp(value, -1.0f, 1.0f);
  return values;
}

}  // namespace engine
