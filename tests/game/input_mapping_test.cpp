/*
 * Checks how InputManager turns buttons and axes into requests to the player, using an InputRig
 * whose Frame() steps the world and returns the actions asked for in that frame as text. Scripted
 * cases go through Play, which joins those per-frame texts into one log to compare; the others set
 * input directly and step by hand. The zone tests also write the character's BehaviorState before
 * pressing Jump. The last two cover a world with no player and one whose player is destroyed.
 */
#include "game/player/InputManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/InputScript.hpp"
#include "game/player/ButtonActivated.hpp"
#include "tests/game/input_spy_player.hpp"

namespace {

using testing_input::InputRig;

// Plays `script` for `frames` frames; returns "frame:actions" for every frame with any.
std::string Play(InputRig& rig, const std::string& script, int frames) {
  auto parsed = engine::InputScript::Parse(script, "script", rig.In());
  // A script that does not parse yields a text no case expects, so the comparison fails and prints
  // the parse error.
  if (!parsed) return "bad script: " + parsed.Error().ToString();
  auto& changes = *parsed;
  std::string log;
  for (int frame = 0; frame < frames; ++frame) {
    // Changes go in before the frame is stepped, so a line starting with 4 is seen by frame 4
    // itself.
    changes.Apply(static_cast<std::uint64_t>(frame), rig.world);
    const std::string actions = rig.Frame();
    // Quiet frames leave no entry: Jump held from 0 to 4 over six frames logs "0:JumpStart
    // 4:JumpStop".
    if (!actions.empty()) log += (log.empty() ? "" : " ") + std::to_string(frame) + ":" + actions;
  }
  return log;
}

TEST(InputManager, ButtonsBecomeMovementRequests) {
  struct Case {
    const char* name;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"holding Run asks to run every frame, so a run starts on landing", "0 Run 1\n3 Run 0\n",
       "0:RunStart 1:RunStart 2:RunStart 3:RunStop"},
      {"Jump pressed jumps once however long it is held; released ends it", "0 Jump 1\n4 Jump 0\n",
       "0:JumpStart 4:JumpStop"},
      {"a tap within one frame both starts and stops", "1 Jump 1\n1 Jump 0\n1 Run 1\n1 Run 0\n",
       "1:RunStart,RunStop,JumpStart,JumpStop"},
      {"run and jump together, run first", "0 Run 1\n0 Jump 1\n1 Jump 0\n1 Run 0\n",
       "0:RunStart,JumpStart 1:RunStop,JumpStop"},
      {"axes and Fire alone ask for no action", "0 Horizontal 1\n0 Vertical -1\n1 Fire 1\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputRig rig;
    // Six frames run past the last scripted change, at frame 4, so an action wrongly repeated
    // after a release would show in the log.
    EXPECT_EQ(Play(rig, c.script, 6), c.expected);
  }
}

TEST(InputManager, AxesPassThroughRawEveryFrame) {
  InputRig rig;
  // Inside the character's dead zone: the input layer passes it on as it is.
  EXPECT_EQ(Play(rig, "0 Horizontal 0.05\n0 Vertical -0.3\n", 1), "");
  EXPECT_FLOAT_EQ(rig.requests->horizontal, 0.05f);
  EXPECT_FLOAT_EQ(rig.requests->vertical, -0.3f);
  rig.In().SetAxis("Horizontal", -1.0f);
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.requests->horizontal, -1.0f);
}

TEST(InputManager, DownPressedAsksToEnterAPipeOncePerPress) {
  InputRig rig;
  rig.In().SetButton("Down", true);
  EXPECT_EQ(rig.Frame(), "GoEnter");
  EXPECT_EQ(rig.Frame(), "") << "still held: not pressed again";
  rig.In().SetButton("Down", false);
  // Released and pressed again between two frames, the button is down at both, yet this must count
  // as a new press.
  rig.In().SetButton("Down", true);
  EXPECT_EQ(rig.Frame(), "GoEnter");
}

// Counts its triggers, so a test can tell a worked zone from a Jump that was merely swallowed.
class CountingZone final : public ButtonActivated {
 public:
  int presses = 0;
  void TriggerButtonAction() override { ++presses; }
};

TEST(InputManager, JumpInsideAButtonActivatedZoneWorksTheZoneInstead) {
  struct Case {
    const char* name;
    bool inZone, hasZone, dead;
    int presses;
    const char* actions;
  };
  const Case cases[] = {
      {"in a zone: the zone, no jump", true, true, false, 1, ""},
      {"in a zone while dead: neither", true, true, true, 0, ""},
      {"the zone flag without a zone: no jump", true, false, false, 0, ""},
      {"a zone known but not inside: a jump", false, true, false, 0, "JumpStart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputRig rig;
    rig.Frame();  // the character's first start clears the zone it knows
    auto& zone = rig.world.CreateObject("Zone").AddComponent<CountingZone>();
    CharacterBehaviorState& state = rig.player->BehaviorState;
    state.InButtonActivatedZone = c.inZone;
    // The zone object exists in every case; only the character's knowledge of it varies, so its
    // count can be checked even when the pointer is null.
    state.ButtonActivatedZone = c.hasZone ? &zone : nullptr;
    state.IsDead = c.dead;
    rig.In().SetButton("Jump", true);
    EXPECT_EQ(rig.Frame(), c.actions);
    EXPECT_EQ(zone.presses, c.presses);
    rig.Frame();  // held: no second press
    EXPECT_EQ(zone.presses, c.presses);
  }
}

TEST(InputManager, AZoneThatHasGoneIsNeitherWorkedNorJumpedFrom) {
  InputRig rig;
  rig.Frame();  // the character's first start clears the zone it knows
  engine::GameObject& object = rig.world.CreateObject("Zone");
  CharacterBehaviorState& state = rig.player->BehaviorState;
  state.InButtonActivatedZone = true;
  state.ButtonActivatedZone = &object.AddComponent<CountingZone>();
  rig.world.Destroy(object);
  // The flag is still set and the zone reference was not cleared by the test, so the Jump below
  // meets a character that still counts as inside a destroyed zone.
  rig.Frame();
  rig.In().SetButton("Jump", true);
  EXPECT_EQ(rig.Frame(), "");
}

TEST(InputManager, WithoutAPlayerItDoesNothing) {
  engine::World world;
  scenes::Install(world);
  auto& input = world.CreateObject("InputManager").AddComponent<InputManager>();
  world.GetInput().SetButton("Jump", true);
  world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(input.Player.IsSet());
}

TEST(InputManager, APlayerRemovedFromTheLevelIsLetGo) {
  InputRig rig;
  rig.world.Destroy(*rig.playerObject);
  // One frame passes without input after the removal, before buttons and axes change.
  rig.world.Frame(1.0f / 60.0f);
  rig.In().SetButton("Jump", true);
  rig.In().SetAxis("Horizontal", 1.0f);
  rig.world.Frame(1.0f / 60.0f);  // nothing to drive, nothing touched (the sanitizers watch)
  EXPECT_EQ(rig.world.FindWithTag("Player"), nullptr);
}

}  // namespace
