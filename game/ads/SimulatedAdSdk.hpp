#pragma once

// The game's built-in advertising SDK: it behaves like a network one without a network. Loads
// answer after a short delay, and can be made to fail, as can opening an ad; a shown ad plays
// a few seconds of full-screen video (AdVideoOverlay) that grants its reward at the end, and
// closing it early grants none. Every answer and event comes from the SDK's own worker thread.
//
// Its clock is real time in a player's window. Everywhere else (headless and scripted runs,
// tests) it counts engine frames instead, and each frame takes in what the worker has due at
// one fixed point, so a run repeats exactly. Where there are no threads (a web page), it
// counts frames and answers from the main loop itself, at that same point.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "game/ads/AdSdk.hpp"

namespace ads {

class AdVideoOverlay;

class SimulatedAdSdk final : public engine::Component, public AdSdk {
 public:
  /// The ad unit the SDK publishes for testing rewarded videos: it always has an ad.
  static constexpr std::string_view kTestRewardedAdUnit = "house-test/rewarded-video";
  static constexpr double kInitializeSeconds = 0.1;
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kVideoSeconds = 5.0;
  /// In EngineFrames timing, the frames that make one second.
  static constexpr int kFramesPerSecond = 60;
  /// What a watched video grants.
  static constexpr std::string_view kRewardType = "Reward";
  static constexpr double kRewardAmount = 1.0;
  /// What an impression earns, in millionths of kCurrency.
  static constexpr std::int64_t kImpressionValue = 1500;
  static constexpr std::string_view kCurrency = "USD";

  enum class Timing {
    RealTime,
    EngineFrames,
    /// EngineFrames without a worker: the frame hook itself hands the answers over.
    MainLoopFrames,
  };
  /// The timing new SDKs start with; a player's window sets RealTime before it begins.
  static Timing defaultTiming;

  /// Set it before the first call: the SDK keeps the one its worker started with.
  Timing timing = defaultTiming;
  /// Every load answers with a "no fill" error.
  bool failLoads = false;
  /// Every show fails to open.
  bool failOpens = false;

  ~SimulatedAdSdk() override;

  /// Builds the hidden video overlay under this object.
  void OnCreate() override;
  /// Moves the video on; with EngineFrames, takes in the answers due by this frame.
  void OnFrame() override;

  void Initialize(InitializeCallback onReady) override;
  void LoadRewardedAd(std::string adUnitId, AdRequest request, LoadCallback onLoaded) override;
  std::string ResponseInfo(RewardedAd ad) const override;
  void Destroy(RewardedAd ad) override;
  bool CanShowAd(RewardedAd ad) const override;
  void Show(RewardedAd ad, RewardCallback onReward) override;
  void SetEvents(RewardedAd ad, RewardedAdEvents events) override;

 private:
  struct LoadedAd {
    std::string adUnitId;
    bool shown = false;
    RewardedAdEvents events;
  };
  struct Notification {
    double due;
    std::uint64_t order;
    std::function<void()> deliver;
  };

  /// Seconds on the SDK's clock (main loop only).
  double Now() const;
  /// Has the worker run `deliver` once `seconds` have passed on the SDK's clock.
  void Deliver(double seconds, std::function<void()> deliver);
  /// Has the worker call `handler` (when it is set) with `args` at once.
  template <class... Args>
  void Send(std::type_identity_t<std::function<void(Args...)>> handler, Args... args) {
    Deliver(0.0, [handler = std::move(handler), ... args = std::move(args)] {
      if (handler) handler(args...);
    });
  }
  /// Takes the notifications due by `upTo` out of _due, in the order they are to be handed
  /// over. Call it under _mutex.
  std::vector<Notification> TakeDue(double upTo);
  void RunWorker();
  void StopWorker();

  engine::Ref<AdVideoOverlay> _overlay;
  std::map<std::uint64_t, LoadedAd> _ads;
  std::uint64_t _lastAd = 0;
  double _videoStart = 0.0;
  const std::chrono::steady_clock::time_point _epoch = std::chrono::steady_clock::now();

  // Shared with the worker, under _mutex.
  std::mutex _mutex;
  std::condition_variable _wake;
  std::vector<Notification> _due;
  std::uint64_t _lastOrder = 0;
  bool _stopping = false;
  // EngineFrames: the frame taken in up to (on the SDK's clock), and that hand-over's number
  // against the last one the worker has finished.
  double _releasedUpTo = 0.0;
  std::uint64_t _released = 0;
  std::uint64_t _delivered = 0;
  Timing _workerTiming = Timing::RealTime;
  std::thread _worker;
};

}  // namespace ads
