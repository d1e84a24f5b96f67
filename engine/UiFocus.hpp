#pragma once

// Menus without a touch screen: a highlight that the arrow keys, a d-pad or a stick move
// between the buttons of a screen, and a submit button (Enter, a controller's A) that clicks
// the highlighted one.
//
//   auto& focus = menu.AddComponent<engine::UiFocus>();  // every button under `menu`
//   focus.firstSelected = &playButton;
//   focus.order = 10;                                   // a modal panel: above the screen
//
// Several scopes may be active at once (a screen and a panel over it); only the current one,
// the highest `order` (the latest made among equals), reads the input, so a panel's buttons
// take the keys while it shows and the screen behind gets them back when it hides.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"
#include "engine/Ui.hpp"

namespace engine {

class UiFocus final : public Component {
 public:
  /// Reads the menu keys (MenuKeys) each frame: a held direction moves the highlight, a press
  /// of Submit clicks the highlighted button.
  int order = 0;
  /// Where the highlight starts, and where it goes back to when its button is gone, hidden or
  /// not interactable; when unset or unusable itself, the first button of the scope.
  Ref<Button> firstSelected;

  /// How the front end draws the highlight: `highlight` in nine pieces around the button,
  /// `margin` canvas units outside its rectangle.
  Sprite highlight;
  NineSlice highlightSlice;
  Color highlightColor = Color::White();
  float margin = 6.0f;

  /// A held direction moves once, then again after kRepeatDelay and every kRepeatInterval
  /// (unscaled seconds, so a menu over a frozen game still repeats).
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.15f;

  /// The scope that reads the input among the active ones of `world`; nullptr when none.
  static UiFocus* Current(const World& world);

  /// The active, interactable buttons under this scope's object, depth first in child order
  /// (the reading order of a screen built top to bottom).
  std::vector<Button*> Buttons() const;
  /// The highlighted button: the last one focused while it is still usable, else the
  /// starting one; nullptr when the scope has no usable button.
  Button* Focused() const;
  void Focus(Button& button) { _focused = &button; }
  /// Moves the highlight to the nearest button whose centre lies in `direction` (canvas
  /// units, y down) from the highlighted one, favouring those straight ahead; stays put when
  /// there is none.
  void Move(Vec2 direction);

  /// Reads the input when this is the current scope and was so in the frame before (so the
  /// press that opened a panel does not also press the panel's first button).
  void OnFrame() override;

 private:
  Ref<Button> _focused;
  Vec2 _heldDirection{0.0f, 0.0f};
  float _repeatIn = 0.0f;
  // The last frame in which this was the current scope (frames count from 1).
  std::uint64_t _currentInFrame = 0;
};

}  // namespace engine
