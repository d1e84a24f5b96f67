/*
 * Tells which map the level scene builds and how it is titled. The world's single LevelChoice may
 * hold a map file; without one, both answers come from the "CurrentLevel" setting. The queries
 * make no choice object, only Of does.
 */
#include "game/level/LevelChoice.hpp"

#include <cctype>
#include <charconv>

#include "engine/World.hpp"
#include "game/core/SingleInstance.hpp"

int LevelChoice::LevelOfMapName(std::string_view name) {
  if (!name.starts_with(kMapResourcePrefix)) return 0;
  const std::string_view digits = name.substr(kMapResourcePrefix.size());
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // from_chars stops at the first character that is no digit, so "Level3b" reads as 3 but ends
  // short of the name's end and is refused. "Level" alone gives an error, and "Level0" fails the
  // last test.
  if (error != std::errc() || end != digits.data() + digits.size() || level < 1) return 0;
  return MapResourceName(level) == name ? level : 0;  // "Level07" names no level
}

LevelChoice* LevelChoice::Instance(const engine::World& world) { return world.Single<LevelChoice>(); }

LevelChoice& LevelChoice::Of(engine::World& world) {
  if (LevelChoice* choice = Instance(world)) return *choice;
  engine::GameObject& object = world.CreateObject("LevelChoice");
  LevelChoice& choice = object.AddComponent<LevelChoice>();
  world.MakeSingle(choice);
  world.KeepAcrossScenes(object);
  return choice;
}

std::optional<LevelChoice::MapFile> LevelChoice::PlayedFile(const engine::World& world) {
  const LevelChoice* choice = Instance(world);
  return choice ? choice->mapFile : std::optional<MapFile>();
}

std::string LevelChoice::MapResource(engine::World& world) {
  if (const auto file = PlayedFile(world)) return file->folder + "/" + file->name;
  return MapResourceName(world.GetSettings().GetInt("CurrentLevel"));
}

std::string LevelChoice::Title(engine::World& world) {
  const auto file = PlayedFile(world);
  if (!file) return "LEVEL " + std::to_string(world.GetSettings().GetInt("CurrentLevel"));
  std::string title = file->name;
  // toupper is undefined for negative values, which a plain char can hold for letters outside
  // ASCII, hence the cast to unsigned char.
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

void LevelChoice::OnCreate() { ClaimSingleInstance(*this); }
