#include "tools/replaybot/ReplaySearch.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "game/scenes/Playthrough.hpp"

namespace replaybot {
namespace {

// What the player does at `frame`: a jump held for `length` frames, standing still for them, or
// walking back left for them.
struct Action {
  enum class Kind { Jump, Wait, Back };
  Kind kind;
  std::uint64_t frame;
  std::uint64_t length;
};

// How one run went.
struct Trial {
  bool cleared = false;
  bool broken = false;  // the script did not read (a bad base)
  int rating = 0;
  int hearts = 0;
  float furthest = -1e9f;      // the furthest right the player got
  std::uint64_t failedAt = 0;  // the frame where walking on failed
  bool stuck = false;          // it failed by making no headway (standing at a wall, say)
  std::string story;
};

// What a boss's lost hit point is worth in headway: a stomp (10) is half a screen.
constexpr float kPerBossHitPoint = 0.6f;
// No headway for this long counts as a failure: the player is stuck at a wall or in a pit.
constexpr std::uint64_t kStuckFrames = 240;
// How much longer than a stuck run a way on must last to count without headway.
constexpr std::uint64_t kHoldOut = 60;
constexpr float kHeadway = 0.25f;
// Before the frame where a run failed: when to try a jump or a wait, how long to hold it.
constexpr std::uint64_t kLeads[] = {6, 10, 14, 18, 24, 30, 38, 46, 56, 70, 90};
constexpr std::uint64_t kJumpHolds[] = {10, 36};
constexpr std::uint64_t kWaitLeads[] = {10, 30, 60};
constexpr std::uint64_t kWaitLengths[] = {30, 75};
// After the frame where a player got stuck: how long to walk back (to what lies behind: a boss),
// and when to jump from where it stands.
constexpr std::uint64_t kBackLengths[] = {40, 80, 140};
constexpr std::uint64_t kStandingJumps[] = {15, 40, 70, 100, 140, 180, 230};

bool Better(const Trial& a, const Trial& b) {
  if (a.cleared != b.cleared) return a.cleared;
  if (a.cleared) return a.hearts != b.hearts ? a.hearts > b.hearts : a.rating > b.rating;
  if (a.furthest != b.furthest) return a.furthest > b.furthest;
  return a.failedAt > b.failedAt;
}

// Whether `next` is a way on from `here`: it clears the level or gets further; or, from a player
// stuck (at the level's end wall, say, while a boss lives), it holds out a second longer as far
// (walking back to meet what comes), so that the next choice can make headway from there.
bool WayOn(const Trial& here, const Trial& next) {
  if (next.cleared || next.furthest > here.furthest + 2.0f * kHeadway) return true;
  return here.stuck && next.furthest >= here.furthest && next.failedAt >= here.failedAt + kHoldOut;
}

class Searcher {
 public:
  Searcher(const engine::Resources& resources, const SearchOptions& options,
           const std::function<void(const std::string&)>& progress)
      : _resources(resources), _options(options), _progress(progress) {
    _walkFrom = std::max(options.startFrame, LastFrame(options.base) + 1);
    // A recording's start plays at the seed and frame time it was made at.
    _clock = scenes::Playthrough::ClockOf(options.base, "the base script");
    if (options.base.find(engine::InputScript::kSeed) == std::string::npos) _clock.seed = options.seed;
  }

  std::string Render(const std::vector<Action>& actions) const {
    struct Line {
      std::uint64_t frame;
      std::string text;
    };
    std::vector<Line> lines;
    const auto add = [&](std::uint64_t frame, const std::string& what) {
      lines.push_back({frame, std::to_string(frame) + " " + what});
    };
    add(_walkFrom, "Horizontal 1");
    if (_options.run) add(_walkFrom, "Run 1");
    for (const Action& a : actions) {
      if (a.kind == Action::Kind::Jump) {
        add(a.frame, "Jump 1");
        add(a.frame + a.length, "Jump 0");
      } else {
        add(a.frame, a.kind == Action::Kind::Wait ? "Horizontal 0" : "Horizontal -1");
        add(a.frame + a.length, "Horizontal 1");
      }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
    std::string text = _options.base;
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (const Line& line : lines) text += line.text + "\n";
    return text;
  }

  Trial Play(const std::vector<Action>& actions) {
    ++_tries;
    Trial trial;
    // Every run logs what the first one did; the first one's warnings and errors are told.
    engine::LogCapture log;
    const auto tellFirst = [&] {
      if (_tries != 1 || !_progress) return;
      for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info) _progress(line.text);
      }
    };
    scenes::Playthrough play(_resources, _options.level, _clock.seed);
    auto script = engine::InputScript::Parse(Render(actions), "replaybot", play.Input());
    if (!script) {
      trial.broken = true;
      trial.story = script.Error().ToString();
      tellFirst();
      return trial;
    }
    std::uint64_t lastHeadway = _walkFrom;
    // The countdown's whole budget, and a little for the level clear's second.
    const std::uint64_t most = static_cast<std::uint64_t>((play.Countdown() + 5.0f) / _clock.frameTime);
    for (std::uint64_t frame = 0; frame < most && !play.Cleared(); ++frame) {
      play.Frame(&script.Value(), _clock.frameTime);
      if (play.PlayerDead() || !play.Events().empty()) break;  // a death or the time-out
      if (frame < _walkFrom) continue;                         // the level settles behind the intro meanwhile
      const float x = play.PlayerAt().x + kPerBossHitPoint * static_cast<float>(play.BossDamage());
      if (x > trial.furthest + kHeadway) {
        trial.furthest = x;
        lastHeadway = frame;
      }
      if (frame - lastHeadway > kStuckFrames) break;
    }
    trial.cleared = play.Cleared();
    trial.rating = play.Rating();
    trial.hearts = play.Hearts();
    trial.stuck = play.Events().empty() && !trial.cleared;
    trial.failedAt = trial.stuck ? lastHeadway : play.Events().front().frame;
    trial.story = play.Story();
    tellFirst();
    return trial;
  }

  // The runs to try after a run of `actions` failed at `failedAt`: one more action before that
  // frame, and for a player stuck there, also a jump while it stands (for what comes to it: an
  // enemy, a boss, a platform).
  std::vector<std::vector<Action>> Candidates(const std::vector<Action>& actions, const Trial& failed) const {
    const std::uint64_t failedAt = failed.failedAt;
    std::uint64_t free = _walkFrom;
    if (!actions.empty()) free = actions.back().frame + actions.back().length + 1;
    std::vector<std::vector<Action>> candidates;
    const auto consider = [&](Action::Kind kind, std::uint64_t lead, std::uint64_t length) {
      if (failedAt < free + lead) return;
      std::vector<Action> next = actions;
      next.push_back({kind, failedAt - lead, length});
      candidates.push_back(std::move(next));
    };
    for (const std::uint64_t lead : kLeads) {
      for (const std::uint64_t hold : kJumpHolds) consider(Action::Kind::Jump, lead, hold);
    }
    for (const std::uint64_t lead : kWaitLeads) {
      for (const std::uint64_t length : kWaitLengths) consider(Action::Kind::Wait, lead, length);
    }
    if (failed.stuck) {
      const auto from = [&](Action::Kind kind, std::uint64_t later, std::uint64_t length) {
        std::vector<Action> next = actions;
        next.push_back({kind, std::max(free, failedAt) + later, length});
        candidates.push_back(std::move(next));
      };
      for (const std::uint64_t later : kStandingJumps) {
        for (const std::uint64_t hold : kJumpHolds) from(Action::Kind::Jump, later, hold);
      }
      for (const std::uint64_t length : kBackLengths) from(Action::Kind::Back, 0, length);
    }
    return candidates;
  }

  // The run as the worst of every jump `slack` frames early, on time and late (the waits stay):
  // a run kept is one a player can be that much off with, as the replay test plays it.
  Trial PlayForgiving(const std::vector<Action>& actions, std::uint64_t slack) {
    Trial worst = Play(actions);
    if (slack == 0 || actions.empty()) return worst;
    for (const bool late : {false, true}) {
      std::vector<Action> shifted = actions;
      for (Action& a : shifted) {
        if (a.kind == Action::Kind::Jump) a.frame = late ? a.frame + slack : a.frame - std::min(a.frame, slack);
      }
      Trial trial = Play(shifted);
      if (Better(worst, trial)) worst = std::move(trial);
    }
    return worst;
  }

  int Tries() const { return _tries; }

 private:
  static std::uint64_t LastFrame(const std::string& script) {
    std::uint64_t last = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line.substr(0, line.find('#')));
      std::uint64_t frame = 0;
      if (words >> frame) last = std::max(last, frame);
    }
    return last;
  }

  const engine::Resources& _resources;
  const SearchOptions& _options;
  const std::function<void(const std::string&)>& _progress;
  std::uint64_t _walkFrom = 0;
  scenes::Playthrough::Clock _clock;
  int _tries = 0;
};

}  // namespace

SearchResult Search(const engine::Resources& resources, const SearchOptions& options,
                    const std::function<void(const std::string&)>& progress) {
  Searcher searcher(resources, options, progress);
  // Each level of the stack: the actions so far, how that run went, and the ways on from it not
  // yet tried, best first.
  struct Step {
    std::vector<Action> actions;
    Trial trial;
    std::vector<std::pair<std::vector<Action>, Trial>> ways;
    bool expanded = false;
  };
  std::vector<Step> stack;
  stack.push_back({{}, searcher.Play({}), {}, false});
  Step best = stack.back();
  while (!stack.empty() && !stack.back().trial.cleared && !stack.back().trial.broken &&
         searcher.Tries() < options.maxTries) {
    Step& step = stack.back();
    if (!step.expanded) {
      step.expanded = true;
      for (auto& actions : searcher.Candidates(step.actions, step.trial)) {
        if (searcher.Tries() >= options.maxTries) break;
        Trial trial = searcher.PlayForgiving(actions, options.forgiveness);
        const bool cleared = trial.cleared;
        step.ways.emplace_back(std::move(actions), std::move(trial));
        if (cleared) break;
      }
      std::stable_sort(step.ways.begin(), step.ways.end(),
                       [](const auto& a, const auto& b) { return Better(a.second, b.second); });
    }
    // The best way on that gets further than this run did; none: this choice was a dead end.
    const auto next = std::find_if(step.ways.begin(), step.ways.end(),
                                   [&step](const auto& way) { return WayOn(step.trial, way.second); });
    if (next == step.ways.end()) {
      stack.pop_back();
      continue;
    }
    Step taken{next->first, next->second, {}, false};
    step.ways.erase(next);
    if (Better(taken.trial, best.trial)) {
      best = taken;
      if (progress) {
        progress("try " + std::to_string(searcher.Tries()) + ": " + std::to_string(best.actions.size()) + " actions, " +
                 best.trial.story);
      }
    }
    stack.push_back(std::move(taken));
  }
  SearchResult result;
  result.cleared = best.trial.cleared;
  result.rating = best.trial.rating;
  result.hearts = best.trial.hearts;
  result.tries = searcher.Tries();
  result.script = searcher.Render(best.actions);
  result.story = best.trial.story;
  return result;
}

}  // namespace replaybot
