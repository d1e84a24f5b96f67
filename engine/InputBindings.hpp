#pragma once

// The player's choice of keys and controller buttons: every action (move left, jump, a menu
// key...) is bound to up to two keys and one controller button, and while any of them is held
// the action feeds its virtual input names (engine::Input) with its values. The front end and
// input scripts hold keys and buttons; the bindings say what they mean, so a new choice applies
// from the next key press on.
//
//   bindings.Add("Jump", {{"Jump", 1.0f}}, kPlay, {{keys::kSpace, keys::kNone}, PadButton::A});
//   bindings.Add("Left", {{"Horizontal", -1.0f}}, kPlay, {{keys::kLeft, keys::kA}, PadButton::DpadLeft});
//
// Actions of one group are used at the same time (those of play, those of the menus), so two
// of them on one key or button clash; actions of different groups may share one (an arrow key
// moves the player and a menu's highlight).
//
// An action may also have an extra button, held to it whatever the player binds, that the
// player's choices do not list: a second button of long habit. It gives way to any action of
// its group that the player binds to it, so it never clashes.
//
// Settings: each slot that differs from the default is stored under a key of its own
// ("Bind" + action + "Key1", "Key2" or "Pad"): a key code, 0 for no key; a button number,
// -1 for none. A stored value that is not a key or a button is ignored (the default stays).

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCodes.hpp"

namespace engine {

class SettingsStore;

struct Binding {
  std::array<int, 2> keys{keys::kNone, keys::kNone};
  int button = kNoPadButton;
  friend bool operator==(const Binding&, const Binding&) = default;
};

/// What the bound keys and buttons hold: a value by virtual input name. An axis fed by several
/// held actions gets their sum, clamped to -1..1 (left and right at once cancel out); a button
/// fed by any held action reads 1.
using BoundValues = std::map<std::string, float, std::less<>>;

class InputBindings final {
 public:
  /// A virtual input name and what a held action gives it.
  struct Feed {
    std::string name;
    float value = 1.0f;
  };
  struct Action {
    std::string name;
    std::vector<Feed> feeds;
    int group = 0;
    Binding defaults;
    Binding current;
    int extraButton = kNoPadButton;
  };
  /// Two actions of one group on one key or button.
  struct Clash {
    bool button = false;  ///< a controller button, else a key
    int code = 0;
    std::string first, second;  ///< the actions, in the order they were added
  };
  enum class Slot { Key1, Key2, Button };

  /// Adds an action bound to its defaults, with its extra button if any (see above); a name
  /// added before is replaced.
  void Add(std::string name, std::vector<Feed> feeds, int group, Binding defaults, int extraButton = kNoPadButton);
  const std::vector<Action>& Actions() const { return _actions; }
  const Action* Find(std::string_view name) const;

  /// Binds a slot of an action: a key code (keys::kNone clears a key slot) or a button
  /// (kNoPadButton clears the button). Unknown actions and codes out of range change nothing.
  void Bind(std::string_view action, Slot slot, int code);
  /// Every action back to its defaults.
  void ResetAll();

  /// The stored choices (see above); slots without one keep their defaults.
  void Load(const SettingsStore& settings);
  /// Stores every slot that differs from its default and removes the others' keys.
  void Save(SettingsStore& settings) const;
  /// The settings key of one slot: "Bind<action>Key1", "Bind<action>Key2", "Bind<action>Pad".
  static std::string SettingsKey(std::string_view action, Slot slot);

  std::vector<Clash> Clashes() const;
  /// Whether the slot's key or button is part of a clash.
  bool Clashes(std::string_view action, Slot slot) const;

  /// The values of the actions that these held keys and controller buttons hold (see
  /// BoundValues).
  BoundValues Values(const std::set<int>& keysHeld, const std::set<int>& buttonsHeld) const;

 private:
  Action* FindMutable(std::string_view name);

  std::vector<Action> _actions;
};

}  // namespace engine
