/*
 * Turns a map's own properties into checked level settings, each read separately so that one bad
 * value leaves the others in force. A countdown or song that fails its check keeps the struct's
 * default, and a line goes to the caller's list when there is one. LevelNameOf starts from a
 * resource instead: it loads the text, parses it as a map and runs the same reading, so its names
 * obey the same length limit.
 */
#include "game/level/LevelProperties.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "compat/CharConv.hpp"
#include "engine/Resources.hpp"
#include "tmx/Loader.hpp"

namespace level {
namespace {

// A countdown as Tiled writes it: an int or a float property, or a string of a plain number.
std::optional<double> Seconds(const tmx::Property& p) {
  // floatValue is read for int properties too, so this counts on the loader filling it for both
  // types.
  if (p.type == tmx::PropertyType::Int || p.type == tmx::PropertyType::Float) return p.floatValue;
  if (p.type != tmx::PropertyType::String) return std::nullopt;
  double seconds = 0.0;
  const char* end = p.value.data() + p.value.size();
  const auto [stop, error] = compat::FromChars(p.value.data(), end, seconds);
  // The number must use up the whole string: "120" passes, while "120s" stops at the s and gives
  // none.
  if (error != std::errc() || stop != end) return std::nullopt;
  return seconds;
}

}  // namespace

LevelProperties ReadLevelProperties(const tmx::Map& map, std::vector<std::string>* problems) {
  LevelProperties level;
  const auto problem = [problems](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  if (const tmx::Property* name = tmx::FindProperty(map.properties, kNameProperty)) {
    level.name = name->value;
    if (level.name.size() > kLongestName) {
      problem("the map's \"name\" is longer than " + std::to_string(kLongestName) +
              " characters; it is cut short where it shows");
      level.name.resize(kLongestName);
    }
  }
  if (const tmx::Property* countdown = tmx::FindProperty(map.properties, kCountdownProperty)) {
    const std::optional<double> seconds = Seconds(*countdown);
    // Both ends are in range: 10 and 999 are taken, while 9.5 is refused and leaves the countdown
    // unset.
    if (seconds && std::isfinite(*seconds) && *seconds >= kShortestCountdown && *seconds <= kLongestCountdown) {
      level.countdown = static_cast<float>(*seconds);
    } else {
      problem("the map's \"countdown\" \"" + countdown->value + "\" is no number of seconds from " +
              std::to_string(static_cast<int>(kShortestCountdown)) + " to " +
              std::to_string(static_cast<int>(kLongestCountdown)) + "; the level counts down from " +
              std::to_string(static_cast<int>(kDefaultCountdown)));
    }
  }
  if (const tmx::Property* music = tmx::FindProperty(map.properties, kMusicProperty)) {
    const auto found = std::find(std::begin(kMusicNames), std::end(kMusicNames), music->value);
    if (found != std::end(kMusicNames)) {
      // The index is cast straight to the enum, so "boss", found at 2, becomes the LevelMusic of
      // value 2; reordering either list alone would switch songs.
      level.music = static_cast<LevelMusic>(found - std::begin(kMusicNames));
    } else {
      problem("the map's \"music\" \"" + music->value +
              "\" is none of \"main\", \"bonus\" and \"boss\"; the level "
              "plays the main song");
    }
  }
  return level;
}

std::string LevelNameOf(const engine::Resources& resources, std::string_view resource) {
  const auto text = resources.LoadText(resource);
  if (!text) return {};
  tmx::LoadOptions options;
  options.root = resources.Root() / "Maps";
  const auto map = tmx::ParseMap(*text, std::string(resource) + ".tmx", options);
  // No problem list is passed, so a name that is too long is cut here silently.
  return map ? ReadLevelProperties(map.Value()).name : std::string();
}

}  // namespace level
