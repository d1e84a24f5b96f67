#pragma once

// A player character that only records the requests it gets, in a world with the game's input
// names and templates and the level's input component. Its own frame and physics work is
// switched off, so it needs no controller and never moves by itself.

#include <string>
#include <vector>

#include "engine/World.hpp"
#include "game/player/CharacterBehavior.hpp"
#include "game/player/InputManager.hpp"
#include "game/scenes/GameSetup.hpp"

namespace testing_input {

class RecordingPlayer final : public CharacterBehavior {
 public:
  float horizontal = 0.0f;
  float vertical = 0.0f;
  /// RunStart, RunStop, JumpStart and JumpStop in the order asked.
  std::vector<std::string> actions;

  void OnCreate() override {}
  void OnStart() override {}
  void OnFrame() override {}
  void OnPhysicsStep() override {}
  void SetHorizontalMove(float value) override { horizontal = value; }
  void SetVerticalMove(float value) override { vertical = value; }
  void RunStart() override { actions.emplace_back("RunStart"); }
  void RunStop() override { actions.emplace_back("RunStop"); }
  void JumpStart() override { actions.emplace_back("JumpStart"); }
  void JumpStop() override { actions.emplace_back("JumpStop"); }
};

struct InputRig {
  engine::World world;
  engine::GameObject* playerObject = nullptr;
  RecordingPlayer* player = nullptr;

  InputRig() {
    scenes::Install(world);
    playerObject = &world.CreateObject("Player");
    playerObject->SetTag("Player");
    player = &playerObject->AddComponent<RecordingPlayer>();
    world.CreateObject("InputManager").AddComponent<InputManager>();
  }
  engine::Input& In() { return world.GetInput(); }
  /// One frame of `seconds`; returns the actions the player was asked for in it.
  std::string Frame(float seconds = 1.0f / 60.0f) {
    player->actions.clear();
    world.Frame(seconds);
    std::string joined;
    for (const std::string& a : player->actions) joined += (joined.empty() ? "" : ",") + a;
    return joined;
  }
};

}  // namespace testing_input
