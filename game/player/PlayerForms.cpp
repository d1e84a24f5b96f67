/*
 * Sets the shield and form flags at once and leaves their endings to routines that wait on the
 * component. The flicker runs as a routine of its own beside each wait, given the same duration so
 * that look and rule end together.
 */
#include "game/player/PlayerForms.hpp"

#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "game/core/HvAnimator.hpp"
#include "game/core/HvImage.hpp"

namespace {

constexpr double kShieldSeconds = 20.0;
constexpr double kFormChangeSeconds = 1.0;
// A pale see-through white while the form changes.
constexpr engine::Color kFormFlicker{1, 1, 1, 50.0f / 255.0f};
constexpr float kShieldFlickerSpeed = 0.125f;
constexpr float kFormFlickerSpeed = 0.1f;

}  // namespace

void PlayerForms::GetShield() {
  _body.hasShield = true;
  if (auto* renderer = _self.Owner().GetComponentInChildren<engine::SpriteRenderer>()) {
    _self.StartRoutine(
        HvImage::Flicker(*renderer, kRedFlicker, kShieldFlickerSpeed, static_cast<float>(kShieldSeconds)));
  }
  _self.StartRoutine(StopShield());
}

engine::Routine PlayerForms::StopShield() {
  co_await engine::WaitSeconds{kShieldSeconds};
  _body.hasShield = false;
}

void PlayerForms::ChangeForm(STATE form) {
  _body.currentState = form;
  auto* renderer = _self.Owner().GetComponentInChildren<engine::SpriteRenderer>();
  // Leaving before hidenState is set matters: ChangeLook clears it, and that routine is not
  // started here.
  if (!renderer) return;  // no look to change
  _self.StartRoutine(
      HvImage::Flicker(*renderer, kFormFlicker, kFormFlickerSpeed, static_cast<float>(kFormChangeSeconds)));
  _body.hidenState = true;
  // NORMAL makes both arguments false, so the small form is shown by clearing both animator flags.
  _self.StartRoutine(ChangeLook(form == STATE::FLOWER, form == STATE::MUSHROOM));
}

engine::Routine PlayerForms::ChangeLook(bool flower, bool mushroom) {
  co_await engine::WaitSeconds{kFormChangeSeconds};
  _body.hidenState = false;
  HvAnimator::UpdateAnimatorBool(_body.animator, "Flower", flower);
  HvAnimator::UpdateAnimatorBool(_body.animator, "Mushroom", mushroom);
}
