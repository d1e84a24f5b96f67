#pragma once

// A player whose requests are only recorded, in a world with the game's input names and
// templates and the level's input component. The player's object carries the recording requests
// before its CharacterBehavior (which the input component reads the state and form of); without
// a controller that character never moves by itself.

#include <string>
#include <vector>

#include "engine/World.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/InputManager.hpp"
#include "game/player/PlayerRequests.hpp"
#include "game/scenes/GameSetup.hpp"

namespace testing_input {

class RecordingRequests final : public engine::Component, public PlayerRequests {
 public:
  float horizontal = 0.0f;
  float vertical = 0.0f;
  /// RunStart, RunStop, JumpStart, JumpStop and GoEnter in the order asked.
  std::vector<std::string> actions;

  void SetHorizontalMove(float value) override { horizontal = value; }
  void SetVerticalMove(float value) override { vertical = value; }
  void RunStart() override { actions.emplace_back("RunStart"); }
  void RunStop() override { actions.emplace_back("RunStop"); }
  void JumpStart() override { actions.emplace_back("JumpStart"); }
  void JumpStop() override { actions.emplace_back("JumpStop"); }
  void GoEnter() override { actions.emplace_back("GoEnter"); }
};

struct InputRig {
  engine::World world;
  engine::GameObject* playerObject = nullptr;
  RecordingRequests* requests = nullptr;
  CharacterBehavior* player = nullptr;

  InputRig() {
    scenes::Install(world);
    playerObject = &world.CreateObject("Player");
    playerObject->SetTag("Player");
    requests = &playerObject->AddComponent<RecordingRequests>();
    player = &playerObject->AddComponent<CharacterBehavior>();
    world.CreateObject("InputManager").AddComponent<InputManager>();
  }
  engine::Input& In() { return world.GetInput(); }
  /// One frame of `seconds`; returns the actions the player was asked for in it.
  std::string Frame(float seconds = 1.0f / 60.0f) {
    requests->actions.clear();
    world.Frame(seconds);
    std::string joined;
    for (const std::string& a : requests->actions) joined += (joined.empty() ? "" : ",") + a;
    return joined;
  }
};

}  // namespace testing_input
