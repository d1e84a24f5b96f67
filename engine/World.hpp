#pragma once

// The running game: the live scene objects, the services they share, scenes and templates by
// name, and the frame loop that calls every hook in its order.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/ComponentListing.hpp"
#include "engine/DebugDraw.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/MainLoopQueue.hpp"
#include "engine/Physics.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/RoutineScheduler.hpp"
#include "engine/SettingsStore.hpp"
#include "engine/Time.hpp"
#include "engine/Ui.hpp"

namespace engine {

/// What a world is made with. The settings store and resources are borrowed and must outlive
/// the world; left empty, the world uses an in-memory store and an empty resource folder.
struct WorldConfig {
  SettingsStore* settings = nullptr;
  const Resources* resources = nullptr;
  std::uint64_t seed = 1;
  /// The game runs in a browser page, played on a phone's touch screen: the page cannot be
  /// ended, its size and full screen are the page's own, and there are no keys to choose.
  bool browserPage = false;
};

class World final {
 public:
  /// Builds the objects of a scene (or a template: the returned object is the one handed back).
  using SceneBuilder = std::function<void(World&)>;
  using TemplateBuilder = std::function<GameObject&(World&)>;

  explicit World(WorldConfig config = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- services -------------------------------------------------------------------------
  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  Input& GetInput() { return _input; }
  Random& GetRandom() { return _random; }
  SettingsStore& GetSettings() { return *_settings; }
  const Resources& GetResources() const { return *_resources; }
  Physics& GetPhysics() { return _physics; }
  DebugDraw& GetDebugDraw() { return _debugDraw; }
  RoutineScheduler& GetRoutines() { return _routines; }
  /// Work posted here from any thread runs at the start of the next frame, before time moves.
  MainLoopQueue& GetMainLoop() { return _mainLoop; }
  /// The screen the UI is shown on; the front end sets it, widgets anchored to its edges
  /// (ScreenAnchor) follow it at the end of each frame.
  const UiScreen& GetScreen() const { return _screen; }
  void SetScreen(const UiScreen& screen) { _screen = screen; }

  // --- objects --------------------------------------------------------------------------
  /// A new object, at the origin, under `parent` if given. Its components' creation hooks run
  /// at the next hook point (or when the template or scene that builds it is done), so the
  /// builder can configure it first.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of this frame, or once `delaySeconds` of
  /// game time have passed.
  void Destroy(GameObject& object, double delaySeconds = 0.0);
  /// Removes one component at the end of this frame.
  void DestroyComponent(Component& component);
  /// The live object of that id, or nullptr once it is destroyed.
  GameObject* Resolve(ObjectId id) const;
  template <class T>
  T* Resolve(const Ref<T>& ref) const {
    return ref.Get(*this);
  }
  /// A callback for whoever outlives the component (a manager kept across scenes, work posted
  /// to the main loop): it calls fn(component) while the component lives and does nothing once
  /// it is gone. Call it on the main loop.
  template <class T, class Fn>
  std::function<void()> Guarded(Ref<T> ref, Fn fn) {
    return [this, ref, fn = std::move(fn)]() mutable {
      if (T* target = ref.Get(*this)) fn(*target);
    };
  }

  /// The first active object with the tag, in creation order; nullptr when none.
  /// The component that stands for its class in this world (a level's registry, a manager kept
  /// across scenes), or nullptr: none was made it, or it has been destroyed since. A lookup by
  /// class, so a component that many others reach costs no search of the scene.
  template <class T>
  T* Single() const;
  /// Makes `component` the one Single<T>() finds, in place of any before it.
  template <class T>
  void MakeSingle(T& component) {
    _singles[typeid(T)] = Ref<Component>(&component);
  }

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// The first active object with the name, in creation order.
  GameObject* FindByName(std::string_view name) const;
  /// Every object, in creation order (destroyed ones are gone at frame end).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

  /// Calls fn(T&) for every active, enabled component of type T, in creation order. Asked
  /// every frame (input, menus, drawing), so the components of each type are kept listed as they
  /// come and go (engine/ComponentListing.hpp). Those made during the walk are not met by it.
  template <class T, class Fn>
  void ForEachActive(Fn&& fn) const {
    ListingOf(typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); })
        .ForEach([&fn](const ComponentListing::Entry& entry) {
          const Component& c = *entry.component;
          if (!c._active || c._owner->_destroying || !c._owner->IsActiveInHierarchy()) return;
          fn(*static_cast<T*>(entry.asType));
        });
  }

  // --- scenes and templates -------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Switches scene at the end of this frame: every object that is not kept across scenes is
  /// destroyed, then the scene's builder runs. Between frames (the start of a run) it switches
  /// at once; nothing of the game runs there, since clicks and posted work run inside frames.
  /// Unknown names log a warning and change nothing.
  void LoadScene(std::string_view name);
  const std::string& ActiveScene() const { return _activeScene; }
  /// The object (the root of its hierarchy) survives scene loads.
  void KeepAcrossScenes(GameObject& object);

  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  /// Builds the template at `position`, runs the creation hooks of what it built and hands the
  /// object back for configuration; its first start comes before its first frame. Unknown
  /// names log a warning and return nullptr.
  GameObject* Spawn(std::string_view name, Vec3 position = Vec3(0.0f), Quat rotation = Quat(1, 0, 0, 0));

  // --- the frame ------------------------------------------------------------------------
  /// Runs one frame of `realSeconds`: the work posted to the main loop, fixed steps, frame
  /// hooks, routines, late hooks, then the end-of-frame work (destruction, scene load, input
  /// edges, saving the settings changed).
  void Frame(float realSeconds);

  /// Asks the application to end; a no-op where the platform has none.
  void RequestQuit() { _quitRequested = true; }
  /// Whether the game runs in a browser page (WorldConfig::browserPage), where it offers no way
  /// to quit, to change the window or to choose keys.
  bool InBrowserPage() const { return _browserPage; }
  bool QuitRequested() const { return _quitRequested; }
  /// True while Frame runs (its hooks, routines and end-of-frame work).
  bool IsInFrame() const { return _inFrame; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 0;
  };
  struct TimedDestroy {
    ObjectId id;
    double at;
  };

  /// The listing of the components `cast` accepts, up to date. The first ask lists every
  /// component there is.
  ComponentListing& ListingOf(std::type_index type, ComponentListing::Cast cast) const;
  /// The listing of the components with the frame hook `Bit` whose hooks are not paused.
  template <std::uint8_t Bit>
  ComponentListing& HookListing() const;
  /// A paused component gets no frame hooks until resumed (Component::PauseFrameHooks).
  void PauseHooks(Component& c);
  void ResumeHooks(Component& c);
  static ComponentListing::Key KeyOf(const Component& c) { return {c._owner->_serial, c._serial}; }
  /// Drops from the listings what was made and what has gone since the last time.
  void TrimMade();
  // Past this many made components every listing takes them in, so that the list stays short.
  static constexpr std::size_t kMadeToCatchUp = 4096;
  void ForgetGone();
  /// The one copy of `tag` that the objects tagged so point to (GameObject::SetTag).
  const std::string& TagNamed(std::string_view tag);
  /// Calls `hook` on every started, active component whose class has the hook `Bit`.
  template <std::uint8_t Bit, class Hook>
  void CallHook(Hook hook);

  RoutineClock Clock() const;
  void BirthPending();
  void RunPendingStarts();
  void CreateComponent(Component& c);
  void RefreshComponent(Component& c);
  /// One fixed step; `last` (the frame's last) records for drawing where it moves things.
  void PhysicsStep(bool last);
  void EndFrame();
  void RunDestroys();
  void DestroyNow(GameObject& object);
  void FreeObject(GameObject& object);
  void RunSceneLoad();
  std::uint64_t NextSerial() { return ++_lastSerial; }

  // The last fixed steps of frames so far, whether one is under way, and the transforms it has
  // moved (see Transform::BeforeMove).
  std::uint32_t _lastSteps = 0;
  bool _inLastStep = false;
  std::vector<Transform*> _stepMovers;

  std::unique_ptr<SettingsStore> _ownSettings;
  std::unique_ptr<Resources> _ownResources;
  SettingsStore* _settings;
  const Resources* _resources;
  Time _time;
  Input _input;
  UiScreen _screen;
  Random _random;
  DebugDraw _debugDraw;
  RoutineScheduler _routines;
  MainLoopQueue _mainLoop;
  Physics _physics{*this};

  std::set<std::string, std::less<>> _tags;  // before the objects, which point into it
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<GameObject*> _unborn;
  std::vector<Component*> _pendingStart;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<TimedDestroy> _timedDestroys;
  std::uint64_t _lastSerial = 0;
  std::size_t _freedObjects = 0;  // freed since the last sweep of `_objects`
  mutable std::unordered_map<std::type_index, ComponentListing> _listings;
  std::vector<ComponentListing::Made> _made;  // made since every listing took them in
  std::vector<ComponentListing::Key> _gone;   // the components the last destroys deleted
  std::unordered_map<std::type_index, Ref<Component>> _singles;

  std::map<std::string, SceneBuilder, std::less<>> _scenes;
  std::map<std::string, TemplateBuilder, std::less<>> _templates;
  std::string _activeScene;
  std::string _pendingScene;
  bool _browserPage;
  bool _quitRequested = false;
  bool _inFrame = false;
};

template <class T>
T* Ref<T>::Get(const World& world) const {
  const GameObject* object = world.Resolve(_object);
  return object && object->Owns(_component, _serial) ? _component : nullptr;
}

template <class T>
T* World::Single() const {
  const auto found = _singles.find(typeid(T));
  return found == _singles.end() ? nullptr : static_cast<T*>(found->second.Get(*this));
}

}  // namespace engine
