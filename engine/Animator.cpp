#include "engine/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"

namespace engine {

float AnimationClip::Length() const {
  return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
}

const Sprite* AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return nullptr;
  const auto count = static_cast<long>(frames.size());
  long index = framesPerSecond > 0.0f ? static_cast<long>(std::floor(seconds * framesPerSecond)) : 0;
  index = loop ? ((index % count) + count) % count : std::clamp(index, 0L, count - 1);
  return &frames[static_cast<std::size_t>(index)];
}

void Animator::AddParameter(std::string name, ParameterType type, float initial) {
  _parameters.push_back({std::move(name), type, initial});
  _linksStale = true;
  Stir();
}

void Animator::AddState(std::string name, AnimationClip clip) {
  _states.push_back({std::move(name), std::move(clip)});
  _linksStale = true;
  Stir();
}

void Animator::AddTransition(Transition transition) {
  _transitions.push_back(std::move(transition));
  _linksStale = true;
  Stir();
}

int Animator::IndexOf(std::string_view name, bool triggersOnly) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i) {
    const Parameter& p = _parameters[i];
    if ((!triggersOnly || p.type == ParameterType::Trigger) && p.name == name) return static_cast<int>(i);
  }
  return -1;
}

int Animator::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::vector<Animator::Link>& Animator::Links() {
  if (!_linksStale) return _links;
  _links.clear();
  for (const Transition& t : _transitions) {
    Link link{StateIndex(t.from), t.from.empty(), StateIndex(t.to), t.to == t.from, {}, {}};
    for (const Condition& c : t.conditions) {
      link.tested.push_back(IndexOf(c.parameter, false));
      link.reset.push_back(IndexOf(c.parameter, true));
    }
    _links.push_back(std::move(link));
  }
  _mayRest = std::none_of(_transitions.begin(), _transitions.end(), [](const Transition& t) { return t.exitTime >= 0.0f; });
  _linksStale = false;
  return _links;
}

Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) {
  for (Parameter& p : _parameters) {
    if (p.type == type && p.name == name) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) const {
  return const_cast<Animator*>(this)->Find(name, type);
}

void Animator::Set(Parameter* parameter, float value) {
  if (!parameter || parameter->value == value) return;
  parameter->value = value;
  Stir();
}

void Animator::SetBool(std::string_view name, bool value) { Set(Find(name, ParameterType::Bool), value ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { Set(Find(name, ParameterType::Float), value); }
void Animator::SetInteger(std::string_view name, int value) {
  Set(Find(name, ParameterType::Integer), static_cast<float>(value));
}
void Animator::SetTrigger(std::string_view name) { Set(Find(name, ParameterType::Trigger), 1.0f); }
void Animator::ResetTrigger(std::string_view name) { Set(Find(name, ParameterType::Trigger), 0.0f); }
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, ParameterType::Bool);
  return p && p->value != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, ParameterType::Float);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, ParameterType::Integer);
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name, ParameterType::Trigger);
  return p && p->value != 0.0f;
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  return _states.empty() ? kNone : _states[_current].name;
}

void Animator::Play(std::string_view state) {
  if (const int i = StateIndex(state); i >= 0) Enter(static_cast<std::size_t>(i));
}

void Animator::OnStart() {
  _renderer = Owner().GetComponent<SpriteRenderer>();
  if (_renderer) _renderer->_animator = this;
  ShowFrame();
}

void Animator::OnLateFrame() {
  const Time& time = GetWorld().GetTime();
  if (_waking) CatchUp(time.Now() - time.DeltaTime());  // this frame's time comes next
  bool fired = false;
  if (!_states.empty()) {
    _stateTime += time.DeltaTime() * speed;
    fired = Decide();
    ShowFrame();
  }
  Links();  // tells whether it may rest
  if (!fired && _mayRest) Rest();
}

void Animator::OnDisable() {
  // Its clock stops: the rest it had counts up to now, and it runs frame by frame again when back.
  if (_resting || _waking) {
    CatchUp(GetWorld().GetTime().Now());
    _resting = false;
    ResumeFrameHooks();
  }
  ShowFrame();
}

void Animator::OnDestroy() {
  if (_renderer && Owner().GetComponent<SpriteRenderer>() == _renderer && _renderer->_animator == this) {
    _renderer->_animator = nullptr;
  }
}

float Animator::StateTime() const {
  if (!_resting && !_waking) return _stateTime;
  return _stateTime + static_cast<float>(GetWorld().GetTime().Now() - _restingSince) * speed;
}

const Sprite* Animator::FrameNow() const { return _states.empty() ? nullptr : _states[_current].clip.FrameAt(StateTime()); }

void Animator::Stir() {
  if (!_resting) return;
  _resting = false;
  _waking = true;
  ResumeFrameHooks();
}

void Animator::Rest() {
  _resting = true;
  _restingSince = GetWorld().GetTime().Now();
  PauseFrameHooks();
}

void Animator::CatchUp(double now) {
  _stateTime += static_cast<float>(now - _restingSince) * speed;
  _waking = false;
}

bool Animator::Holds(const Condition& c, int parameter) const {
  if (parameter < 0) return false;
  const Parameter* p = &_parameters[static_cast<std::size_t>(parameter)];
  switch (c.test) {
    case Test::IsTrue:
      return p->value != 0.0f;
    case Test::IsFalse:
      return p->value == 0.0f;
    case Test::Greater:
      return p->value > c.threshold;
    case Test::Less:
      return p->value < c.threshold;
    case Test::Equals:
      return p->value == c.threshold;
    case Test::NotEqual:
      return p->value != c.threshold;
  }
  return false;
}

bool Animator::TryTransition(const Transition& t, const Link& link) {
  if (t.exitTime >= 0.0f) {
    const float length = _states[_current].clip.Length();
    if (length > 0.0f && _stateTime < t.exitTime * length) return false;
  }
  for (std::size_t i = 0; i < t.conditions.size(); ++i) {
    if (!Holds(t.conditions[i], link.tested[i])) return false;
  }
  for (const int trigger : link.reset) {
    if (trigger >= 0) _parameters[static_cast<std::size_t>(trigger)].value = 0.0f;
  }
  if (link.to >= 0) Enter(static_cast<std::size_t>(link.to));
  return true;
}

void Animator::Advance(float seconds) {
  if (_states.empty()) return;
  Stir();
  if (_waking) CatchUp(GetWorld().GetTime().Now());
  _stateTime += seconds * speed;
  Decide();
  ShowFrame();
}

bool Animator::Decide() {
  if (_states.empty()) return false;
  // The current state's own transitions first, then those from any state; one per frame. The
  // current state is always the first of its name (states are entered by name), so comparing
  // indices compares names.
  const std::vector<Link>& links = Links();
  const int current = static_cast<int>(_current);
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].from == current && !links[i].toItself && TryTransition(_transitions[i], links[i])) return true;
  }
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].anyState && links[i].to != current && TryTransition(_transitions[i], links[i])) return true;
  }
  return false;
}

void Animator::Enter(std::size_t state) {
  Stir();
  _waking = false;  // the new state's time starts now: the rest before it is of no account
  _current = state;
  _stateTime = 0.0f;
  ShowFrame();
}

void Animator::ShowFrame() {
  if (!_renderer) return;
  if (const Sprite* frame = FrameNow()) _renderer->sprite = *frame;
}

}  // namespace engine
