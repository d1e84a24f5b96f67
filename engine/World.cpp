#include "engine/World.hpp"

#include <algorithm>
#include <type_traits>

#include "engine/Collider.hpp"
#include "engine/Config.hpp"
#include "engine/Log.hpp"

namespace engine {

World::World(WorldConfig config)
    : _settings(config.settings), _resources(config.resources), _random(config.seed), _browserPage(config.browserPage) {
  if (!_settings) {
    _ownSettings = std::make_unique<MemorySettingsStore>();
    _settings = _ownSettings.get();
  }
  if (!_resources) {
    _ownResources = std::make_unique<Resources>(std::filesystem::path());
    _resources = _ownResources.get();
  }
}

World::~World() {
  // Tear down like a scene unload, so components unregister themselves from anything that
  // outlives the world (the game's registries are static).
  for (const auto& o : _objects) {
    if (!o->GetTransform().Parent()) Destroy(*o);
  }
  RunDestroys();
  _routines.StopAll();
  _routines.Collect();
}

RoutineClock World::Clock() const { return {_time.FrameCount(), _time.Now(), _time.UnscaledNow()}; }

// --- objects ---------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.push_back({});
  }
  Slot& slot = _slots[index];
  ++slot.generation;
  auto object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  object->_serial = NextSerial();
  slot.object = object.get();
  if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
  _unborn.push_back(object.get());
  _objects.push_back(std::move(object));
  return *_objects.back();
}

GameObject* World::Resolve(ObjectId id) const {
  if (!id || id.index >= _slots.size()) return nullptr;
  const Slot& slot = _slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

void World::Destroy(GameObject& object, double delaySeconds) {
  if (object._destroying) return;
  if (delaySeconds > 0.0) {
    _timedDestroys.push_back({object.Id(), _time.Now() + delaySeconds});
    return;
  }
  // Mark the whole subtree now, so nothing in it gets another hook this frame.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_destroying = true;
    _physics.NoteDestroying(*o);
    for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->Owner());
  }
  _destroyQueue.push_back(&object);
}

void World::DestroyComponent(Component& component) {
  if (component._destroying) return;
  component._destroying = true;
  if (const auto* collider = dynamic_cast<const Collider*>(&component)) _physics.NoteDestroying(*collider);
  _componentDestroyQueue.push_back(&component);
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : _objects) {
    if (!o->_destroying && o->CompareTag(tag) && o->IsActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : _objects) {
    if (!o->_destroying && o->CompareTag(tag) && o->IsActiveInHierarchy()) found.push_back(o.get());
  }
  return found;
}

GameObject* World::FindByName(std::string_view name) const {
  for (const auto& o : _objects) {
    if (!o->_destroying && o->Name() == name && o->IsActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

// --- hooks -----------------------------------------------------------------------------

void World::CreateComponent(Component& c) {
  c._created = true;
  c.OnCreate();
  _pendingStart.push_back(&c);
}

// Brings one component in line with its object: creation when the object is first active,
// then OnEnable / OnDisable as "enabled and active" changes.
void World::RefreshComponent(Component& c) {
  GameObject& owner = *c._owner;
  const bool objectActive = owner.IsActiveInHierarchy() && !owner._destroying && !c._destroying;
  if (!c._created) {
    if (!objectActive) return;
    CreateComponent(c);
  }
  const bool shouldBeActive = objectActive && c._enabled && !c._destroying;
  if (shouldBeActive == c._active) return;
  c._active = shouldBeActive;
  if (shouldBeActive) {
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void World::BirthPending() {
  // Creation hooks may create objects of their own; those are born in this same pass.
  for (std::size_t i = 0; i < _unborn.size(); ++i) {
    GameObject& object = *_unborn[i];
    object._born = true;
    if (!object._destroying) object.RefreshComponents();
  }
  _unborn.clear();
}

void World::RunPendingStarts() {
  BirthPending();
  // OnStart may spawn objects (whose components join the list) or destroy others.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c || !c->_active) continue;
    _pendingStart[i] = nullptr;
    c->_started = true;
    c->OnStart();
    BirthPending();
  }
  std::erase(_pendingStart, nullptr);
}

template <std::uint8_t Bit>
ComponentListing& World::HookListing() const {
  return ListingOf(typeid(std::integral_constant<std::uint8_t, Bit>), [](Component& c) -> void* {
    return (c._hooks & Bit) != 0 && !c._hooksPaused ? &c : nullptr;
  });
}

template <std::uint8_t Bit, class Hook>
void World::CallHook(Hook hook) {
  // Components made during the walk are not met by it: they are not started yet, and none goes
  // before the end of the frame.
  HookListing<Bit>().ForEach([&hook](const ComponentListing::Entry& entry) {
    Component& c = *entry.component;
    if (c._started && c._active && !c._destroying && !c._owner->_destroying) hook(c);
  });
}

void World::PauseHooks(Component& c) {
  if (c._hooksPaused) return;
  c._hooksPaused = true;
  if ((c._hooks & Component::kPhysicsStepHook) != 0) HookListing<Component::kPhysicsStepHook>().StepOut(c, KeyOf(c));
  if ((c._hooks & Component::kFrameHook) != 0) HookListing<Component::kFrameHook>().StepOut(c, KeyOf(c));
  if ((c._hooks & Component::kLateFrameHook) != 0) HookListing<Component::kLateFrameHook>().StepOut(c, KeyOf(c));
}

void World::ResumeHooks(Component& c) {
  if (!c._hooksPaused) return;
  c._hooksPaused = false;
  if ((c._hooks & Component::kPhysicsStepHook) != 0) HookListing<Component::kPhysicsStepHook>().StepIn(c, KeyOf(c));
  if ((c._hooks & Component::kFrameHook) != 0) HookListing<Component::kFrameHook>().StepIn(c, KeyOf(c));
  if ((c._hooks & Component::kLateFrameHook) != 0) HookListing<Component::kLateFrameHook>().StepIn(c, KeyOf(c));
}

void World::PhysicsStep(bool last) {
  _time.SetInFixedStep(true);
  if (last) {
    ++_lastSteps;
    _inLastStep = true;
  }
  RunPendingStarts();
  CallHook<Component::kPhysicsStepHook>([this](Component& c) {
    c.OnPhysicsStep();
    // Rays cast later in this step must see what the hook moved.
    _physics.NoteMoves();
  });
  _physics.Step(_time.FixedDeltaTime());
  if (last) {
    for (Transform* moved : _stepMovers) moved->EndPhysicsStep();
    _stepMovers.clear();
    _inLastStep = false;
  }
  _time.SetInFixedStep(false);
}

void World::Frame(float realSeconds) {
  _inFrame = true;
  // First, so that posted work (a click, an SDK's answer) acts on the world as last drawn and
  // what it changes (the time scale, a scene load) counts for this whole frame.
  _mainLoop.Drain();
  const int steps = _time.BeginFrame(realSeconds);
  _debugDraw.Clear();
  RunPendingStarts();
  for (int i = 0; i < steps; ++i) PhysicsStep(i + 1 == steps);
  RunPendingStarts();
  CallHook<Component::kFrameHook>([](Component& c) { c.OnFrame(); });
  _routines.Advance(Clock());
  CallHook<Component::kLateFrameHook>([](Component& c) { c.OnLateFrame(); });
  EndFrame();
  _inFrame = false;
}

// --- end of frame ----------------------------------------------------------------------

void World::EndFrame() {
  const double now = _time.Now();
  std::vector<TimedDestroy> due;
  std::erase_if(_timedDestroys, [&](const TimedDestroy& t) {
    if (now + kWaitTolerance < t.at) return false;
    due.push_back(t);
    return true;
  });
  for (const TimedDestroy& t : due) {
    if (GameObject* o = Resolve(t.id)) Destroy(*o);
  }
  RunDestroys();
  RunSceneLoad();
  TrimMade();
  _input.EndFrame();
  // Last, so that what the frame's hooks and the scene load wrote is saved together.
  _settings->Flush();
}

void World::RunDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left (each object goes once). What
  // goes is deleted after the last hook, and the lists that may name it are swept once then, so
  // that a level of any size leaves in time linear in its size.
  std::vector<std::unique_ptr<Component>> removed;
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    auto components = std::exchange(_componentDestroyQueue, {});
    for (Component* c : components) {
      GameObject& owner = *c->_owner;
      if (owner._destroying) continue;  // goes with its object
      RefreshComponent(*c);
      if (c->_created) c->OnDestroy();
      _routines.StopOwnedBy(c);
      const auto it =
          std::find_if(owner._components.begin(), owner._components.end(), [c](const auto& p) { return p.get() == c; });
      _gone.push_back(KeyOf(*c));
      removed.push_back(std::move(*it));
      owner._components.erase(it);
      _physics.NoteComponentsChanged(owner);
    }
    auto objects = std::exchange(_destroyQueue, {});
    for (GameObject* o : objects) DestroyNow(*o);
  }
  _routines.Collect();
  if (removed.empty() && _freedObjects == 0) return;
  // Every component marked for destruction has gone by now, itself or with its object.
  std::erase_if(_pendingStart, [](const Component* c) { return c && (c->_destroying || c->_owner->_freed); });
  std::erase_if(_unborn, [](const GameObject* o) { return o->_freed; });
  ForgetGone();
  removed.clear();
  if (std::exchange(_freedObjects, 0) > 0) std::erase_if(_objects, [](const auto& o) { return o->_freed; });
}

ComponentListing& World::ListingOf(std::type_index type, ComponentListing::Cast cast) const {
  auto [it, added] = _listings.try_emplace(type, cast);
  ComponentListing& listing = it->second;
  if (added) {
    // Those made since every listing took them in are in `_made` already, in order; only the
    // older ones are gathered from the objects, so that a listing first asked for in a big
    // level's first frame copies no list of all its components.
    const std::uint64_t newer = _made.empty() ? ~std::uint64_t{0} : _made.front().key.serial;
    std::vector<ComponentListing::Made> older;
    for (const auto& object : _objects) {
      for (const auto& c : object->_components) {
        if (c->_serial < newer) older.push_back({KeyOf(*c), c.get()});
      }
    }
    // Taken in as made, in the order of their serials.
    std::sort(older.begin(), older.end(), [](const auto& a, const auto& b) { return a.key.serial < b.key.serial; });
    listing.CatchUp(older);
  }
  listing.CatchUp(_made);
  return listing;
}

const std::string& World::TagNamed(std::string_view tag) {
  auto it = _tags.find(tag);
  if (it == _tags.end()) it = _tags.emplace(tag).first;
  return *it;
}

void World::TrimMade() {
  if (_made.empty()) return;
  std::uint64_t seen = _made.back().key.serial;
  for (const auto& [type, listing] : _listings) seen = std::min(seen, listing.Seen());
  // A listing nobody has asked for lately would keep the list growing: it catches up now.
  if (_made.size() > kMadeToCatchUp) {
    for (auto& [type, listing] : _listings) listing.CatchUp(_made);
    seen = _made.back().key.serial;
  }
  std::erase_if(_made, [seen](const ComponentListing::Made& m) { return m.key.serial <= seen; });
}

void World::ForgetGone() {
  if (_gone.empty()) return;
  std::sort(_gone.begin(), _gone.end());
  const auto isGone = [](const Component& c) { return c._destroying || c._owner->_freed; };
  for (auto& [type, listing] : _listings) listing.Forget(_gone, isGone);
  for (ComponentListing::Made& m : _made) {
    if (m.component && isGone(*m.component)) m.component = nullptr;
  }
  _gone.clear();
}

void World::DestroyNow(GameObject& object) {
  // Children first, so a parent's OnDestroy never sees a half-torn child.
  while (!object.GetTransform().Children().empty()) {
    DestroyNow(object.GetTransform().Children().back()->Owner());
  }
  for (std::size_t i = 0; i < object._components.size(); ++i) RefreshComponent(*object._components[i]);
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._created) c.OnDestroy();
  }
  FreeObject(object);
}

void World::FreeObject(GameObject& object) {
  for (const auto& c : object._components) {
    _routines.StopOwnedBy(c.get());
    _gone.push_back(KeyOf(*c));
  }
  object.GetTransform().SetParent(nullptr, false);
  Slot& slot = _slots[object.Id().index];
  slot.object = nullptr;
  _freeSlots.push_back(object.Id().index);
  // Freed in one pass once the queue is empty; until then only the flag marks it.
  object._freed = true;
  ++_freedObjects;
}

// --- scenes and templates --------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { _scenes[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return _scenes.contains(name); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogWarning("no scene named \"" + std::string(name) + "\"");
    return;
  }
  _pendingScene = std::string(name);
  if (!_inFrame) RunSceneLoad();
}

void World::KeepAcrossScenes(GameObject& object) {
  Transform* root = &object.GetTransform();
  while (root->Parent()) root = root->Parent();
  root->Owner()._keepAcrossScenes = true;
}

void World::RunSceneLoad() {
  if (_pendingScene.empty()) return;
  const std::string name = std::exchange(_pendingScene, {});
  for (const auto& o : _objects) {
    if (!o->GetTransform().Parent() && !o->_keepAcrossScenes) Destroy(*o);
  }
  _timedDestroys.clear();
  RunDestroys();
  _activeScene = name;
  _scenes.at(name)(*this);
  BirthPending();
}

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
  _templates[std::move(name)] = std::move(builder);
}

bool World::HasTemplate(std::string_view name) const { return _templates.contains(name); }

GameObject* World::Spawn(std::string_view name, Vec3 position, Quat rotation) {
  auto it = _templates.find(name);
  if (it == _templates.end()) {
    LogWarning("no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  GameObject& object = it->second(*this);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetRotation(rotation);
  BirthPending();
  return &object;
}

}  // namespace engine
