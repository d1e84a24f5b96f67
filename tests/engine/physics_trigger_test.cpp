/*
 * Checks when two box colliders begin, keep and end a trigger contact, and which components are
 * told about it. Tests build objects in a World, run frames, and compare what the callbacks wrote
 * with an expected list. Listener components append lines to a journal they share by reference,
 * and Take empties it between steps, so a comparison covers just the lines written since the last
 * one. Lists are compared in exact order, so the order in which objects and components are made is
 * part of what is tested. Later tests change or destroy objects from inside hooks, to pin down
 * what is still reported in the same step, at frame end and in the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// The expected journals rely on Frame(kStep) running exactly one physics step, Frame(2 * kStep)
// two, and Frame(0.0f) none.
constexpr float kStep = 0.02f;

// Writes "listener:enter:other" lines into a shared journal.
struct Listener final : Component {
  // The journal is held by reference and must stay in place for as long as callbacks can arrive.
  // In the initialisers the name outside the parentheses is the member and the one inside is the
  // parameter.
  Listener(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  // The line starts with the listener's own name, not its object's, so two listeners on one object
  // can be told apart: "zone2:enter:rock" comes from a second listener on the object "zone".
  void Note(const char* what, Collider& other) { journal.push_back(name + ":" + what + ":" + other.Owner().Name()); }
  std::vector<std::string>& journal;
  std::string name;
};

using Journal = std::vector<std::string>;

// Moves the lines out and leaves the same vector object empty, so the references held by listeners
// stay valid and the next comparison starts from nothing.
Journal Take(Journal& journal) { return std::exchange(journal, {}); }

// Listeners made by Box refer to this object's journal, so a fixture has to stay where it was
// built and must not be copied or moved once it has boxes.
struct Fixture {
  World world;
  Journal journal;

  // Makes a unit box whose listener carries the object's name. The listener goes on before any
  // component a test adds to the returned object, so it writes its line before those components
  // act.
  GameObject& Box(const std::string& name, Vec2 center, bool trigger, int layer = 0) {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(Vec3(center, 0.0f));
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(trigger);
    o.AddComponent<Listener>(journal, name);
    return o;
  }
  void Step() { world.Frame(kStep); }
};

TEST(PhysicsTriggers, EnterStayExitAsATriggerPassesAStaticBox) {
  Fixture f;
  GameObject& zone = f.Box("zone", {0, 0}, true);
  f.Box("wall", {3, 0}, false);
  f.world.Frame(0.0f);
  // Centres of the moving zone; the wall stays at 3 and unit boxes meet when their centres are 1
  // apart. At 1.0 the distance is 2, so nothing happens; 2.2 gives 0.8 and the contact begins; 2.5
  // and 3.9 give 0.5 and 0.9, so it goes on; 4.5 gives 1.5 and it ends; at 6.0 there is nothing
  // left to end.
  const float positions[] = {1.0f, 2.2f, 2.5f, 3.9f, 4.5f, 6.0f};
  const Journal expected[] = {
      {},
      {"zone:enter:wall", "wall:enter:zone"},
      {"zone:stay:wall", "wall:stay:zone"},
      {"zone:stay:wall", "wall:stay:zone"},
      {"zone:exit:wall", "wall:exit:zone"},
      {},
  };
  for (std::size_t i = 0; i < std::size(positions); ++i) {
    SCOPED_TRACE(positions[i]);
    zone.GetTransform().SetPosition({positions[i], 0, 0});
    f.Step();
    EXPECT_EQ(Take(f.journal), expected[i]);
  }
}

// Each call goes to the components whose class has that hook; a contact goes on unheard when
// neither side listens to it going on, and its start and end still reach those that listen.
TEST(PhysicsTriggers, EachCallReachesTheComponentsWithThatHook) {
  struct EntersOnly final : Component {
    explicit EntersOnly(Journal& journal) : journal(journal) {}
    void OnTriggerEnter(Collider& other) override { journal.push_back("enter:" + other.Owner().Name()); }
    Journal& journal;
  };
  struct StaysAndLeaves final : Component {
    explicit StaysAndLeaves(Journal& journal) : journal(journal) {}
    void OnTriggerStay(Collider& other) override { journal.push_back("stay:" + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { journal.push_back("exit:" + other.Owner().Name()); }
    Journal& journal;
  };
  // Both rounds run the same three steps: overlap begins, rests, ends. With StaysAndLeaves on the
  // body, the coin hears the start and the body hears the rest and the end. With EntersOnly on
  // both sides, only the two starts are written, although the overlap still rests and ends.
  for (const bool staysHeard : {true, false}) {
    SCOPED_TRACE(staysHeard ? "one side hears it go on" : "nobody hears it go on");
    World world;
    Journal journal;
    GameObject& coin = world.CreateObject("coin");
    coin.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(true);
    coin.AddComponent<EntersOnly>(journal);
    GameObject& body = world.CreateObject("body");
    body.GetTransform().SetPosition({5, 0, 0});
    body.AddComponent<BoxCollider>(Vec2(1.0f));
    if (staysHeard) {
      body.AddComponent<StaysAndLeaves>(journal);
    } else {
      body.AddComponent<EntersOnly>(journal);
    }
    world.Frame(0.0f);
    body.GetTransform().SetPosition({0.5f, 0, 0});
    world.Frame(kStep);
    world.Frame(kStep);
    body.GetTransform().SetPosition({5, 0, 0});
    world.Frame(kStep);
    const Journal expected =
        staysHeard ? Journal{"enter:body", "stay:coin", "exit:coin"} : Journal{"enter:body", "enter:coin"};
    EXPECT_EQ(journal, expected);
  }
}

TEST(PhysicsTriggers, ResultsDependOnTriggerFlagsDistanceAndHierarchy) {
  struct Case {
    const char* name;
    bool aTrigger, bTrigger;
    float bx;  // b's centre; a is at 0, both unit boxes
    bool bIsChildOfA;
    bool contact;
  };
  // Unit boxes at distance 1.0 just touch. The two cases beyond that bracket the tolerance: a gap
  // of half kContactOffset still counts as contact, a gap of twice kContactOffset does not.
  const Case cases[] = {
      {"trigger and solid", true, false, 0.5f, false, true},
      {"two triggers", true, true, 0.5f, false, true},
      {"two solids report nothing", false, false, 0.5f, false, false},
      {"touching edges count", true, false, 1.0f, false, true},
      {"within the contact offset", true, false, 1.0f + engine::kContactOffset * 0.5f, false, true},
      {"apart", true, false, 1.0f + engine::kContactOffset * 2.0f, false, false},
      {"a child never pairs with its parent", true, true, 0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    GameObject& a = f.Box("a", {0, 0}, c.aTrigger);
    GameObject& b = f.Box("b", {c.bx, 0}, c.bTrigger);
    // The parent sits at the origin, so the child's local and world positions are equal and the
    // boxes still overlap at 0.5. Only the hierarchy can be what stops the pair.
    if (c.bIsChildOfA) b.GetTransform().SetParent(&a.GetTransform());
    f.Step();
    const Journal expected = c.contact ? Journal{"a:enter:b", "b:enter:a"} : Journal{};
    EXPECT_EQ(Take(f.journal), expected);
  }
}

TEST(PhysicsTriggers, EveryActiveComponentHearsAndRestingPairsStayEveryStep) {
  Fixture f;
  GameObject& zone = f.Box("zone", {0, 0}, true);
  zone.AddComponent<Listener>(f.journal, "zone2");
  // Disabled before the first step, so a line starting with "off" in any journal below would fail
  // the comparison.
  zone.AddComponent<Listener>(f.journal, "off").SetEnabled(false);
  f.Box("rock", {0.5f, 0}, false);
  f.Step();
  EXPECT_EQ(Take(f.journal), (Journal{"zone:enter:rock", "zone2:enter:rock", "rock:enter:zone"}));
  // Nothing moves in these steps, so this also shows that a resting pair is reported again in
  // every step and not only when a collider changes.
  for (int i = 0; i < 3; ++i) {
    f.Step();
    EXPECT_EQ(Take(f.journal), (Journal{"zone:stay:rock", "zone2:stay:rock", "rock:stay:zone"}));
  }
  f.world.Frame(0.0f);  // no step, no report
  EXPECT_TRUE(f.journal.empty());
}

TEST(PhysicsTriggers, ObjectsOfCollidersOnlyAreHeardOnceTheyGetAListener) {
  Fixture f;
  GameObject& spikes = f.world.CreateObject("spikes");
  spikes.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(true);
  GameObject& ground = f.world.CreateObject("ground");
  ground.GetTransform().SetPosition({0.5f, 0, 0});
  ground.AddComponent<BoxCollider>(Vec2(1.0f));
  f.Step();
  f.Step();
  EXPECT_EQ(f.world.GetPhysics().ContactCount(), 0u);  // nobody hears it: not kept
  ground.AddComponent<Listener>(f.journal, "ground");  // resting, not moved: heard from now on
  f.Step();
  // The boxes have overlapped for two steps already, yet the first report is an enter, because no
  // contact was kept while nobody listened. Spikes has no listener, so there is one line and not
  // two.
  EXPECT_EQ(Take(f.journal), (Journal{"ground:enter:spikes"}));
  f.Step();
  EXPECT_EQ(Take(f.journal), (Journal{"ground:stay:spikes"}));
  EXPECT_EQ(f.world.GetPhysics().ContactCount(), 1u);
}

// Colliders on one spot whose objects hear nothing make no contacts among themselves, however
// many; each pairs with a listener among them, which hears every one.
TEST(PhysicsTriggers, CollidersNobodyHearsMakeNoContactsAmongThemselves) {
  Fixture f;
  GameObject& level = f.world.CreateObject("level");
  // Centres run from 0 to 0.199, so every box overlaps every other, which could make up to 200 *
  // 199 / 2 = 19900 pairs. Parents and trigger flags are mixed so that the zero count does not
  // depend on one kind of box.
  for (int i = 0; i < 200; ++i) {
    GameObject& box = f.world.CreateObject("box", i % 2 == 0 ? &level : nullptr);
    box.GetTransform().SetPosition({0.001f * static_cast<float>(i), 0.0f, 0.0f});
    box.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(i % 3 != 0);
  }
  f.Step();
  f.Step();
  EXPECT_EQ(f.world.GetPhysics().ContactCount(), 0u);
  // Being a trigger, it pairs with the solid boxes as well as the trigger ones. The farthest
  // centre is 0.5 away, well within reach.
  f.Box("listener", {0.5f, 0.0f}, true);
  f.Step();
  EXPECT_EQ(Take(f.journal).size(), 200u);  // one enter from each
  EXPECT_EQ(f.world.GetPhysics().ContactCount(), 200u);
}

TEST(PhysicsTriggers, LayerSwitchAndLayerChangeEndAndRestoreContacts) {
  Fixture f;
  engine::Physics& physics = f.world.GetPhysics();
  GameObject& player = f.Box("player", {0, 0}, true, 9);
  f.Box("enemy", {0.5f, 0}, false, 12);
  f.Step();
  Take(f.journal);
  // Neither object moves in this test, so the exit must come from the layer rule alone.
  physics.IgnoreLayerCollision(9, 12);
  f.Step();
  EXPECT_EQ(Take(f.journal), (Journal{"player:exit:enemy", "enemy:exit:player"}));
  f.Step();
  // The end is reported once; a pair that stays ignored is silent from then on.
  EXPECT_TRUE(Take(f.journal).empty());
  physics.IgnoreLayerCollision(9, 12, false);
  f.Step();
  // A restored pair starts over with an enter, not a stay, because its earlier contact was ended.
  EXPECT_EQ(Take(f.journal), (Journal{"player:enter:enemy", "enemy:enter:player"}));
  // Layers 9 and 12 collide again by now, and the player is still on 9, so this rule has no effect
  // until the next line moves the player to 13.
  physics.IgnoreLayerCollision(13, 12);
  player.SetLayer(13);
  f.Step();
  EXPECT_EQ(Take(f.journal), (Journal{"player:exit:enemy", "enemy:exit:player"}));
}

// Does one thing to the world in its physics-step hook, once, on the step it is told.
struct StepAction final : Component {
  std::function<void()> action;
  int when = 1;
  int steps = 0;
  void OnPhysicsStep() override {
    // The count passes `when` a single time, so the action does not repeat on later steps.
    if (++steps == when) action();
  }
};

// The hook runs before the step's contacts are worked out, so a change made in it shows up in the
// journal of that same step: moving the other box away gives exits at once, and a spawned box
// gives enters at once.
TEST(PhysicsTriggers, CollidersChangedDuringAStepReportAfterIt) {
  struct Case {
    const char* name;
    std::function<void(Fixture&, GameObject& other)> change;
    Journal afterStep;
    Journal afterNextStep;
  };
  const Case cases[] = {
      {"spawned overlapping",
       [](Fixture& f, GameObject&) {
         f.world.Spawn("new", {0.2f, 0, 0});
       },
       {"zone:stay:other", "other:stay:zone", "zone:enter:new", "new:enter:zone"},
       {"zone:stay:other", "other:stay:zone", "zone:stay:new", "new:stay:zone"}},
      {"moved away",
       [](Fixture&, GameObject& other) {
         other.GetTransform().SetPosition({5, 0, 0});
       },
       {"zone:exit:other", "other:exit:zone"},
       {}},
      {"destroyed: only the survivor hears the exit",
       [](Fixture& f, GameObject& other) { f.world.Destroy(other); },
       {"zone:exit:other"},
       {}},
      {"collider disabled: both hear the exit",
       [](Fixture&, GameObject& other) { other.GetComponent<BoxCollider>()->SetEnabled(false); },
       {"zone:exit:other", "other:exit:zone"},
       {}},
      {"object deactivated: its components are off, the zone hears the exit",
       [](Fixture&, GameObject& other) { other.SetActive(false); },
       {"zone:exit:other"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // The spawned box is solid, so it pairs with the zone, which is a trigger, but not with
    // "other", which is solid too. That is why the expected lists hold no line between "new" and
    // "other".
    f.world.RegisterTemplate("new", [&f](World&) -> GameObject& { return f.Box("new", {0, 0}, false); });
    f.Box("zone", {0, 0}, true);
    GameObject& other = f.Box("other", {0.5f, 0}, false);
    f.Step();
    // Settles the first contact, one enter from each side, and clears the journal, so the step
    // under test starts from a resting pair.
    ASSERT_EQ(Take(f.journal).size(), 2u);
    auto& action = f.world.CreateObject("actor").AddComponent<StepAction>();
    // Captures by reference, which holds because the action runs in the next Step, while the case,
    // the fixture and the other object are all still alive.
    action.action = [&] { c.change(f, other); };
    f.Step();
    EXPECT_EQ(Take(f.journal), c.afterStep);
    f.Step();
    EXPECT_EQ(Take(f.journal), c.afterNextStep);
  }
}

TEST(PhysicsTriggers, DestroyedAfterTheStepEndsItsContactsAtFrameEnd) {
  struct Destroyer final : Component {
    GameObject* victim = nullptr;
    void OnFrame() override {
      if (victim) GetWorld().Destroy(*victim);
      // Cleared so that the next frame does not use a pointer to an object that is already gone.
      victim = nullptr;
    }
  };
  Fixture f;
  f.Box("zone", {0, 0}, true);
  GameObject& coin = f.Box("coin", {0.5f, 0}, true);
  f.world.CreateObject("destroyer").AddComponent<Destroyer>().victim = &coin;
  // OnFrame runs after the physics step of the same frame, so both sides hear the enter before the
  // coin is destroyed.
  f.Step();
  // The contact began in the step; the coin went at the end of the same frame.
  EXPECT_EQ(Take(f.journal), (Journal{"zone:enter:coin", "coin:enter:zone", "zone:exit:coin"}));
  f.Step();
  EXPECT_TRUE(Take(f.journal).empty());
}

TEST(PhysicsTriggers, ASideDestroyedByACallbackHearsNoMoreAndTheSurvivorGetsItsExit) {
  struct Collector final : Component {
    void OnTriggerEnter(Collider& other) override { GetWorld().Destroy(other.Owner()); }
  };
  Fixture f;
  f.Box("player", {0, 0}, true).AddComponent<Collector>();
  f.Box("coin", {0.5f, 0}, true);
  // The two coins are 1.0 apart and so touch each other as well. That pair comes after both pairs
  // with the player, when both coins are already destroyed, so it leaves no line.
  f.Box("coin2", {-0.5f, 0}, true);
  f.Step();
  // The coins' own listeners come after the collector in each pair and are already silenced.
  EXPECT_EQ(Take(f.journal),
            (Journal{"player:enter:coin", "player:enter:coin2", "player:exit:coin", "player:exit:coin2"}));
  f.Step();
  EXPECT_TRUE(Take(f.journal).empty());
  EXPECT_EQ(f.world.FindByName("coin"), nullptr);
}

// Destroys its victim (its own object when it has none), or only the victim's collider, the
// first time it hears its cue begin or go on while armed.
struct Destroyer final : Component {
  std::string cue;
  GameObject* victim = nullptr;
  bool colliderOnly = false;
  bool armed = true;
  void OnTriggerEnter(Collider& other) override { Act(other); }
  void OnTriggerStay(Collider& other) override { Act(other); }
  void Act(Collider& other) {
    if (!armed || other.Owner().Name() != cue) return;
    // Disarmed before destroying anything, so a second cue, such as the stay in the frame's second
    // step, does not destroy the target again.
    armed = false;
    GameObject& target = victim ? *victim : Owner();
    if (colliderOnly) {
      GetWorld().DestroyComponent(*target.GetComponent<BoxCollider>());
    } else {
      GetWorld().Destroy(target);
    }
  }
};

TEST(PhysicsTriggers, WhatIsDestroyedDuringAPassIsHeardOfNoMoreInIt) {
  // Objects overlap at one spot and are made in `order`; a pass reports the pairs in that
  // order, the earlier-made side first. The frame's journal includes the exits of frame end.
  struct Case {
    const char* name;
    std::vector<std::string> order;
    std::string destroyer, cue;
    std::string victim{};  // none: the destroyer destroys itself
    // Puts the Destroyer ahead of the Listener on its object. The victim is then gone before the
    // listener's turn, so no enter is written, though the object did hear one and still gets the
    // exit.
    bool destroysBeforeListening = false;
    bool colliderOnly = false;
    // Runs one frame unarmed first, so that all enters are told and the frame under test opens
    // with stays.
    bool armedAfterFirstFrame = false;
    float frame = kStep;
    Journal journal{};
    Journal next{};  // the frame after
  };
  // Made in the order d, c, v, the pairs are d-c, d-v, c-v. The cue comes in the first, so v is
  // dropped before anyone hears of it and has no exit. In the order c, v, d the pairs are c-v,
  // c-d, v-d: c and v have met when d destroys v in the second pair, so c alone hears an exit and
  // v-d is never told.
  const Case cases[] = {
      {.name = "a victim met later in the pass is heard of by no one",
       .order = {"d", "c", "v"}, .destroyer = "d", .cue = "c", .victim = "v",
       .journal = {"d:enter:c", "c:enter:d"},
       .next = {"d:stay:c", "c:stay:d"}},
      {.name = "whoever heard the victim before it went hears its exit, and only they",
       .order = {"c", "v", "d"}, .destroyer = "d", .cue = "c", .victim = "v",
       .journal = {"c:enter:v", "v:enter:c", "c:enter:d", "d:enter:c", "c:exit:v"},
       .next = {"c:stay:d", "d:stay:c"}},
      {.name = "the destroyer's later components hear nothing of it; the object hears the exit",
       .order = {"d", "v"}, .destroyer = "d", .cue = "v", .victim = "v", .destroysBeforeListening = true,
       .journal = {"d:exit:v"}},
      {.name = "an object that destroys itself is heard of by no one else",
       .order = {"d", "c", "v"}, .destroyer = "d", .cue = "c",
       .journal = {"d:enter:c", "c:enter:v", "v:enter:c"},
       .next = {"c:stay:v", "v:stay:c"}},
      {.name = "a collider destroyed alone is heard of by no one, nor hears",
       .order = {"d", "c", "v"}, .destroyer = "d", .cue = "c", .victim = "v", .colliderOnly = true,
       .journal = {"d:enter:c", "c:enter:d"},
       .next = {"d:stay:c", "c:stay:d"}},
      {.name = "a resting victim stays no more; those who heard it hear its exit",
       .order = {"d", "c", "v"}, .destroyer = "d", .cue = "c", .victim = "v", .armedAfterFirstFrame = true,
       .journal = {"d:stay:c", "c:stay:d", "d:exit:v", "c:exit:v"},
       .next = {"d:stay:c", "c:stay:d"}},
      {.name = "a second step in the frame neither begins nor ends what the first left untold",
       .order = {"d", "c", "v"}, .destroyer = "d", .cue = "c", .victim = "v", .frame = 2 * kStep,
       .journal = {"d:enter:c", "c:enter:d", "d:stay:c", "c:stay:d"},
       .next = {"d:stay:c", "c:stay:d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Destroyer* destroyer = nullptr;
    for (const std::string& name : c.order) {
      GameObject& o = f.world.CreateObject(name);
      o.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(true);
      const bool isDestroyer = name == c.destroyer;
      if (isDestroyer && c.destroysBeforeListening) destroyer = &o.AddComponent<Destroyer>();
      o.AddComponent<Listener>(f.journal, name);
      if (isDestroyer && !c.destroysBeforeListening) destroyer = &o.AddComponent<Destroyer>();
    }
    ASSERT_NE(destroyer, nullptr);
    destroyer->cue = c.cue;
    // Looked up only after all the objects are made, because the victim can come later in the
    // order than the destroyer.
    destroyer->victim = c.victim.empty() ? nullptr : f.world.FindByName(c.victim);
    destroyer->colliderOnly = c.colliderOnly;
    if (c.armedAfterFirstFrame) {
      destroyer->armed = false;
      f.Step();
      Take(f.journal);
      destroyer->armed = true;
    }
    f.world.Frame(c.frame);
    EXPECT_EQ(Take(f.journal), c.journal);
    // The victim left at the end of the frame before, so this step shows that the remaining pairs
    // simply go on and that no exit is told late or twice.
    f.Step();
    EXPECT_EQ(Take(f.journal), c.next);
  }
}

// A listener swapped for another in one frame (one component goes, one comes: as many as
// before) is heard from the next step on.
TEST(PhysicsTriggers, AStayListenerThatReplacesAnotherComponentIsHeard) {
  struct EntersOnly final : Component {
    void OnTriggerEnter(Collider&) override {}
  };
  struct Stays final : Component {
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
  };
  World world;
  GameObject& zone = world.CreateObject("zone");
  zone.AddComponent<BoxCollider>(Vec2(1.0f)).SetTrigger(true);
  EntersOnly& old = zone.AddComponent<EntersOnly>();
  GameObject& rock = world.CreateObject("rock");
  rock.GetTransform().SetPosition({0.5f, 0, 0});
  rock.AddComponent<BoxCollider>(Vec2(1.0f));
  // The first step begins the contact and the second lets it rest. EntersOnly has no stay hook, so
  // the pair is already going on unheard when the components are swapped.
  world.Frame(kStep);
  world.Frame(kStep);
  world.DestroyComponent(old);
  Stays& stays = zone.AddComponent<Stays>();
  world.Frame(0.0f);  // the old one goes at the end of this frame
  world.Frame(kStep);
  world.Frame(kStep);
  // Both steps must count. Had the swap made the contact begin again, the first step would have
  // been an enter, which Stays does not hear, and the count would be 1.
  EXPECT_EQ(stays.stays, 2);
}

}  // namespace
