// Ray casts through the physics module against Box2D's own closest-hit query on the same world,
// and a physics step of 200 walking bodies, on a level of 2000 x 30 units with about 2,000 boxes.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Collider.hpp"
#include "engine/World.hpp"
#include "game/physics/PhysicsLayers.hpp"
#include "game/physics/WicketController.hpp"

namespace {

using engine::Vec2;

constexpr float kWidth = 2000.0f;
constexpr float kHeight = 30.0f;

// A small deterministic generator: the same level and rays on every run.
class Lcg {
 public:
  float Next() {
    _state = _state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
  }
  float In(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t _state = 12345;
};

struct Box {
  Vec2 center;
  Vec2 size;
};

// A ground row of 1,000 two-unit tiles and 1,000 scattered platforms.
std::vector<Box> LevelBoxes() {
  std::vector<Box> boxes;
  for (int i = 0; i < 1000; ++i) boxes.push_back({{2.0f * static_cast<float>(i) + 1.0f, -0.5f}, {2.0f, 1.0f}});
  Lcg random;
  for (int i = 0; i < 1000; ++i) {
    boxes.push_back(
        {{random.In(0.0f, kWidth), random.In(3.0f, kHeight)}, {random.In(1.0f, 4.0f), random.In(0.5f, 1.0f)}});
  }
  return boxes;
}

// The level's boxes as map colliders are: static triggers on "Platforms", under one level object.
void BuildLevel(engine::World& world) {
  physics::InstallPhysicsLayers(world);
  engine::GameObject& level = world.CreateObject("Level");
  for (const Box& box : LevelBoxes()) {
    engine::GameObject& o = world.CreateObject("collider", &level);
    o.GetTransform().SetPosition({box.center, 0.0f});
    o.SetLayer(physics::kPlatforms);
    o.AddComponent<engine::BoxCollider>(box.size).SetTrigger(true);
  }
  world.Frame(0.0f);
}

// The same boxes in a Box2D world of their own: static bodies with one sensor box each.
std::unique_ptr<b2World> NativeLevel() {
  auto native = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  for (const Box& box : LevelBoxes()) {
    b2BodyDef def;
    def.position.Set(box.center.x, box.center.y);
    b2PolygonShape shape;
    shape.SetAsBox(box.size.x / 2.0f, box.size.y / 2.0f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    native->CreateBody(&def)->CreateFixture(&fixture);
  }
  return native;
}

struct Ray {
  Vec2 origin;
  Vec2 direction;
  float length;
};

// Rays 0.5 to 2 units long: anywhere in the level, or down from just above the ground (where
// the walking bodies cast most of theirs, and most of them hit).
std::vector<Ray> MakeRays(bool nearGround) {
  Lcg random;
  std::vector<Ray> rays;
  for (int i = 0; i < 4096; ++i) {
    Ray r;
    if (nearGround) {
      r.origin = {random.In(0.0f, kWidth), random.In(0.2f, 1.0f)};
      r.direction = {0.0f, -1.0f};
    } else {
      r.origin = {random.In(0.0f, kWidth), random.In(-1.0f, kHeight)};
      const float a = random.In(0.0f, 6.2831853f);
      r.direction = {std::cos(a), std::sin(a)};
    }
    r.length = random.In(0.5f, 2.0f);
    rays.push_back(r);
  }
  return rays;
}

// The game casts its rays from component hooks during a frame, so both casts run that way: a
// component casts the whole batch in its frame hook, one frame per iteration (no physics step).
// The module's cost includes its one transform check per frame.
template <class Cast>
class RayBatch final : public engine::Component {
 public:
  RayBatch(const std::vector<Ray>& rays, Cast cast) : _rays(rays), _cast(cast) {}
  void OnFrame() override {
    for (const Ray& r : _rays) hits += _cast(r) ? 1 : 0;
  }
  long hits = 0;

 private:
  const std::vector<Ray>& _rays;
  Cast _cast;
};

template <class MakeCast>
void RunRayBatches(benchmark::State& state, MakeCast makeCast) {
  engine::World world;
  BuildLevel(world);
  const std::vector<Ray> rays = MakeRays(state.range(0) != 0);
  auto cast = makeCast(world);
  auto& batch = world.CreateObject("caster").AddComponent<RayBatch<decltype(cast)>>(rays, cast);
  world.Frame(0.0f);
  batch.hits = 0;
  for (auto _ : state) world.Frame(0.0f);
  const double casts = static_cast<double>(state.iterations()) * static_cast<double>(rays.size());
  state.counters["hit%"] = 100.0 * static_cast<double>(batch.hits) / casts;
  state.counters["ns/ray"] = benchmark::Counter(casts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<std::int64_t>(casts));
}

void BM_Physics_RayCastModule(benchmark::State& state) {
  RunRayBatches(state, [](engine::World& world) {
    const engine::Physics* physics = &world.GetPhysics();
    return [physics](const Ray& r) {
      const engine::RaycastHit hit = physics->RayCast(r.origin, r.direction, r.length, physics::kPlatformMask);
      benchmark::DoNotOptimize(hit);
      return static_cast<bool>(hit);
    };
  });
}
BENCHMARK(BM_Physics_RayCastModule)->Arg(0)->Arg(1)->ArgName("nearGround")->Unit(benchmark::kMicrosecond);

// Box2D's own closest hit: the callback clips the ray at every hit.
class ClosestHit final : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    this->fixture = fixture;
    this->point = point;
    this->normal = normal;
    return fraction;
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};
};

void BM_Physics_RayCastBox2D(benchmark::State& state) {
  const std::unique_ptr<b2World> level = NativeLevel();
  RunRayBatches(state, [&level](engine::World&) {
    b2World* native = level.get();
    return [native](const Ray& r) {
      ClosestHit callback;
      const Vec2 end = r.origin + r.direction * r.length;
      native->RayCast(&callback, b2Vec2(r.origin.x, r.origin.y), b2Vec2(end.x, end.y));
      benchmark::DoNotOptimize(callback.point);
      return callback.fixture != nullptr;
    };
  });
}
BENCHMARK(BM_Physics_RayCastBox2D)->Arg(0)->Arg(1)->ArgName("nearGround")->Unit(benchmark::kMicrosecond);

// The floor for rays against resting geometry: a uniform grid of one-unit cells over the level's
// boxes, each cell listing the boxes that reach into it, walked cell by cell along the ray with a
// slab test of each box once; the closest hit wins and a ray that starts inside a box hits it at
// once, as the module's rule is.
class GridFloor final {
 public:
  explicit GridFloor(const std::vector<Box>& boxes) {
    for (const Box& b : boxes) {
      _low.push_back(b.center - b.size * 0.5f);
      _high.push_back(b.center + b.size * 0.5f);
    }
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(kCells));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (int y = Cell(_low[i].y); y <= Cell(_high[i].y); ++y) {
        for (int x = Cell(_low[i].x); x <= Cell(_high[i].x); ++x) cells[Index(x, y)].push_back(static_cast<int>(i));
      }
    }
    _start.push_back(0);
    for (const auto& cell : cells) {
      _boxes.insert(_boxes.end(), cell.begin(), cell.end());
      _start.push_back(static_cast<int>(_boxes.size()));
    }
    _tested.assign(boxes.size(), 0u);
  }

  bool Cast(const Ray& r) {
    ++_ray;
    const Vec2 d = r.direction * r.length;
    float best = 1.0f;
    bool hit = false;
    int x = Cell(r.origin.x), y = Cell(r.origin.y);
    const int sx = d.x > 0 ? 1 : -1, sy = d.y > 0 ? 1 : -1;
    const float dx = d.x != 0 ? 1.0f / std::abs(d.x) : 1e30f, dy = d.y != 0 ? 1.0f / std::abs(d.y) : 1e30f;
    float tx = d.x != 0 ? (static_cast<float>(x + (sx > 0)) - r.origin.x) / d.x : 1e30f;
    float ty = d.y != 0 ? (static_cast<float>(y + (sy > 0)) - r.origin.y) / d.y : 1e30f;
    for (float t = 0.0f; t <= best;) {
      if (x >= kLeft && x < kLeft + kColumns && y >= kBottom && y < kBottom + kRows) {
        const std::size_t cell = Index(x, y);
        for (int k = _start[cell]; k < _start[cell + 1]; ++k) {
          const auto box = static_cast<std::size_t>(_boxes[static_cast<std::size_t>(k)]);
          if (std::exchange(_tested[box], _ray) == _ray) continue;
          float t0 = 0.0f, t1 = best;
          if (Slab(r.origin.x, d.x, _low[box].x, _high[box].x, t0, t1) &&
              Slab(r.origin.y, d.y, _low[box].y, _high[box].y, t0, t1)) {
            best = t0;
            hit = true;
          }
        }
      }
      if (tx < ty) {
        t = tx;
        tx += dx;
        x += sx;
      } else {
        t = ty;
        ty += dy;
        y += sy;
      }
    }
    return hit;
  }

 private:
  static constexpr int kLeft = -8, kBottom = -8, kColumns = 2016, kRows = 48, kCells = kColumns * kRows;
  static int Cell(float v) { return static_cast<int>(std::floor(v)); }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>((y - kBottom) * kColumns + (x - kLeft)); }
  static bool Slab(float o, float d, float lo, float hi, float& t0, float& t1) {
    if (d == 0.0f) return o >= lo && o <= hi;
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  }

  std::vector<Vec2> _low, _high;
  std::vector<int> _start, _boxes;
  std::vector<std::uint32_t> _tested;
  std::uint32_t _ray = 0;
};

// The module's random rays against the level's resting boxes, and the grid floor's, in turns on
// the same rays, both from a component's frame hook as the game casts: "x_floor" is the module's
// time over the floor's.
class RaysAndFloor final : public engine::Component {
 public:
  RaysAndFloor(const std::vector<Ray>& rays, GridFloor& floor) : _rays(rays), _floor(floor) {}
  void OnFrame() override {
    using Clock = std::chrono::steady_clock;
    const engine::Physics& physics = GetWorld().GetPhysics();
    const auto start = Clock::now();
    for (const Ray& r : _rays) moduleHits += physics.RayCast(r.origin, r.direction, r.length, physics::kPlatformMask) ? 1 : 0;
    const auto middle = Clock::now();
    for (const Ray& r : _rays) floorHits += _floor.Cast(r) ? 1 : 0;
    const auto end = Clock::now();
    module += middle - start;
    floor += end - middle;
    last = middle - start;
  }
  std::chrono::steady_clock::duration module{}, floor{}, last{};
  long moduleHits = 0, floorHits = 0;

 private:
  const std::vector<Ray>& _rays;
  GridFloor& _floor;
};

void BM_Physics_RayCastAgainstGridFloor(benchmark::State& state) {
  engine::World world;
  BuildLevel(world);
  GridFloor floor(LevelBoxes());
  const std::vector<Ray> rays = MakeRays(state.range(0) != 0);
  auto& batch = world.CreateObject("caster").AddComponent<RaysAndFloor>(rays, floor);
  world.Frame(0.0f);
  batch.module = batch.floor = {};
  batch.moduleHits = batch.floorHits = 0;
  for (auto _ : state) {
    world.Frame(0.0f);
    state.SetIterationTime(std::chrono::duration<double>(batch.last).count());
  }
  const double casts = static_cast<double>(state.iterations()) * static_cast<double>(rays.size());
  state.counters["ns/ray"] = 1e9 * std::chrono::duration<double>(batch.module).count() / casts;
  state.counters["floor_ns/ray"] = 1e9 * std::chrono::duration<double>(batch.floor).count() / casts;
  state.counters["x_floor"] = std::chrono::duration<double>(batch.module) / std::chrono::duration<double>(batch.floor);
  state.counters["hit%"] = 100.0 * static_cast<double>(batch.moduleHits) / casts;
  state.counters["floor_hit%"] = 100.0 * static_cast<double>(batch.floorHits) / casts;
}
BENCHMARK(BM_Physics_RayCastAgainstGridFloor)->Arg(0)->Arg(1)->ArgName("nearGround")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Walks its body, turning at walls, as the enemies of a level do.
class Walker final : public engine::Component {
 public:
  void OnPhysicsStep() override {
    auto* controller = Owner().GetComponent<WicketController>();
    if (controller->State.IsCollidingRight) _direction = -1.0f;
    if (controller->State.IsCollidingLeft) _direction = 1.0f;
    controller->SetHorizontalForce(3.0f * _direction);
  }

 private:
  float _direction = 1.0f;
};

void BM_Physics_StepOf200Controllers(benchmark::State& state) {
  engine::World world;
  BuildLevel(world);
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& body = world.CreateObject("walker");
    body.GetTransform().SetPosition({5.0f + 9.9f * static_cast<float>(i), 0.5f, 0.0f});
    body.SetLayer(physics::kEnemies);
    body.AddComponent<engine::BoxCollider>(Vec2(0.9f, 0.9f));
    body.AddComponent<Walker>();
    auto& controller = body.AddComponent<WicketController>();
    controller.PlatformMask = physics::kPlatformMask;
    controller.OneWayPlatformMask = physics::kOneWayPlatformMask;
    controller.MovingPlatformMask = physics::kMovingPlatformMask;
    controller.MovingOneWayPlatformMask = physics::kMovingOneWayPlatformMask;
  }
  world.Frame(0.0f);
  for (int i = 0; i < 50; ++i) world.Frame(engine::kFixedStep);  // everyone landed and walking
  for (auto _ : state) world.Frame(engine::kFixedStep);          // one physics step per frame
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Physics_StepOf200Controllers)->Unit(benchmark::kMicrosecond);

}  // namespace
