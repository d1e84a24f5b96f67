/*
 * Shows the intact look at start, then runs a timed crumbling routine for each touch by a
 * recognised body. Overlapping runs share _stage, which only moves forward.
 */
#include "game/objects/StandBlock.hpp"

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "game/physics/CharacterController2D.hpp"

void StandBlock::OnStart() { Show(0); }

void StandBlock::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().GetComponent<CharacterController2D>()) StartRoutine(Break());
}

engine::Routine StandBlock::Break() {
  // With 0.5 s per stage the looks change at 0.5 and 1.0 s, and the block goes at 1.5 s.
  co_await engine::WaitSeconds{_timeToBreak};
  Show(1);
  co_await engine::WaitSeconds{_timeToBreak};
  Show(2);
  co_await engine::WaitSeconds{_timeToBreak};
  Owner().SetActive(false);
}

void StandBlock::Show(std::size_t stage) {
  // A later touch's crumbling runs behind the first one's: it never shows an earlier stage again.
  if (stage < _stage) return;
  // Recorded even when no sprite exists for the stage, so slower runs still cannot go back.
  _stage = stage;
  if (stage >= frame.size()) return;
  if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>()) renderer->sprite = frame[stage];
}
