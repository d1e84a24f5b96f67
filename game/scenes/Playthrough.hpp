#pragma once

// A level played headless with an input script, as the headless runner plays it (the "Game"
// scene from its first frame, the level's map from the resources), and watched frame by frame:
// where the player died, when the time ran out, whether the level was cleared and how. The
// replay test holds every shipped level's recorded run to what it earns by it, and the replay
// bot (tools/replaybot) searches for such runs with it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/Math.hpp"
#include "engine/SettingsStore.hpp"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace scenes {

/// What happened in a run, at which frame (from 0), and where the player was.
struct PlayEvent {
  enum class Kind { Death, TimeOut, Cleared };
  Kind kind;
  std::uint64_t frame;
  engine::Vec2 at;
};

class Playthrough {
 public:
  /// The frame time runs are played at when their script does not say (the headless runner's
  /// --dt 0.016666), and the seed.
  static constexpr float kFrameTime = 0.016666f;
  static constexpr std::uint64_t kSeed = 1;

  /// The seed and the time step a script was recorded at ("Seed" and "FrameTime" lines, which
  /// --record writes), else kSeed and kFrameTime; what is wrong with the script, if anything.
  struct Clock {
    std::uint64_t seed = kSeed;
    float frameTime = kFrameTime;
    std::string error;
  };
  static Clock ClockOf(std::string_view script, std::string_view name);

  /// Level `level` of `resources`, with a store of its own in which it is the highest unlocked
  /// level, as the home screen leaves it when the level is chosen.
  Playthrough(const engine::Resources& resources, int level, std::uint64_t seed = kSeed);
  ~Playthrough();

  /// The world's input, to parse scripts against.
  const engine::Input& Input() const;
  /// Plays frames of `frameTime` with `script` until the level is cleared (rated, a second
  /// after the gate or the boss) or `maxFrames` frames have passed in all.
  void Play(engine::InputScript& script, std::uint64_t maxFrames, float frameTime = kFrameTime);
  /// One frame: the script's changes for it (if a script is given), then the world's frame.
  void Frame(engine::InputScript* script, float frameTime = kFrameTime);

  std::uint64_t Frames() const { return _frames; }
  const std::vector<PlayEvent>& Events() const { return _events; }
  bool Cleared() const { return Rating() > 0; }
  /// The stars of the level clear, 0 before it.
  int Rating() const;
  int Hearts() const;
  /// Where the player is, and whether it is dying (or dead) there.
  engine::Vec2 PlayerAt() const;
  bool PlayerDead() const;
  /// The hit points the level's bosses have lost so far.
  int BossDamage() const;
  /// The countdown's time left, and its whole budget, seconds.
  float TimeLeft() const;
  float Countdown() const;
  /// One line on how the run went: its clear with stars and hearts, or what went wrong first
  /// and where ("died at frame 812 at (67.3, -14.2)"), or where it stopped.
  std::string Story() const;
  engine::World& World() { return *_world; }

 private:
  void Note(PlayEvent::Kind kind);

  engine::MemorySettingsStore _settings;
  std::unique_ptr<engine::World> _world;
  std::uint64_t _frames = 0;
  std::vector<PlayEvent> _events;
  bool _wasDead = false;
  bool _timedOut = false;
};

/// An input script's text with every "Jump" line `frames` later (earlier when negative, never
/// before the first frame) and its lines in frame order again; comments and blank lines go. A
/// player presses a little early or late: a forgiving level is cleared by its run shifted so.
std::string ShiftJumps(const std::string& script, int frames);

}  // namespace scenes
