#pragma once

// The "Game" scene on one of the enemy families' maps in tests/data/enemies (each map's comment
// says where its enemies stand), with the player driven by a short input script through the
// scene's own input, as a player's fingers would drive it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/InputScript.hpp"
#include "tests/game/player_fixture.hpp"

namespace enemy_kinds {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Arena : player_test::Playground {
  explicit Arena(const std::string& map) : Playground("../enemies/" + map) {}

  /// The object of the first enemy of a template, whatever its state: "<template> body" for
  /// the kinds whose spot holds a body.
  GameObject* Named(std::string_view name) const {
    for (const auto& o : world->Objects()) {
      if (o->Name() == name && !o->IsDestroying()) return o.get();
    }
    return nullptr;
  }
  GameObject& Body(const std::string& templateName) const {
    GameObject* body = Named(templateName + " body");
    EXPECT_NE(body, nullptr) << templateName;
    return *body;
  }
  static Vec3 Where(const GameObject& o) { return o.GetTransform().Position(); }
  /// Live objects of that name.
  int Count(std::string_view name) const {
    int count = 0;
    for (const auto& o : world->Objects()) count += o->Name() == name && !o->IsDestroying() ? 1 : 0;
    return count;
  }

  /// Plays `script` (lines of "frame name value", frames counted from now) through the scene's
  /// input for `frames` frames, the intro's curtain (which holds the player back) taken away.
  void Play(std::string_view script, int frames) {
    for (const auto& o : world->Objects()) {
      if (o->Name() == "InputManager") o->SetActive(true);
      if (o->Name() == "OpenGame") o->SetActive(false);
    }
    auto parsed = engine::InputScript::Parse(script, "script", world->GetInput());
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
    auto& input = *parsed;
    for (int i = 0; i < frames; ++i) {
      input.Apply(static_cast<std::uint64_t>(i), *world);
      Frames(1);
    }
  }
  /// Where `o` went over `frames` frames: the lowest and highest x and y it reached, and
  /// whether it faced left (an unmirrored scale) and right (a mirrored one) at some time.
  struct Range {
    Vec2 low{1e9f};
    Vec2 high{-1e9f};
    bool facedLeft = false;
    bool facedRight = false;
  };
  Range Track(const GameObject& o, int frames) {
    Range range;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      range.low = glm::min(range.low, Vec2(Where(o)));
      range.high = glm::max(range.high, Vec2(Where(o)));
      const float scale = o.GetTransform().LocalScale().x;
      range.facedLeft = range.facedLeft || scale > 0.0f;
      range.facedRight = range.facedRight || scale < 0.0f;
    }
    return range;
  }
  /// Hearts lost since the level began: an enemy's touch takes one.
  int HeartsLost() const { return 3 - Registry()._heart; }
  /// Runs until the player loses a heart, at most `frames` frames; false if it keeps them all.
  bool UntilAHeartIsLost(int frames) {
    const int before = HeartsLost();
    for (int i = 0; i < frames && HeartsLost() == before; ++i) Frames(1);
    return HeartsLost() > before;
  }
};

/// The range went from `a` to `b`, as a path mover does to within a point's reach.
inline void ExpectBetween(const Arena::Range& range, Vec2 a, Vec2 b) {
  constexpr float kReach = 0.11f;
  EXPECT_NEAR(range.low.x, std::min(a.x, b.x), kReach);
  EXPECT_NEAR(range.low.y, std::min(a.y, b.y), kReach);
  EXPECT_NEAR(range.high.x, std::max(a.x, b.x), kReach);
  EXPECT_NEAR(range.high.y, std::max(a.y, b.y), kReach);
}

}  // namespace enemy_kinds
