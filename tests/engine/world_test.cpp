#include "engine/World.hpp"

#include "engine/Log.hpp"
#include "engine/ParticleEffect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Thirty of these frames add up to the half second that the delayed destruction waits for.
constexpr float kFrame = 1.0f / 60.0f;

// Writes "name:hook" for every hook it gets into a shared journal.
class Recorder final : public Component {
 public:
  // The journal is kept by reference and has to outlive the component. The tests therefore declare
  // it before the world, since locals are destroyed in reverse order.
  Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { _journal.push_back(_name + ":" + hook); }
  std::vector<std::string>& _journal;
  std::string _name;
};

// Hands over the entries and leaves the journal empty, so each comparison covers just the hooks
// that ran since the previous Take.
std::vector<std::string> Take(std::vector<std::string>& journal) { return std::exchange(journal, {}); }

TEST(World, CreationAndEnableOfAWholeSceneComeBeforeAnyStartThenStepsThenFrame) {
  std::vector<std::string> journal;
  World world;
  world.RegisterScene("S", [&](World& w) {
    w.CreateObject("a").AddComponent<Recorder>(journal, "a");
    w.CreateObject("b").AddComponent<Recorder>(journal, "b");
  });
  // Outside a frame the scene is built at once: its create and enable hooks are in the journal
  // before Frame is ever called.
  world.LoadScene("S");
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));

  world.Frame(0.02f);  // exactly one physics step
  // The order goes phase by phase, not object by object: both objects start before either one
  // steps, and both step before either gets its frame hook.
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"a:start", "b:start", "a:step", "b:step", "a:frame", "b:frame",
                                                     "a:late", "b:late"}));
}

TEST(World, SpawnedObjectIsConfiguredAfterCreationAndStartsBeforeItsFirstFrame) {
  std::vector<std::string> journal;
  World world;
  world.RegisterTemplate("thing", [&](World& w) -> GameObject& {
    GameObject& o = w.CreateObject("thing");
    o.AddComponent<Recorder>(journal, "t");
    return o;
  });
  // The builder sets no position, so the one checked below comes from the argument to Spawn.
  // Create and enable have already run when Spawn returns; start has not.
  GameObject* spawned = world.Spawn("thing", {3, 4, 0});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetTransform().Position(), engine::Vec3(3, 4, 0));
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"t:create", "t:enable"}));
  // A frame of no length still starts the object and runs its frame and late hooks, but leaves no
  // time for physics, hence no "t:step" below.
  world.Frame(0.0f);
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"t:start", "t:frame", "t:late"}));
}

TEST(World, ObjectSpawnedDuringAFrameStartsNextFrame) {
  std::vector<std::string> journal;
  struct Spawner final : Component {
    std::vector<std::string>* journal;
    // Limits the spawner to one object; without it the second frame would create another.
    bool done = false;
    void OnFrame() override {
      if (done) return;
      done = true;
      GetWorld().CreateObject("late").AddComponent<Recorder>(*journal, "n");
    }
  };
  World world;
  world.CreateObject("s").AddComponent<Spawner>().journal = &journal;
  world.Frame(0.0f);
  // Not even create and enable run for an object made inside a frame hook. All five of its hooks
  // come together in the next frame.
  EXPECT_EQ(Take(journal), (std::vector<std::string>{}));
  world.Frame(0.0f);
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"n:create", "n:enable", "n:start", "n:frame", "n:late"}));
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoEmpty) {
  std::vector<std::string> journal;
  struct Killer final : Component {
    engine::ObjectId victim;
    void OnFrame() override {
      // Resolve gives null once the victim is gone, so the killer does nothing in later frames.
      if (GameObject* v = GetWorld().Resolve(victim)) GetWorld().Destroy(*v);
    }
  };
  World world;
  world.CreateObject("killer").AddComponent<Killer>();
  GameObject& victim = world.CreateObject("victim");
  victim.AddComponent<Recorder>(journal, "v");
  GameObject& child = world.CreateObject("child", &victim);
  child.AddComponent<Recorder>(journal, "c");
  const engine::ObjectId victimId = victim.Id();
  const engine::ObjectId childId = child.Id();
  // The killer was created first, so it is at the front of the list and its frame hook runs before
  // the victim's. Its target is filled in only here because the victim's id did not exist when the
  // killer was added.
  world.Objects().front()->GetComponent<Killer>()->victim = victimId;
  world.Frame(0.0f);
  // The victim's own frame hook still ran (it comes after the killer), then it went at frame end,
  // children first, each disabled before destroyed.
  const auto log = Take(journal);
  // Only the last four entries are compared; the earlier hooks are not the point here. The
  // subtraction needs a log of at least four entries.
  const std::vector<std::string> tail(log.end() - 4, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c:disable", "c:destroy", "v:disable", "v:destroy"}));
  EXPECT_EQ(world.Resolve(victimId), nullptr);
  EXPECT_EQ(world.Resolve(childId), nullptr);
  EXPECT_EQ(world.Objects().size(), 1u);
}

TEST(World, ObjectWaitingForDestructionGetsNoMoreHooks) {
  std::vector<std::string> journal;
  World world;
  GameObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(journal, "o");
  world.Frame(0.0f);
  // Throws away the hooks of the first, normal frame, so that the comparison below holds only what
  // happens after Destroy.
  Take(journal);
  world.Destroy(o);
  // This frame is long enough for a physics step, so a live object would have recorded step, frame
  // and late. Only the two farewell hooks may appear.
  world.Frame(0.02f);
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"o:disable", "o:destroy"}));
}

TEST(World, DelayedDestroyCountsGameTime) {
  World world;
  const engine::ObjectId id = world.CreateObject("o").Id();
  world.Destroy(*world.Resolve(id), 0.5);
  // After 29 frames 29/60, about 0.483 s, have passed, which is short of 0.5. The thirtieth frame
  // reaches the delay and the object goes at the end of that same frame.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_NE(world.Resolve(id), nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(world.Resolve(id), nullptr);
}

TEST(World, SceneLoadHappensAtFrameEndAndKeepsSurvivors) {
  World world;
  int builds = 0;
  world.RegisterScene("A", [&](World& w) {
    ++builds;
    w.CreateObject("scenery");
  });
  // Called outside a frame, this builds the scene on the spot and brings the count to 1. The
  // second build comes from the loader during the frame.
  world.LoadScene("A");
  GameObject& keeper = world.CreateObject("keeper");
  world.CreateObject("keeperChild", &keeper);
  world.KeepAcrossScenes(*keeper.FirstChild());  // keeps the whole hierarchy
  const engine::ObjectId keeperId = keeper.Id();

  struct Loader final : Component {
    void OnFrame() override {
      // The loader is not kept across scenes, so it goes with the old scenery and asks for just
      // this one load.
      GetWorld().LoadScene("A");
      EXPECT_NE(GetWorld().FindByName("scenery"), nullptr);  // not yet
    }
  };
  world.CreateObject("loader").AddComponent<Loader>();
  world.Frame(kFrame);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(world.Resolve(keeperId), nullptr);
  EXPECT_NE(world.FindByName("keeperChild"), nullptr);
  EXPECT_EQ(world.FindByName("loader"), nullptr);
  // No object here is given a tag, so they are all found under the one that new objects carry.
  EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 3u);  // keeper, child, fresh scenery
}

TEST(World, FirstStartWaitsUntilTheObjectIsActiveAndDeactivationDisablesChildren) {
  std::vector<std::string> journal;
  World world;
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent);
  child.AddComponent<Recorder>(journal, "c");
  parent.SetActive(false);
  world.Frame(0.0f);
  // Nothing ran when the component was added, or it would be in the journal now. For an object
  // under an inactive parent even create waits, although the child itself was never switched off.
  EXPECT_TRUE(Take(journal).empty());
  EXPECT_FALSE(child.IsActiveInHierarchy());

  parent.SetActive(true);
  // Activation runs create and enable inside the SetActive call, while start is left to the next
  // frame.
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"c:create", "c:enable"}));
  world.Frame(0.0f);
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"c:start", "c:frame", "c:late"}));
  parent.SetActive(false);
  // Disable also runs inside the call. Neither destroy nor a second create follows, since the
  // component still exists.
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"c:disable"}));
}

TEST(World, RefsReadEmptyOnceTheComponentOrItsObjectIsGone) {
  struct Thing final : Component {};
  struct Other final : Component {};
  World world;
  GameObject& o = world.CreateObject("o");
  const engine::Ref<Thing> first(&o.AddComponent<Thing>());
  const engine::Ref<Other> second(&o.AddComponent<Other>());
  world.Frame(0.0f);
  ASSERT_NE(world.Resolve(first), nullptr);

  // Removes one component and leaves its object alive, so the handle to the other component must
  // go on resolving after the frame.
  world.DestroyComponent(*world.Resolve(first));
  EXPECT_EQ(o.GetComponent<Thing>(), nullptr);  // hidden from queries at once
  world.Frame(0.0f);
  EXPECT_EQ(world.Resolve(first), nullptr);
  EXPECT_NE(world.Resolve(second), nullptr);

  world.Destroy(o);
  world.Frame(0.0f);
  EXPECT_EQ(world.Resolve(second), nullptr);
  // A new object in the recycled slot does not revive the old handle.
  world.CreateObject("new").AddComponent<Other>();
  EXPECT_EQ(world.Resolve(second), nullptr);

  // Set tells a handle that was given a component, gone or not, from one never given any.
  engine::Ref<Other> never;
  // A copy, because the original is const and Reset changes the handle. Its component is gone by
  // now, yet it still counts as set until Reset is called.
  engine::Ref<Other> gone = second;
  EXPECT_FALSE(never.IsSet());
  EXPECT_EQ(world.Resolve(never), nullptr);
  EXPECT_TRUE(gone.IsSet());
  gone.Reset();
  EXPECT_FALSE(gone.IsSet());
}

// One component per class stands for its kind: found by the class, replaced by a later one,
// empty once destroyed, and in no other world.
TEST(World, TheSingleComponentOfAClassIsFoundUntilItIsGone) {
  struct Registry final : Component {};
  struct Manager final : Component {};
  World world;
  World other;
  EXPECT_EQ(world.Single<Registry>(), nullptr);
  GameObject& o = world.CreateObject("o");
  Registry& first = o.AddComponent<Registry>();
  world.MakeSingle(first);
  EXPECT_EQ(world.Single<Registry>(), &first);
  EXPECT_EQ(world.Single<Manager>(), nullptr);
  EXPECT_EQ(other.Single<Registry>(), nullptr);

  Registry& second = world.CreateObject("p").AddComponent<Registry>();
  world.MakeSingle(second);
  EXPECT_EQ(world.Single<Registry>(), &second);

  world.Destroy(second.Owner());
  world.Frame(0.0f);
  EXPECT_EQ(world.Single<Registry>(), nullptr) << "not the one it replaced either";
  // A component made in the freed place does not stand in for the gone one.
  world.CreateObject("q").AddComponent<Registry>();
  EXPECT_EQ(world.Single<Registry>(), nullptr);
}

TEST(World, ComponentQueriesFindInterfacesAndChildren) {
  // Not derived from Component, so the queries have to find it by what the component can be cast
  // to. The virtual destructor makes the type polymorphic, which dynamic_cast from a base needs.
  struct Hurtable {
    virtual ~Hurtable() = default;
  };
  struct Enemy final : Component, Hurtable {};
  struct Marker final : Component {};
  World world;
  GameObject& root = world.CreateObject("root");
  GameObject& child = world.CreateObject("arm", &root);
  child.AddComponent<Enemy>();
  root.AddComponent<Marker>();
  root.AddComponent<Marker>();
  // GetComponent looks at the object itself and misses the enemy on the arm; the search through
  // children finds it.
  EXPECT_EQ(root.GetComponent<Hurtable>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Hurtable>(), nullptr);
  EXPECT_EQ(root.FindChild("arm"), &child);
  EXPECT_EQ(root.FirstChild(), &child);
  EXPECT_EQ(root.GetComponents<Marker>().size(), 2u);
  root.SetComponentsEnabled<Marker>(false);
  for (Marker* m : root.GetComponents<Marker>()) EXPECT_FALSE(m->IsEnabled());
}

TEST(World, FindWithTagSkipsInactiveAndDestroyedObjects) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  a.SetTag("Player");
  b.SetTag("Player");
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), &b);
  // No frame runs before the next query, so the object still exists and is merely marked. The
  // query has to skip it all the same.
  world.Destroy(b);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST(World, UnknownSceneAndTemplateWarnAndChangeNothing) {
  // Has to exist before the calls below in order to catch their warnings.
  engine::LogCapture log;
  World world;
  world.LoadScene("Nowhere");
  EXPECT_EQ(world.Spawn("nothing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nowhere"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing"));
  EXPECT_TRUE(world.ActiveScene().empty());
}

}  // namespace

namespace {

TEST(ParticleEffect, PlaysWhereItWasSpawnedAndRemovesItself) {
  engine::World world;
  world.RegisterTemplate("Sparks", [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& o = w.CreateObject("Sparks");
    auto& effect = o.AddComponent<engine::ParticleEffect>();
    effect.duration = 0.5f;
    effect.count = 4;
    return o;
  });
  // Keeps the id, not the pointer, because the effect removes its own object later in the test.
  const engine::ObjectId id = world.Spawn("Sparks", {5, 2, 0})->Id();
  world.Frame(1.0f / 60.0f);
  const auto* effect = world.Resolve(id)->GetComponent<engine::ParticleEffect>();
  int particles = 0;
  effect->ForEachParticle([&](const engine::ParticleEffect::Particle& p) {
    ++particles;
    // One frame after the start the particles have hardly moved, so closeness to (5, 2) shows that
    // they were released at the spawn position and not at the origin.
    EXPECT_LT(glm::distance(p.position, engine::Vec2(5, 2)), 0.5f);
  });
  EXPECT_EQ(particles, 4);
  // Together with the frame above these make thirty, or 0.5 s. The effect's time runs from its
  // start within the first frame, so the object goes in the thirty-first.
  for (int i = 0; i < 29; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_NE(world.Resolve(id), nullptr);  // half a second after its start, not yet
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.Resolve(id), nullptr);
}

}  // namespace

namespace {

// Components of a type are listed once and listed again when components come or go: every
// change below must show in the very next visit, in creation order.
class Tally : public Component {
 public:
  explicit Tally(int n) : number(n) {}
  int number;
};
// Adds nothing of its own; it shows that a visit for Tally also takes in components of derived
// classes.
class OtherTally final : public Tally {
 public:
  using Tally::Tally;
};

std::vector<int> Visit(const World& world) {
  std::vector<int> seen;
  world.ForEachActive<Tally>([&seen](Tally& t) { seen.push_back(t.number); });
  return seen;
}

TEST(World, ForEachActiveSeesComponentsComeAndGoAtOnce) {
  World world;
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Tally>(1);
  GameObject& b = world.CreateObject("b");
  b.AddComponent<OtherTally>(2);
  world.Frame(kFrame);
  EXPECT_EQ(Visit(world), (std::vector<int>{1, 2}));
  EXPECT_EQ(Visit(world), (std::vector<int>{1, 2})) << "asked again, unchanged";

  // The order follows the objects first and the components within each object second. The new 3
  // therefore comes before the 2 of the later object, although it was added last, and it shows
  // without a frame in between.
  Tally& added = a.AddComponent<Tally>(3);
  EXPECT_EQ(Visit(world), (std::vector<int>{1, 3, 2})) << "added to an earlier object";

  added.SetEnabled(false);
  b.SetActive(false);
  EXPECT_EQ(Visit(world), (std::vector<int>{1})) << "disabled, deactivated";
  b.SetActive(true);

  world.DestroyComponent(added);
  // Both the component and its object are now marked for removal in the same frame. Until then the
  // visit must leave out the object's first tally, 1, as well.
  world.Destroy(a);
  EXPECT_EQ(Visit(world), (std::vector<int>{2})) << "waiting for destruction";
  world.Frame(kFrame);
  EXPECT_EQ(Visit(world), (std::vector<int>{2})) << "destroyed";
  world.CreateObject("c").AddComponent<Tally>(4);
  world.Frame(kFrame);
  EXPECT_EQ(Visit(world), (std::vector<int>{2, 4})) << "a new object";
}

}  // namespace

namespace {

// The world calls each frame hook only on the components whose class has it; a hook declared
// protected, or by a base class between the component and Component, counts.
class CountsFrames : public Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};
// Gets its frame hook from the base and its physics hook from itself, so the world has to call it
// in both phases.
class InheritsFrames final : public CountsFrames {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};
class LateOnly final : public Component {
 public:
  int late = 0;
  void OnLateFrame() override { ++late; }
};

TEST(World, FrameHooksReachTheComponentsThatHaveThemWhereverDeclared) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto& counts = o.AddComponent<CountsFrames>();
  auto& inherits = o.AddComponent<InheritsFrames>();
  auto& late = o.AddComponent<LateOnly>();
  o.AddComponent<Tally>(1);                        // no hooks at all
  for (int i = 0; i < 3; ++i) world.Frame(0.02f);  // a physics step each
  EXPECT_EQ(counts.frames, 3);
  EXPECT_EQ(inherits.frames, 3);
  EXPECT_EQ(inherits.steps, 3);
  EXPECT_EQ(late.late, 3);

  // A component added to a running object joins from its first start.
  auto& added = o.AddComponent<LateOnly>();
  world.Frame(0.02f);
  // Start and the late hook fall in the same frame, so the newcomer has 1 after one frame while
  // the older component goes from 3 to 4.
  EXPECT_EQ(added.late, 1);
  EXPECT_EQ(late.late, 4);
}

}  // namespace

namespace {

// Writes its name into a shared journal on each late frame; pauses itself when told, and wakes
// another in its own late frame.
class Sleeper final : public Component {
 public:
  Sleeper(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
  void OnLateFrame() override {
    journal.push_back(name);
    if (wake) std::exchange(wake, nullptr)->ResumeFrameHooks();
    if (std::exchange(pauseNow, false)) PauseFrameHooks();
  }
  using Component::PauseFrameHooks;
  using Component::ResumeFrameHooks;
  std::vector<std::string>& journal;
  std::string name;
  bool pauseNow = false;
  Sleeper* wake = nullptr;
};

// A paused component gets no frame hooks; resumed by one whose turn comes before its own, it gets
// this frame's, by one after it, the next. Order stays that of the objects and their components,
// whatever comes and goes.
TEST(World, PausedComponentsGetNoFrameHooksAndRejoinInTheirPlace) {
  World world;
  std::vector<std::string> journal;
  GameObject& first = world.CreateObject("first");
  auto& a = first.AddComponent<Sleeper>(journal, "a");
  GameObject& second = world.CreateObject("second");
  auto& b = second.AddComponent<Sleeper>(journal, "b");
  auto& c = second.AddComponent<Sleeper>(journal, "c");
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "b", "c"}));

  b.pauseNow = true;
  c.pauseNow = true;
  world.Frame(kFrame);
  journal.clear();
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a"}));

  a.wake = &c;  // a comes first: c gets this frame's hook
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "c"}));
  c.wake = &b;  // b's turn has passed: from the next frame
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "c"}));
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "b", "c"}));

  first.AddComponent<Sleeper>(journal, "d");  // joins its object's others, before the second's
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "d", "b", "c"}));
  world.Destroy(second);
  world.Frame(kFrame);
  EXPECT_EQ(std::exchange(journal, {}), (std::vector<std::string>{"a", "d"}));
}

}  // namespace
