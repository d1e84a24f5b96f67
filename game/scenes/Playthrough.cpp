/*
 * Plays one level from an input script, without a person at the controls, and records what
 * happened. The constructor prepares settings and world and loads the game scene; Play then
 * repeats Frame, which applies the script, advances the world and compares the new state with the
 * remembered one to note deaths, a time-out and the clearing. The queries read the live world on
 * each call, and Story joins the noted events into a sentence. ClockOf supplies the seed and frame
 * time a script asks for, and ShiftJumps makes a variant of a script with its jumps moved.
 */
#include "game/scenes/Playthrough.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "engine/Input.hpp"
#include "engine/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/Health.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/GameSetup.hpp"

namespace scenes {
namespace {

// One decimal each, as in "(12.3, -3.0)"; snprintf cuts a text that would not fit the buffer.
std::string Where(engine::Vec2 at) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.y));
  return text;
}

}  // namespace

Playthrough::Clock Playthrough::ClockOf(std::string_view script, std::string_view name) {
  Clock clock;
  // A throwaway Input holding just the game's declared names, which the parser needs, so no world
  // has to be built to read a script's header values.
  engine::Input names;
  DeclareInput(names);
  auto parsed = engine::InputScript::Parse(script, name, names);
  if (!parsed) {
    // The caller has to look at the error first: seed and frame time are still at their defaults
    // then.
    clock.error = parsed.Error().ToString();
    return clock;
  }
  clock.seed = parsed.Value().Seed().value_or(kSeed);
  if (const auto frameTime = parsed.Value().FrameTime()) clock.frameTime = static_cast<float>(*frameTime);
  return clock;
}

// The order matters: the level is in the settings before the world exists, and Install runs before
// the scene it prepares for is loaded. The world gets pointers to the settings and resources, so
// the caller's resources must outlive this object.
Playthrough::Playthrough(const engine::Resources& resources, int level, std::uint64_t seed) {
  _settings.SetInt("Level", level);
  _settings.SetInt("CurrentLevel", level);
  _world = std::make_unique<engine::World>(engine::WorldConfig{&_settings, &resources, seed});
  Install(*_world);
  _world->LoadScene(kGameScene);
}

// Defined here, where engine::World is a complete type, because destroying the owned world needs
// that.
Playthrough::~Playthrough() = default;

const engine::Input& Playthrough::Input() const { return _world->GetInput(); }

// maxFrames is a total, not an addition: after 600 frames, a call with 1000 runs at most 400 more.
// A level already cleared runs none.
void Playthrough::Play(engine::InputScript& script, std::uint64_t maxFrames, float frameTime) {
  while (_frames < maxFrames && !Cleared()) Frame(&script, frameTime);
}

void Playthrough::Frame(engine::InputScript* script, float frameTime) {
  // The script sees the index of the frame about to run, so its frame 0 acts on the very first
  // step. A null script leaves the input alone.
  if (script) script->Apply(_frames, *_world);
  _world->Frame(frameTime);
  ++_frames;
  if (_world->ActiveScene() != kGameScene) return;
  // Notes the change from alive to dead, not the state, so lying dead for many frames gives one
  // event and a death after a respawn gives another.
  if (PlayerDead() && !_wasDead) Note(PlayEvent::Kind::Death);
  _wasDead = PlayerDead();
  const GameManager* registry = GameManager::Of(*_world);
  if (!_timedOut && registry && registry->isGameOver) {
    _timedOut = true;
    Note(PlayEvent::Kind::TimeOut);
  }
  // The level stays cleared on later frames; looking at the last event keeps them from noting it
  // again.
  if (Cleared() && (_events.empty() || _events.back().kind != PlayEvent::Kind::Cleared)) Note(PlayEvent::Kind::Cleared);
}

// The counter has already moved on when this runs, so the frame just played is _frames - 1: an
// event in the first frame is noted at 0.
void Playthrough::Note(PlayEvent::Kind kind) { _events.push_back({kind, _frames - 1, PlayerAt()}); }

int Playthrough::Rating() const {
  const UIManager* hud = GameManager::Entry(*_world, &GameManager::_uiManager);
  return hud ? hud->ClearedRating() : 0;
}

int Playthrough::Hearts() const {
  const GameManager* registry = GameManager::Of(*_world);
  return registry ? registry->_heart : 0;
}

// Without a player the answer is the origin, which a caller cannot tell from a player standing
// there.
engine::Vec2 Playthrough::PlayerAt() const {
  const CharacterBehavior* player = FindPlayer(*_world);
  return player ? engine::Vec2(player->GetTransform().Position()) : engine::Vec2(0.0f);
}

// A missing player does not count as dead.
bool Playthrough::PlayerDead() const {
  const CharacterBehavior* player = FindPlayer(*_world);
  return player && player->IsDead();
}

// Adds up the health lost by the active bosses. With an InitialHealth of 100, one at 70 adds 30
// and a dead one adds the full 100, whatever its current health says.
int Playthrough::BossDamage() const {
  int lost = 0;
  _world->ForEachActive<Health>([&lost](const Health& health) {
    if (!health.isBoss) return;
    if (health.IsDead()) {
      lost += health.InitialHealth;
    } else if (health.CurrentHealth() > 0) {  // 0 until the boss is born
      lost += health.InitialHealth - health.CurrentHealth();
    }
  });
  return lost;
}

// 0 can mean either that the time has run out or that there is no HUD.
float Playthrough::TimeLeft() const {
  const UIManager* hud = GameManager::Entry(*_world, &GameManager::_uiManager);
  return hud ? hud->TimeLeft() : 0.0f;
}

float Playthrough::Countdown() const {
  const UIManager* hud = GameManager::Entry(*_world, &GameManager::_uiManager);
  return hud ? hud->timeMax : 0.0f;
}

std::string Playthrough::Story() const {
  std::string story;
  for (const PlayEvent& e : _events) {
    if (!story.empty()) story += "; ";
    const std::string when = " at frame " + std::to_string(e.frame) + " at " + Where(e.at);
    switch (e.kind) {
      case PlayEvent::Kind::Death:
        story += "died" + when;
        break;
      case PlayEvent::Kind::TimeOut:
        story += "ran out of time" + when;
        break;
      case PlayEvent::Kind::Cleared:
        // Stars and hearts are read when the story is told, not when the event was noted.
        story +=
            "cleared with " + std::to_string(Rating()) + " stars and " + std::to_string(Hearts()) + " hearts" + when;
        break;
    }
  }
  if (!Cleared()) {
    if (!story.empty()) story += "; ";
    // This number counts the frames played, while the events above give the index of a frame,
    // which starts at 0.
    story += "stopped uncleared at frame " + std::to_string(_frames) + " at " + Where(PlayerAt());
  }
  return story;
}

// Returns the script with each "Jump" line moved by `frames`, which may be negative, and the lines
// sorted by frame. Lines that do not begin with a frame number and a name, such as blank ones and
// pure comments, are left out.
std::string ShiftJumps(const std::string& script, int frames) {
  std::vector<std::pair<long long, std::string>> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    long long frame = 0;
    std::string name;
    if (!(words >> frame >> name)) continue;
    if (name == "Jump") {
      // Frames stop at 0: a jump at 3 moved by -5 lands on 0, not on -2.
      frame = std::max(0LL, frame + frames);
      line = std::to_string(frame) + line.substr(line.find_first_of(" \t"));
    }
    lines.emplace_back(frame, line);
  }
  // A moved jump can pass other lines, hence the sort; being stable, it keeps lines of the same
  // frame in their script order.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [frame, line] : lines) out += line + "\n";
  return out;
}

}  // namespace scenes
