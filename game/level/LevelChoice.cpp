#include "game/level/LevelChoice.hpp"

#include <cctype>

#include "engine/World.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/level/LevelLoad.hpp"

LevelChoice* LevelChoice::instance = nullptr;

LevelChoice& LevelChoice::Of(engine::World& world) {
  if (instance) return *instance;
  engine::GameObject& object = world.CreateObject("LevelChoice");
  instance = &object.AddComponent<LevelChoice>();
  world.KeepAcrossScenes(object);
  return *instance;
}

std::string LevelChoice::MapResource(engine::World& world) {
  if (const auto file = PlayedFile()) return file->folder + "/" + file->name;
  return LevelLoad::MapResourceName(world.GetSettings().GetInt("CurrentLevel"));
}

std::string LevelChoice::Title(engine::World& world) {
  const auto file = PlayedFile();
  if (!file) return "LEVEL " + std::to_string(world.GetSettings().GetInt("CurrentLevel"));
  std::string title = file->name;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

LevelChoice::~LevelChoice() {
  if (instance == this) instance = nullptr;
}

void LevelChoice::OnCreate() { ClaimSingleInstance(instance, *this); }
