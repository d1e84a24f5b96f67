#pragma once

// The advertising SDK the rewarded video plays through, as the game uses it: initialise once,
// load a rewarded ad for an ad unit, read what the ad server answered, show the ad, destroy it.
//
// Calls are made on the main loop. The SDK answers on threads of its own: every callback and
// every ad event may run on a thread that is not the main loop, so a receiver hands it over
// (engine::MainLoopQueue) before it touches scene objects.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ads {

/// What a load asks the ad server for besides the ad unit. The game sends it empty.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

struct AdError {
  std::string message;
  const std::string& ToString() const { return message; }
};

/// What the player earns by watching to the end, as set up for the ad unit.
struct Reward {
  std::string Type;
  double Amount = 0.0;
};

/// What an impression earned: `Value` in millionths of the currency.
struct AdValue {
  std::int64_t Value = 0;
  std::string CurrencyCode;
};

struct InitializationStatus {
  std::string description;
};

/// A loaded rewarded ad, as the SDK names it.
enum class RewardedAd : std::uint64_t {};

/// The notifications of one ad; any may be left empty.
struct RewardedAdEvents {
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;
};

class AdSdk {
 public:
  using InitializeCallback = std::function<void(InitializationStatus)>;
  /// Either an ad or an error.
  using LoadCallback = std::function<void(std::optional<RewardedAd>, std::optional<AdError>)>;
  using RewardCallback = std::function<void(Reward)>;

  virtual ~AdSdk() = default;

  /// `onReady` runs once, when the SDK is ready to load.
  virtual void Initialize(InitializeCallback onReady) = 0;
  virtual void LoadRewardedAd(std::string adUnitId, AdRequest request, LoadCallback onLoaded) = 0;
  /// The ad server's answer for a loaded ad, as text for a log.
  virtual std::string ResponseInfo(RewardedAd ad) const = 0;
  /// Frees the ad; it cannot be shown any more.
  virtual void Destroy(RewardedAd ad) = 0;
  /// True only while the ad is loaded and not yet shown.
  virtual bool CanShowAd(RewardedAd ad) const = 0;
  /// Plays the ad full screen; `onReward` runs if the player earns the reward.
  virtual void Show(RewardedAd ad, RewardCallback onReward) = 0;
  virtual void SetEvents(RewardedAd ad, RewardedAdEvents events) = 0;
};

}  // namespace ads
