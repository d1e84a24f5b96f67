#pragma once

// Named parameters driving a small state machine of sprite clips.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class SpriteRenderer;

struct AnimationClip {
  std::string name;
  std::vector<Sprite> frames;
  float framesPerSecond = 10.0f;
  bool loop = true;

  /// Length in seconds (0 for an empty clip).
  float Length() const;
  /// The frame shown `seconds` into the clip.
  const Sprite* FrameAt(float seconds) const;
  friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

/// Parameters are declared in order; setting one the animator does not declare, or of another
/// kind, does nothing. A trigger stays set until a transition uses it.
///
/// An animator with nothing to decide rests: once a frame has fired no transition and none can
/// fire until something changes (a parameter takes another value, it is played or set up
/// further; an animator with exit times never rests), it gets no more frame hooks, and its clip
/// goes on by the world's clock: its renderer shows the frame due when it is drawn
/// (SpriteRenderer::Shown). A level's thousands of coins and blocks thus cost no frame anything.
/// Animators set up alike share their set-up (the parameters as declared, the states with their
/// clips, the transitions): each keeps only its parameters' values and where it is.
class Animator final : public Component {
 public:
  enum class ParameterType { Bool, Float, Integer, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type;
    float value = 0.0f;  // bools and triggers as 0/1, integers exactly
    friend bool operator==(const Parameter&, const Parameter&) = default;
  };
  enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
  struct Condition {
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
    friend bool operator==(const Condition&, const Condition&) = default;
  };
  struct Transition {
    std::string from;  // empty: from any state (checked after the current state's own)
    std::string to;
    std::vector<Condition> conditions;
    /// When >= 0, the transition waits until this fraction of the source clip has played.
    float exitTime = -1.0f;
    friend bool operator==(const Transition&, const Transition&) = default;
  };

  // --- set-up -----------------------------------------------------------------------------
  void AddParameter(std::string name, ParameterType type, float initial = 0.0f);
  /// The first state added is the entry state.
  void AddState(std::string name, AnimationClip clip);
  void AddTransition(Transition transition);

  // --- parameters -------------------------------------------------------------------------
  /// The parameters as declared, with their initial values (Get* tells their values now).
  const std::vector<Parameter>& Parameters() const { return _setup->parameters; }
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // --- state ------------------------------------------------------------------------------
  const std::string& CurrentState() const;
  /// Seconds spent in the current state.
  float StateTime() const;
  /// The frame of the current state's clip due now, or nullptr without one.
  const Sprite* FrameNow() const;
  /// Jumps to a state by name (unknown names do nothing).
  void Play(std::string_view state);
  /// Playback speed factor.
  float speed = 1.0f;

  void OnStart() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Evaluates transitions and advances the clip by `seconds`.
  void Advance(float seconds);

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    friend bool operator==(const State&, const State&) = default;
  };
  // A transition with its names looked up, as indices (-1: no such state or parameter), so that
  // each frame compares numbers.
  struct Link {
    int from;                 // the first state of the transition's `from` name
    bool anyState;            // `from` is empty
    int to;                   // the first state of its `to` name
    bool toItself;            // `to` is `from`
    std::vector<int> tested;  // per condition: the first parameter of that name
    std::vector<int> reset;   // per condition: the first trigger of that name
  };
  // A set-up, shared by the animators set up alike (a level's coins): never changed once made.
  // Setting an animator up further moves it on to the set-up with the one piece more, which the
  // set-up it came from keeps track of, so that the next animator set up the same way finds it.
  struct Setup {
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Link> links;
    bool mayRest = true;  // no transition waits on an exit time
    std::shared_ptr<const Setup> from;  // what it was grown from, kept for the next one set up alike
    mutable std::vector<std::weak_ptr<const Setup>> grown;
  };
  static const std::shared_ptr<const Setup>& EmptySetup();
  /// Moves on to the set-up of one piece more: `add` adds it to a copy, `same` tells a set-up
  /// grown from this one by that piece.
  template <class Add, class Same>
  void Grow(Add add, Same same);
  static void LookUp(Setup& setup);

  int Find(std::string_view name, ParameterType type) const;
  int IndexOf(std::string_view name, bool triggersOnly) const;
  int StateIndex(std::string_view name) const;
  bool Holds(const Condition& condition, int parameter) const;
  bool TryTransition(const Transition& t, const Link& link);
  /// One frame's decisions: true when a transition fired.
  bool Decide();
  void Enter(std::size_t state);
  void ShowFrame();
  /// Something that may fire a transition has changed: a resting animator wakes.
  void Stir();
  void Rest();
  /// A woken animator's clip time catches up with the clock as it stood at `now`.
  void CatchUp(double now);
  void Set(int parameter, float value);
  float Value(int parameter) const { return _values[static_cast<std::size_t>(parameter)]; }

  std::shared_ptr<const Setup> _setup = EmptySetup();
  std::vector<float> _values;  // of the parameters, now
  std::size_t _current = 0;
  float _stateTime = 0.0f;
  SpriteRenderer* _renderer = nullptr;
  bool _resting = false;       // its frame hooks are paused
  bool _waking = false;        // resumed, its clip time not caught up yet
  double _restingSince = 0.0;  // the world's clock when it began to rest
};

}  // namespace engine
