#pragma once

// Searches for an input script that clears a level, played headless as the replay test plays
// it: a player who walks right from the end of the intro, and jumps or waits where walking on
// fails. Headway is how far right the player gets, and the hits a boss takes. Greedy, with backtracking: each run is played from the level's first frame; where it
// fails (the player dies, the time runs out, or it makes no headway for four seconds), jumps of
// two heights and short waits a little before that frame are tried (and, for a player stuck
// there, jumps from where it stands and walks back), each run also with every jump a few frames
// early and late; the one that takes the player furthest whatever the slack is kept, and when
// none takes it further the last choice is undone and the next best tried.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace replaybot {

struct SearchOptions {
  int level = 1;
  std::uint64_t seed = 1;
  /// The frame the walk starts at: the intro's curtain has gone by 2.5 s.
  std::uint64_t startFrame = 150;
  /// Hold "Run" as well as walking.
  bool run = false;
  /// How many runs of the level the search may play in all.
  int maxTries = 1500;
  /// Frames a player may press early or late: a run is kept only as far as it gets the player
  /// with every jump that much early and late too (0: exactly on its frame).
  std::uint64_t forgiveness = 3;
  /// A script (a recording of the level's start, say) whose lines come first; the walk starts
  /// after its last change.
  std::string base;
};

struct SearchResult {
  bool cleared = false;
  int rating = 0;
  int hearts = 0;
  int tries = 0;
  /// The script of the best run found (the clearing one, if any).
  std::string script;
  /// How the best run went (scenes::Playthrough::Story).
  std::string story;
};

/// `progress` hears one line per improvement.
SearchResult Search(const engine::Resources& resources, const SearchOptions& options,
                    const std::function<void(const std::string&)>& progress = {});

}  // namespace replaybot
