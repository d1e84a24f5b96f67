#pragma once

// Named parameters driving a small state machine of sprite clips.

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
};

/// Parameters are declared in order; setting one the animator does not declare, or of another
/// kind, does nothing. A trigger stays set until a transition uses it.
class Animator final : public Component {
 public:
  enum class ParameterType { Bool, Float, Integer, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type;
    float value = 0.0f;  // bools and triggers as 0/1, integers exactly
  };
  enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
  struct Condition {
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
  };
  struct Transition {
    std::string from;  // empty: from any state (checked after the current state's own)
    std::string to;
    std::vector<Condition> conditions;
    /// When >= 0, the transition waits until this fraction of the source clip has played.
    float exitTime = -1.0f;
  };

  // --- set-up -----------------------------------------------------------------------------
  void AddParameter(std::string name, ParameterType type, float initial = 0.0f);
  /// The first state added is the entry state.
  void AddState(std::string name, AnimationClip clip);
  void AddTransition(Transition transition);

  // --- parameters -------------------------------------------------------------------------
  const std::vector<Parameter>& Parameters() const { return _parameters; }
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
  float StateTime() const { return _stateTime; }
  /// Jumps to a state by name (unknown names do nothing).
  void Play(std::string_view state);
  /// Playback speed factor.
  float speed = 1.0f;

  void OnStart() override;
  void OnLateFrame() override;
  /// Evaluates transitions and advances the clip by `seconds`.
  void Advance(float seconds);

 private:
  struct State {
    std::string name;
    AnimationClip clip;
  };
  // A transition with its names looked up once, as indices (-1: no such state or parameter), so
  // that each frame compares numbers; looked up again after anything is added.
  struct Link {
    int from;                 // the first state of the transition's `from` name
    bool anyState;            // `from` is empty
    int to;                   // the first state of its `to` name
    bool toItself;            // `to` is `from`
    std::vector<int> tested;  // per condition: the first parameter of that name
    std::vector<int> reset;   // per condition: the first trigger of that name
  };

  Parameter* Find(std::string_view name, ParameterType type);
  const Parameter* Find(std::string_view name, ParameterType type) const;
  int IndexOf(std::string_view name, bool triggersOnly) const;
  int StateIndex(std::string_view name) const;
  const std::vector<Link>& Links();
  bool Holds(const Condition& condition, int parameter) const;
  bool TryTransition(const Transition& t, const Link& link);
  void Enter(std::size_t state);
  void ShowFrame();

  std::vector<Parameter> _parameters;
  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<Link> _links;
  bool _linksStale = true;
  std::size_t _current = 0;
  float _stateTime = 0.0f;
  SpriteRenderer* _renderer = nullptr;
};

}  // namespace engine
