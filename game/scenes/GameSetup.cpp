/*
 * Assembles the game inside an engine world and reports on it afterwards. Install sets up the
 * physics layers and input, then registers the templates and the two scene builders; it has to run
 * before a scene is loaded. BuildGame puts the level scene together, handing the player and camera
 * on to the steps that attach to them. FindPlayer, LevelFailure and AddSummary look at the
 * resulting world through object tags, the GameManager registry and the stored settings, and leave
 * out whatever is absent.
 */
#include "game/scenes/GameSetup.hpp"

#include "engine/Camera.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Renderer.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/BossArena.hpp"
#include "game/enemies/GiveDamageToPlayer.hpp"
#include "game/enemies/Health.hpp"
#include "game/enemies/Snail.hpp"
#include "game/level/BackgroundManager.hpp"
#include "game/level/LevelLoad.hpp"
#include "game/level/MapRefusal.hpp"
#include "game/level/ScaleBackground.hpp"
#include "game/menu/ActionBindings.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/physics/LevelBottom.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/HudScene.hpp"
#include "game/scenes/LevelTemplates.hpp"
#include "game/scenes/PlayerTemplate.hpp"
#include "game/scenes/PlayerTools.hpp"

namespace scenes {
namespace {

engine::GameObject& AddMainCamera(engine::World& world) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition(player_tools_tuning::kCameraStart);
  camera.AddComponent<engine::Camera>().orthographicSize = player_tools_tuning::kOrthographicSize;
  return camera;
}

// The pictures are children of the camera, so the camera has to exist first. The manager keeps one
// sheet per style for each layer, plus the two renderers that show them; both start on entry 0.
void AddBackground(engine::World& world, engine::GameObject& camera) {
  engine::GameObject& background = world.CreateObject("Background");
  auto& manager = background.AddComponent<BackgroundManager>();
  manager.currentStyle = BackgroundManager::BACKGROUND_STYLE::DESERT1;
  // Index 2, for example, fills entry 2 with "Backgrounds/bg2_layer0.png" and
  // "Backgrounds/bg2_layer1.png".
  for (int index = 0; index < 6; ++index) {
    const auto sheet = [index](int layer) {
      return "Backgrounds/bg" + std::to_string(index) + "_layer" + std::to_string(layer) + ".png";
    };
    manager.layer1List[static_cast<std::size_t>(index)] = {sheet(0), 0, 0, 640, 360, 32.0f};
    manager.layer2List[static_cast<std::size_t>(index)] = {sheet(1), 0, 0, 640, 360, 32.0f};
  }
  // The layers follow the camera, far one first.
  for (int layer = 0; layer < 2; ++layer) {
    engine::GameObject& picture = world.CreateObject("BackgroundLayer" + std::to_string(layer), &camera);
    picture.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = layer == 0 ? manager.layer1List[0] : manager.layer2List[0];
    renderer.sortingLayer = "Background";
    // Both layers sit at the same depth, so this order alone puts layer 1 in front of layer 0.
    renderer.sortingOrder = layer;
    picture.AddComponent<ScaleBackground>();
    manager.layerBg[static_cast<std::size_t>(layer)] = &renderer;
  }
}

void BuildGame(engine::World& world) {
  // The level registry first: the others register with it and find it at their creation.
  engine::GameObject& managers = world.CreateObject("GameManager");
  managers.AddComponent<GameManager>();
  managers.AddComponent<LevelManager>();
  AudioManager::Create(world);
  AdmobAdManager::Create(world);
  // First, so the player's frame work sees the requests of the same frame.
  AddPlayerInput(world);
  engine::GameObject& player = BuildPlayer(world);
  AddPlayerTools(player);

  engine::GameObject& camera = AddMainCamera(world);
  AddLevelCamera(camera);
  AddBackground(world, camera);

  AddHud(world);
  AddIntro(world);

  engine::GameObject& level = world.CreateObject("Level");
  level.AddComponent<LevelBottom>();
  level.AddComponent<BossArena>();
  // The level loader gets the player's id, so BuildPlayer must have run by now.
  level.AddComponent<LevelLoad>().playerPre = player.Id();
}

// NORMAL leaves the switch for the last return, so a value outside the enumeration also reads
// "normal". Without a default case, compilers that check enum switches can point out a form that
// was added but not handled.
const char* FormName(CharacterBehavior::STATE form) {
  switch (form) {
    case CharacterBehavior::STATE::MUSHROOM:
      return "mushroom";
    case CharacterBehavior::STATE::FLOWER:
      return "flower";
    case CharacterBehavior::STATE::NORMAL:
      break;
  }
  return "normal";
}

// The order of the tests is their precedence: an inactive player reads "finished" even if it is
// also dead or in a pipe, and a dead one in a pipe reads "dead".
const char* StateName(const CharacterBehavior& character) {
  if (!character.Owner().IsActiveInHierarchy()) return "finished";
  if (character.IsDead()) return "dead";
  if (character.goThrough) return "pipe";
  return "alive";
}

// An enemy is an object tagged "Enemy" that has not been destroyed, active or not. It is knocked
// out from the moment its Health runs out, its Snail dies or its GiveDamageToPlayer knocks it out,
// through its fall and after its deactivation; until then it is alive, whatever it carries.
bool IsKnockedOut(const engine::GameObject& enemy) {
  // An enemy may lack some of these components, so each is checked for null before it is asked; a
  // single yes is enough.
  const auto* health = enemy.GetComponent<Health>();
  const auto* snail = enemy.GetComponent<Snail>();
  const auto* touch = enemy.GetComponent<GiveDamageToPlayer>();
  return (health && health->IsDead()) || (snail && snail->IsDead()) || (touch && touch->IsKnockedOut());
}

void AddEnemies(const engine::World& world, engine::JsonLine& summary) {
  int alive = 0;
  int knockedOut = 0;
  for (const auto& object : world.Objects()) {
    if (!object->CompareTag("Enemy") || object->IsDestroying()) continue;
    // The conditional picks which counter to increment, so an enemy lands in exactly one of them.
    // With three enemies, one of them knocked out, the summary gets "enemies" 2 and "knockedOut"
    // 1: the first is not the total.
    ++(IsKnockedOut(*object) ? knockedOut : alive);
  }
  summary.Add("enemies", alive).Add("knockedOut", knockedOut);
}

// The stored progress: the highest unlocked level and the rating of every level that has one.
void AddProgress(engine::World& world, engine::JsonLine& summary) {
  const engine::SettingsStore& settings = world.GetSettings();
  summary.Add("unlocked", settings.GetInt("Level"));
  std::string stars;
  // The bound is the highest level that has a map, so a rating stored for a level beyond it is not
  // listed.
  for (int level = 1; level <= CountLevelMaps(world.GetResources()); ++level) {
    const std::string key = "Star" + std::to_string(level);
    // Asking for the key tells a level without a rating from one whose stored value is 0.
    if (!settings.HasKey(key)) continue;
    // JSON keys must be strings, hence the quoted number. Ratings of 3 for level 1 and 2 for level
    // 3 give "1":3,"3":2, and no ratings at all give an empty object.
    stars += (stars.empty() ? "" : ",") + engine::JsonQuote(std::to_string(level)) + ":" +
             std::to_string(settings.GetInt(key));
  }
  summary.AddRaw("stars", "{" + stars + "}");
}

}  // namespace

void DeclareInput(engine::Input& input) {
  for (const char* axis : {"Horizontal", "Vertical"}) input.DeclareAxis(axis);
  for (const char* button : {"Jump", "Run", "Down", "Fire", "Pause"}) input.DeclareButton(button);
  for (std::string_view key : engine::MenuKeys::kAll) input.DeclareButton(std::string(key));
  input.DeclareButton(std::string(engine::AppButtons::kBack));
  actions::Declare(input.Bindings());
}

void Install(engine::World& world) {
  physics::InstallPhysicsLayers(world);
  DeclareInput(world.GetInput());
  // Stored bindings are loaded after the defaults are declared, so the player's own choices apply
  // on top of them.
  world.GetInput().Bindings().Load(world.GetSettings());
  RegisterLevelTemplates(world);
  world.RegisterScene(kHomeScene, BuildHome);
  world.RegisterScene(kGameScene, BuildGame);
}

// Goes through all objects without asking whether they are active, which is how a deactivated
// player is still found. The first live object tagged "Player" decides: if it has no
// CharacterBehavior, the result is null.
const CharacterBehavior* FindPlayer(const engine::World& world) {
  for (const auto& object : world.Objects()) {
    if (object->CompareTag("Player") && !object->IsDestroying()) return object->GetComponent<CharacterBehavior>();
  }
  return nullptr;
}

// A recorded refusal is checked first and names its own level, since the level scene may be gone
// by then. Otherwise only a LevelLoad without a map counts as a failure; having no LevelLoad, as
// on the home screen, gives an empty string.
std::string LevelFailure(const engine::World& world) {
  const auto failure = [](int level) { return "level " + std::to_string(level) + " could not be built from its map"; };
  if (const MapRefusal* refusal = MapRefusal::Find(world)) return failure(refusal->level);
  const LevelLoad* level = GameManager::Entry(world, &GameManager::_levelLoad);
  if (!level || level->Map()) return {};
  return failure(level->LevelIndex());
}

// A key is written only when its source exists, so a reader of the summary must expect missing
// keys. Outside a level there is no "map" or "enemies", for instance.
void AddSummary(engine::World& world, engine::JsonLine& summary) {
  summary.Add("level", world.GetSettings().GetInt("CurrentLevel"));
  const GameManager* registry = GameManager::Of(world);
  // Stays null without a registry, so the later tests of level need no second check of the
  // registry.
  const LevelLoad* level = registry ? registry->_levelLoad : nullptr;
  if (level) summary.Add("map", level->mapName);
  if (engine::GameObject* player = world.FindWithTag("Player")) {
    const engine::Vec3 p = player->GetTransform().Position();
    summary.AddRaw("player", "[" + engine::JsonNumber(p.x) + "," + engine::JsonNumber(p.y) + "]");
  }
  // Position and character come from separate lookups, and each result is tested by itself.
  if (const CharacterBehavior* character = FindPlayer(world)) {
    summary.Add("form", FormName(character->currentState)).Add("state", StateName(*character));
  }
  // The level's counters, while there is a level.
  if (registry) {
    summary.Add("hearts", registry->_heart).Add("coins", registry->_gotCoin);
    if (level) AddEnemies(world, summary);
    summary.Add("blocksBroken", registry->blocksBroken);
  }
  if (const UIManager* hud = registry ? registry->_uiManager : nullptr) {
    summary.Add("timeLeft", static_cast<double>(hud->TimeLeft()));
    if (!hud->ShowingPanel().empty()) summary.Add("panel", hud->ShowingPanel());
    // Cleared once the level clear has rated the level (a second after the gate or the boss).
    summary.Add("cleared", hud->ClearedRating() > 0);
    // "rating" appears only along with a true "cleared", so a 0 is never written.
    if (hud->ClearedRating() > 0) summary.Add("rating", hud->ClearedRating());
  }
  // Progress comes from the settings and the map names, not from the level's objects, so it is
  // added in every scene.
  AddProgress(world, summary);
}

}  // namespace scenes
