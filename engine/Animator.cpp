/*
 * Runs a sprite state machine: a parameter write wakes it, then the late-frame hook advances the
 * clip time, tests transitions and copies the due frame to the renderer. The parameters, states
 * and transitions sit in shared Setup objects, and set-up calls move `_setup` along a tree of them
 * through Grow. While an animator rests, its `_stateTime` stands still and falls behind the
 * world's clock. `_resting`, `_waking` and `_restingSince` record that debt, which StateTime adds
 * on reading and CatchUp settles before more time is added.
 */
#include "engine/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"

namespace engine {

// 8 frames at 10 per second last 0.8 s. A rate of zero or less gives 0, which TryTransition takes
// as no exit time to wait for.
float AnimationClip::Length() const {
  return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
}

// The pointer leads into `frames`, so it holds only while the clip stays alive and unchanged.
const Sprite* AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return nullptr;
  const auto count = static_cast<long>(frames.size());
  long index = framesPerSecond > 0.0f ? static_cast<long>(std::floor(seconds * framesPerSecond)) : 0;
  // A negative `speed` can make the index negative, and % keeps the sign: with 4 looping frames -1
  // becomes (-1 + 4) % 4 = 3, and 9 becomes 1. Without `loop` the clip holds its first or last
  // frame.
  index = loop ? ((index % count) + count) % count : std::clamp(index, 0L, count - 1);
  return &frames[static_cast<std::size_t>(index)];
}

const std::shared_ptr<const Animator::Setup>& Animator::EmptySetup() {
  // One tree of set-ups per thread: the engine runs each world on one thread.
  thread_local const std::shared_ptr<const Setup> empty = std::make_shared<const Setup>();
  return empty;
}

// A parent knows its children only weakly while a child owns its parent through `from`, so there
// is no ownership cycle: a branch lives as long as some animator stands on it or below it.
template <class Add, class Same>
void Animator::Grow(Add add, Same same) {
  auto& grown = _setup->grown;
  // Must come before the loop: with the expired ones gone, lock() gives a set-up that can be
  // dereferenced untested.
  std::erase_if(grown, [](const std::weak_ptr<const Setup>& g) { return g.expired(); });
  for (const std::weak_ptr<const Setup>& g : grown) {
    std::shared_ptr<const Setup> next = g.lock();
    if (same(*next)) {
      _setup = std::move(next);
      return;
    }
  }
  auto next = std::make_shared<Setup>();
  // Only the declared pieces are copied. `grown` has to start empty, and LookUp derives the links
  // and `mayRest` anew after `add`, so a transition may name a state or parameter added later.
  next->parameters = _setup->parameters;
  next->states = _setup->states;
  next->transitions = _setup->transitions;
  add(*next);
  LookUp(*next);
  next->from = _setup;
  grown.push_back(next);
  _setup = std::move(next);
}

void Animator::AddParameter(std::string name, ParameterType type, float initial) {
  const Setup& from = *_setup;
  Parameter parameter{std::move(name), type, initial};
  Grow([&](Setup& s) { s.parameters.push_back(parameter); },
       [&](const Setup& s) {
         // The counts tell which kind of piece a child added: from 2 parameters, a child with 3
         // can match, while one that added a state still has 2 and fails before back() is read.
         return s.parameters.size() == from.parameters.size() + 1 && s.parameters.back() == parameter &&
                s.states.size() == from.states.size() && s.transitions.size() == from.transitions.size();
       });
  // Keeps `_values` parallel to the set-up's parameters, also when Grow found an existing set-up.
  _values.push_back(initial);
  Stir();
}

void Animator::AddState(std::string name, AnimationClip clip) {
  const Setup& from = *_setup;
  State state{std::move(name), std::move(clip)};
  // Moving is sound because Grow calls `add` at most once, after the last call of `same`.
  Grow([&](Setup& s) { s.states.push_back(std::move(state)); },
       [&](const Setup& s) {
         return s.states.size() == from.states.size() + 1 && s.states.back() == state &&
                s.parameters.size() == from.parameters.size() && s.transitions.size() == from.transitions.size();
       });
  Stir();
}

void Animator::AddTransition(Transition transition) {
  const Setup& from = *_setup;
  Grow([&](Setup& s) { s.transitions.push_back(std::move(transition)); },
       [&](const Setup& s) {
         return s.transitions.size() == from.transitions.size() + 1 && s.transitions.back() == transition &&
                s.parameters.size() == from.parameters.size() && s.states.size() == from.states.size();
       });
  Stir();
}

namespace {

int FirstNamed(const std::vector<Animator::Parameter>& parameters, std::string_view name, bool triggersOnly) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Animator::Parameter& p = parameters[i];
    if ((!triggersOnly || p.type == Animator::ParameterType::Trigger) && p.name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int Animator::IndexOf(std::string_view name, bool triggersOnly) const {
  return FirstNamed(_setup->parameters, name, triggersOnly);
}

int Animator::StateIndex(std::string_view name) const {
  const std::vector<State>& states = _setup->states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Rebuilds the links so that links[i] belongs to transitions[i], and `tested` and `reset` each
// have one entry per condition. Decide and TryTransition index them side by side.
void Animator::LookUp(Setup& setup) {
  const auto stateIndex = [&setup](std::string_view name) {
    for (std::size_t i = 0; i < setup.states.size(); ++i) {
      if (setup.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  setup.links.clear();
  for (const Transition& t : setup.transitions) {
    Link link{stateIndex(t.from), t.from.empty(), stateIndex(t.to), t.to == t.from, {}, {}};
    for (const Condition& c : t.conditions) {
      link.tested.push_back(FirstNamed(setup.parameters, c.parameter, false));
      link.reset.push_back(FirstNamed(setup.parameters, c.parameter, true));
    }
    setup.links.push_back(std::move(link));
  }
  setup.mayRest =
      std::none_of(setup.transitions.begin(), setup.transitions.end(), [](const Transition& t) { return t.exitTime >= 0.0f; });
}

int Animator::Find(std::string_view name, ParameterType type) const {
  const std::vector<Parameter>& parameters = _setup->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].type == type && parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Find's -1 for an undeclared name or another kind ends here. An equal value does not wake the
// animator, so code may set the same value each frame at no cost to its rest.
void Animator::Set(int parameter, float value) {
  if (parameter < 0 || Value(parameter) == value) return;
  _values[static_cast<std::size_t>(parameter)] = value;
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
  const int p = Find(name, ParameterType::Bool);
  return p >= 0 && Value(p) != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const int p = Find(name, ParameterType::Float);
  return p >= 0 ? Value(p) : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const int p = Find(name, ParameterType::Integer);
  return p >= 0 ? static_cast<int>(Value(p)) : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int p = Find(name, ParameterType::Trigger);
  return p >= 0 && Value(p) != 0.0f;
}

const std::string& Animator::CurrentState() const {
  // Gives the returned reference something lasting to refer to when there are no states.
  static const std::string kNone;
  return _setup->states.empty() ? kNone : _setup->states[_current].name;
}

void Animator::Play(std::string_view state) {
  if (const int i = StateIndex(state); i >= 0) Enter(static_cast<std::size_t>(i));
}

void Animator::OnStart() {
  _renderer = Owner().GetComponent<SpriteRenderer>();
  // Lets the renderer ask for the due frame while this animator rests and no longer writes
  // sprites.
  if (_renderer) _renderer->_animator = this;
  ShowFrame();
}

void Animator::OnLateFrame() {
  const Time& time = GetWorld().GetTime();
  // Resting since 2.0 and now at 5.0 with a frame of 0.02, this adds 2.98 and the step below the
  // last 0.02, at speed 1.
  if (_waking) CatchUp(time.Now() - time.DeltaTime());  // this frame's time comes next
  bool fired = false;
  if (!_setup->states.empty()) {
    _stateTime += time.DeltaTime() * speed;
    fired = Decide();
    ShowFrame();
  }
  // After a transition the new state's own transitions are still untested, so at least one more
  // frame must run before resting.
  if (!fired && _setup->mayRest) Rest();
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
  // The cached pointer is only compared until the object is found to still have that renderer. The
  // last test leaves another animator's link alone.
  if (_renderer && Owner().GetComponent<SpriteRenderer>() == _renderer && _renderer->_animator == this) {
    _renderer->_animator = nullptr;
  }
}

float Animator::StateTime() const {
  // While waking, `_stateTime` still lacks the rest, so it is added here too.
  if (!_resting && !_waking) return _stateTime;
  return _stateTime + static_cast<float>(GetWorld().GetTime().Now() - _restingSince) * speed;
}

const Sprite* Animator::FrameNow() const {
  const std::vector<State>& states = _setup->states;
  return states.empty() ? nullptr : states[_current].clip.FrameAt(StateTime());
}

// Leaves the clip time alone: catching up to the present here would let this frame's OnLateFrame
// add its DeltaTime a second time.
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
  // An unknown parameter fails every test, even IsFalse, so its transition cannot fire.
  if (parameter < 0) return false;
  const float value = Value(parameter);
  switch (c.test) {
    case Test::IsTrue:
      return value != 0.0f;
    case Test::IsFalse:
      return value == 0.0f;
    case Test::Greater:
      return value > c.threshold;
    case Test::Less:
      return value < c.threshold;
    case Test::Equals:
      return value == c.threshold;
    case Test::NotEqual:
      return value != c.threshold;
  }
  return false;
}

bool Animator::TryTransition(const Transition& t, const Link& link) {
  if (t.exitTime >= 0.0f) {
    const float length = _setup->states[_current].clip.Length();
    // With a clip of 0.8 s, an exit time of 0.5 waits until 0.4 s. `_stateTime` does not wrap on
    // looping, so 2.0 waits for two rounds, 1.6 s.
    if (length > 0.0f && _stateTime < t.exitTime * length) return false;
  }
  for (std::size_t i = 0; i < t.conditions.size(); ++i) {
    if (!Holds(t.conditions[i], link.tested[i])) return false;
  }
  // Triggers are cleared only once all conditions hold, so a transition that fails leaves them set
  // for others.
  for (const int trigger : link.reset) {
    if (trigger >= 0) _values[static_cast<std::size_t>(trigger)] = 0.0f;
  }
  if (link.to >= 0) Enter(static_cast<std::size_t>(link.to));
  return true;
}

void Animator::Advance(float seconds) {
  if (_setup->states.empty()) return;
  Stir();
  // The rest has to be settled before `seconds` is added, or a later catch-up would count it on
  // top.
  if (_waking) CatchUp(GetWorld().GetTime().Now());
  _stateTime += seconds * speed;
  Decide();
  ShowFrame();
}

bool Animator::Decide() {
  const Setup& setup = *_setup;  // a transition never changes it
  if (setup.states.empty()) return false;
  // The current state's own transitions first, then those from any state; one per frame. The
  // current state is always the first of its name (states are entered by name), so comparing
  // indices compares names.
  const std::vector<Link>& links = setup.links;
  const int current = static_cast<int>(_current);
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Within each pass the transition added first wins. A `from` of -1 never equals `current`.
    if (links[i].from == current && !links[i].toItself && TryTransition(setup.transitions[i], links[i])) return true;
  }
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Skipping the current state keeps a condition that stays true from restarting its clip every
    // frame.
    if (links[i].anyState && links[i].to != current && TryTransition(setup.transitions[i], links[i])) return true;
  }
  return false;
}

void Animator::Enter(std::size_t state) {
  // Resumes the hooks if resting; the `_waking` it sets is cleared at once, as a catch-up would
  // add the old rest to the new state's time.
  Stir();
  _waking = false;  // the new state's time starts now: the rest before it is of no account
  _current = state;
  _stateTime = 0.0f;
  ShowFrame();
}

void Animator::ShowFrame() {
  if (!_renderer) return;
  // Without a state or with an empty clip the renderer keeps the sprite it has.
  if (const Sprite* frame = FrameNow()) _renderer->sprite = *frame;
}

}  // namespace engine
