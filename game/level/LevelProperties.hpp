#pragma once

// What a map says of its level itself, in the map's own properties (Tiled's Map ▸ Map
// Properties): the level's name, shown under "LEVEL n READY!!!" and on the level select; its
// countdown, which also sets the stars' thresholds; and its song.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/LevelMusic.hpp"
#include "tmx/Map.hpp"

namespace engine {
class Resources;
}

namespace level {

inline constexpr std::string_view kNameProperty = "name";
inline constexpr std::string_view kCountdownProperty = "countdown";
inline constexpr std::string_view kMusicProperty = "music";
/// What fits under the intro's title and on the level select, in characters.
inline constexpr std::size_t kLongestName = 24;
/// The countdown without a "countdown" property, and the range one may give, seconds.
inline constexpr float kDefaultCountdown = 200.0f;
inline constexpr float kShortestCountdown = 10.0f;
inline constexpr float kLongestCountdown = 999.0f;
/// The songs "music" may name, in the order of LevelMusic.
inline constexpr std::string_view kMusicNames[] = {"main", "bonus", "boss"};

struct LevelProperties {
  std::string name;  ///< "" when the map gives none
  /// Seconds; none when the map gives none (the game's kDefaultCountdown).
  std::optional<float> countdown;
  LevelMusic music = LevelMusic::Main;
};

/// The map's properties; a value the game cannot use (a countdown that is no number in range,
/// a song of another name, a name too long to show) counts as none (a long name is cut short),
/// with a line in `problems` when given.
LevelProperties ReadLevelProperties(const tmx::Map& map, std::vector<std::string>* problems = nullptr);

/// The name the map of the text resource `resource` gives its level; "" when it gives none or
/// does not read.
std::string LevelNameOf(const engine::Resources& resources, std::string_view resource);

}  // namespace level
