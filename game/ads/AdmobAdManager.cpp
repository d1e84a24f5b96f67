/*
 * Drives a rewarded video from load to reward. At start the SDK is initialised, and its ready
 * answer schedules the first load; a successful load stores the ad in rewardedAd and attaches its
 * event handlers. ShowVideoReward plays that ad and, once the reward is earned, runs the caller's
 * callback and schedules the next load. The callbacks given to the SDK are wrapped by OnMainLoop,
 * so rewardedAd is touched on the main loop alone and needs no lock.
 */
#include "game/ads/AdmobAdManager.hpp"

#include <utility>

#include "compat/CharConv.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "game/ads/SimulatedAdSdk.hpp"
#include "game/core/SingleInstance.hpp"

namespace {

// Both in game seconds: the first counts from the SDK being ready, the second from an earned
// reward or from a request that found no ad to show.
constexpr double kFirstLoadDelay = 0.2;
constexpr double kReloadDelay = 0.5;

// Shortest text that reads back as the same number: 1 for 1.0, 2.5 for 2.5.
std::string NumberText(double value) {
  char text[32];
  // The string's length comes from result.ptr, so the buffer needs no terminating zero.
  const auto result = compat::ToChars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

engine::GameObject& AdmobAdManager::Create(engine::World& world) {
  engine::GameObject& object = world.CreateObject("AdmobAdManager");
  object.AddComponent<AdmobAdManager>();
  // The SDK sits on the manager's own object because OnCreate looks it up there, through the AdSdk
  // interface.
  object.AddComponent<ads::SimulatedAdSdk>();
  return object;
}

AdmobAdManager* AdmobAdManager::Instance(const engine::World& world) { return world.Single<AdmobAdManager>(); }

void AdmobAdManager::OnCreate() {
  // A copy that loses the claim leaves with _sdk null, which makes LoadAllAds and LoadRewardVideo
  // return at once.
  if (!ClaimSingleInstance(*this)) return;
  _sdk = Owner().GetComponent<ads::AdSdk>();
}

void AdmobAdManager::OnStart() {
  if (Instance(GetWorld()) == this) LoadAllAds();
}

template <class... Args, class Act>
std::function<void(Args...)> AdmobAdManager::OnMainLoop(Act act) {
  engine::World* world = &GetWorld();
  const engine::Ref<AdmobAdManager> self(this);
  // The returned function runs on the SDK's thread, so it captures the world and a Ref instead of
  // this; the manager is reached later, inside the guarded call. The arguments move into the
  // posted closure because they must outlive this call, while act is copied so that the callback
  // can fire again.
  return [world, self, act = std::move(act)](Args... args) {
    world->GetMainLoop().Post(
        world->Guarded(self, [act, ... args = std::move(args)](AdmobAdManager& manager) { act(manager, args...); }));
  };
}

void AdmobAdManager::LoadAllAds() {
  if (!_sdk) return;
  _sdk->Initialize(OnMainLoop<ads::InitializationStatus>([](AdmobAdManager& manager, const ads::InitializationStatus&) {
    manager.LoadRewardVideoAfter(kFirstLoadDelay);
  }));
}

void AdmobAdManager::LoadRewardVideoAfter(double seconds) {
  Invoke("LoadRewardVideo", seconds, [this] { LoadRewardVideo(); });
}

void AdmobAdManager::LoadRewardVideo() {
  if (!_sdk) return;
  std::string adUnitId = isTest ? std::string(ads::SimulatedAdSdk::kTestRewardedAdUnit) : rewardId;
  // The old ad goes before the new one is requested, so until the answer arrives ShowVideoReward
  // finds nothing ready.
  if (rewardedAd) {
    _sdk->Destroy(*rewardedAd);
    rewardedAd.reset();
  }
  engine::LogInfo("Loading the rewarded ad.");
  _sdk->LoadRewardedAd(
      std::move(adUnitId), ads::AdRequest{},
      OnMainLoop<std::optional<ads::RewardedAd>, std::optional<ads::AdError>>(
          [](AdmobAdManager& manager, std::optional<ads::RewardedAd> ad, const std::optional<ads::AdError>& error) {
            // A missing ad counts as a failure even without an error, and is then logged with an
            // empty reason.
            if (error || !ad) {
              engine::LogError("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : ""));
              return;
            }
            engine::LogInfo("Rewarded ad loaded with response : " + manager._sdk->ResponseInfo(*ad));
            // Loads started close together answer one by one; the older ad goes.
            if (manager.rewardedAd) manager._sdk->Destroy(*manager.rewardedAd);
            manager.rewardedAd = ad;
            // Storing the ad and attaching its handlers share one main-loop turn, so no show
            // request can come between them.
            manager.RegisterRewardedADEventHandlers(*ad);
          }));
}

void AdmobAdManager::RegisterRewardedADEventHandlers(ads::RewardedAd ad) {
  ads::RewardedAdEvents events;
  events.OnAdPaid = OnMainLoop<ads::AdValue>([](AdmobAdManager&, const ads::AdValue& value) {
    // Logged in millionths, as it arrives: 1500 means 0.0015 of the currency.
    engine::LogInfo("Rewarded ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
  });
  events.OnAdImpressionRecorded =
      OnMainLoop([](AdmobAdManager&) { engine::LogInfo("Rewarded ad recorded an impression."); });
  events.OnAdClicked = OnMainLoop([](AdmobAdManager&) { engine::LogInfo("Rewarded ad was clicked."); });
  events.OnAdFullScreenContentOpened =
      OnMainLoop([](AdmobAdManager&) { engine::LogInfo("Rewarded ad full screen content opened."); });
  events.OnAdFullScreenContentClosed =
      OnMainLoop([](AdmobAdManager&) { engine::LogInfo("Rewarded ad full screen content closed."); });
  events.OnAdFullScreenContentFailed = OnMainLoop<ads::AdError>([](AdmobAdManager& manager, const ads::AdError& error) {
    engine::LogError("Rewarded ad failed to open full screen content with error : " + error.ToString());
    // Reloads at once, without kReloadDelay; the load first destroys the ad still held.
    manager.LoadRewardVideo();
  });
  _sdk->SetEvents(ad, std::move(events));
}

void AdmobAdManager::ShowVideoReward(std::function<void()> _reward) {
  engine::LogError("Show Reward Ad Video");
  // An ad that was already shown fails CanShowAd and takes the path for nothing ready.
  if (_sdk && rewardedAd && _sdk->CanShowAd(*rewardedAd)) {
    _sdk->Show(*rewardedAd, OnMainLoop<ads::Reward>(
                                [_reward = std::move(_reward)](AdmobAdManager& manager, const ads::Reward& reward) {
                                  engine::LogInfo("Rewarded ad rewarded the user. Type: " + reward.Type +
                                                  ", amount: " + NumberText(reward.Amount) + ".");
                                  engine::LogError("Reward Video Completed");
                                  if (_reward) _reward();
                                  manager.LoadRewardVideoAfter(kReloadDelay);
                                }));
    return;
  }
  engine::LogError("VIDEO IS NOT READY");
  // The request is not queued: _reward is dropped, and the caller has to ask again after the
  // reload.
  LoadRewardVideoAfter(kReloadDelay);
}
