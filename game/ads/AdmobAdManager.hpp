#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "game/ads/AdSdk.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// Keeps one rewarded video ready and plays it on request; when the player has watched it to
/// the reward, runs the callback its caller handed over (the continue offer's extra heart).
///
/// A single instance survives every scene load; a copy built by a later scene destroys its own
/// object at creation. The SDK answers on a thread of its own; the manager hands every answer
/// and event to the main loop before it acts on it, and drops it if the manager is gone by then.
/// Reloads wait in game time, so while a modal panel holds the time scale at 0 they wait too.
class AdmobAdManager final : public engine::Component {
 public:
  /// `world`'s surviving manager, or null before the first one is created.
  static AdmobAdManager* Instance(const engine::World& world);

  /// The published game's ad unit for rewarded videos.
  std::string rewardId;
  /// The video ready to play (or loading, or shown); replaced by each load.
  std::optional<ads::RewardedAd> rewardedAd;
  /// Every load uses the SDK's published test ad unit instead of rewardId.
  bool isTest = true;

  /// Builds a manager object: the manager and, beside it, the built-in SDK it plays through.
  static engine::GameObject& Create(engine::World& world);

  /// Becomes the instance and survives scene loads, or, when one exists, destroys this object.
  void OnCreate() override;
  void OnStart() override;

  /// Destroys the previous ad and loads a new one; a failure is logged and not retried.
  void LoadRewardVideo();
  /// Plays the ready video; `_reward` runs on the main loop once the reward is earned. With
  /// nothing ready, logs so and loads again 0.5 s of game time later.
  void ShowVideoReward(std::function<void()> _reward);

 private:
  /// Initialises the SDK; the first load follows 0.2 s of game time after it is ready.
  void LoadAllAds();
  void RegisterRewardedADEventHandlers(ads::RewardedAd ad);
  void LoadRewardVideoAfter(double seconds);
  /// A callback for the SDK's thread: it hands `act` to the main loop, where it runs while this
  /// manager lives.
  template <class... Args, class Act>
  std::function<void(Args...)> OnMainLoop(Act act);

  ads::AdSdk* _sdk = nullptr;
};
