/*
 * Plays the part of an ad network by scheduling callbacks on its own clock. Answers and video
 * events pass through Deliver into _due; TakeDue later removes what has come due, and the worker,
 * or OnFrame when there is none, calls it. In EngineFrames timing the main loop and the worker run
 * in lockstep: OnFrame releases a point in time and blocks until the worker has delivered what was
 * due by it. _mutex guards the queue and the hand-over counters, while the ad table and the video
 * belong to the main loop.
 */
#include "game/ads/SimulatedAdSdk.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "game/ads/AdVideoOverlay.hpp"

namespace ads {

SimulatedAdSdk::Timing SimulatedAdSdk::defaultTiming = SimulatedAdSdk::Timing::EngineFrames;

// The worker uses this object's members, so it has to be joined before they are destroyed.
SimulatedAdSdk::~SimulatedAdSdk() { StopWorker(); }

void SimulatedAdSdk::OnCreate() { _overlay = &AdVideoOverlay::Create(Owner()); }

double SimulatedAdSdk::Now() const {
  // Once the worker runs, its timing is the clock's.
  if ((_worker.joinable() ? _workerTiming : timing) != Timing::RealTime) {
    // At 60 frames a second, frame 90 is 1.5 s.
    return static_cast<double>(GetWorld().GetTime().FrameCount()) / kFramesPerSecond;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _epoch).count();
}

void SimulatedAdSdk::OnFrame() {
  // The video first, so that its end is handed over in this same frame.
  if (AdVideoOverlay* overlay = GetWorld().Resolve(_overlay); overlay && overlay->IsPlaying()) {
    overlay->Advance(Now() - _videoStart);
  }
  if (timing == Timing::MainLoopFrames && !_worker.joinable()) {
    std::vector<Notification> ready;
    {
      // The lock covers only the taking: a callback may schedule more through Deliver, which locks
      // the same mutex.
      const std::lock_guard lock(_mutex);
      ready = TakeDue(Now());
    }
    for (Notification& n : ready) n.deliver();
    return;
  }
  if (_workerTiming != Timing::EngineFrames || !_worker.joinable()) return;
  const double now = Now();
  std::unique_lock lock(_mutex);
  // Waking the worker costs a thread switch each way: only when something is due.
  if (std::none_of(_due.begin(), _due.end(), [now](const Notification& n) { return n.due <= now; })) return;
  _releasedUpTo = now;
  ++_released;
  _wake.notify_all();
  // The wait gives up the mutex so the worker can run. The main loop stands still meanwhile, so a
  // callback that waited for it would never return.
  _wake.wait(lock, [this] { return _delivered == _released; });
}

void SimulatedAdSdk::Deliver(double seconds, std::function<void()> deliver) {
  const double due = Now() + seconds;
  {
    const std::lock_guard lock(_mutex);
    // The order number settles ties: in frame timing, events sent in one frame share a due time,
    // and the sort in TakeDue would otherwise leave their order open.
    _due.push_back({due, ++_lastOrder, std::move(deliver)});
  }
  // The first request starts the worker. Its timing is fixed before the thread exists, and its
  // first notification is already queued.
  if (!_worker.joinable() && timing != Timing::MainLoopFrames) {
    _workerTiming = timing;
    _worker = std::thread([this] { RunWorker(); });
  }
  _wake.notify_all();
}

std::vector<SimulatedAdSdk::Notification> SimulatedAdSdk::TakeDue(double upTo) {
  std::vector<Notification> ready;
  std::erase_if(_due, [&](Notification& n) {
    if (n.due > upTo) return false;
    ready.push_back(std::move(n));
    return true;
  });
  std::sort(ready.begin(), ready.end(),
            [](const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  return ready;
}

void SimulatedAdSdk::RunWorker() {
  std::unique_lock lock(_mutex);
  while (true) {
    double upTo = 0.0;
    std::uint64_t handOver = 0;
    if (_workerTiming == Timing::EngineFrames) {
      _wake.wait(lock, [this] { return _stopping || _released != _delivered; });
      if (_stopping) return;
      upTo = _releasedUpTo;
      handOver = _released;
    } else {
      if (_due.empty()) {
        _wake.wait(lock);
      } else {
        const auto earliest =
            std::min_element(_due.begin(), _due.end(), [](const auto& a, const auto& b) { return a.due < b.due; })->due;
        // A notification queued meanwhile wakes this early, and the next pass sleeps until the new
        // earliest time; waking too soon takes nothing from the queue.
        _wake.wait_until(lock, _epoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(earliest)));
      }
      if (_stopping) return;
      upTo = std::chrono::duration<double>(std::chrono::steady_clock::now() - _epoch).count();
    }
    std::vector<Notification> ready = TakeDue(upTo);
    // Outside the lock: a receiver may take its time, and the main loop may schedule more.
    lock.unlock();
    for (Notification& n : ready) n.deliver();
    lock.lock();
    // Hand-over numbers start at 1, so 0 means real time, where no frame waits. The number is
    // recorded after the callbacks have run, and that is what lets OnFrame go on.
    if (handOver) {
      _delivered = handOver;
      _wake.notify_all();
    }
  }
}

void SimulatedAdSdk::StopWorker() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
}

void SimulatedAdSdk::Initialize(InitializeCallback onReady) {
  Deliver(kInitializeSeconds, [onReady = std::move(onReady)] {
    if (onReady) onReady(InitializationStatus{"house network ready"});
  });
}

// The outcome is settled at once and only the answer waits: 0.5 s, or 30 frames. Changing
// failLoads in between does not alter it.
void SimulatedAdSdk::LoadRewardedAd(std::string adUnitId, AdRequest /*request: the house network has no targeting*/,
                                    LoadCallback onLoaded) {
  std::optional<RewardedAd> ad;
  std::optional<AdError> error;
  if (adUnitId.empty()) {
    error = AdError{"Invalid ad unit id: it is empty."};
  } else if (failLoads) {
    error = AdError{"No fill."};
  } else {
    // Numbers start at 1 and are not reused, so a handle to a destroyed ad stays unknown.
    _ads[++_lastAd] = LoadedAd{std::move(adUnitId), false, {}};
    ad = RewardedAd{_lastAd};
  }
  Deliver(kLoadSeconds, [onLoaded = std::move(onLoaded), ad, error] {
    if (onLoaded) onLoaded(ad, error);
  });
}

std::string SimulatedAdSdk::ResponseInfo(RewardedAd ad) const {
  const auto it = _ads.find(static_cast<std::uint64_t>(ad));
  if (it == _ads.end()) return "no response";
  return "house ad " + std::to_string(it->first) + " for ad unit " + it->second.adUnitId;
}

void SimulatedAdSdk::Destroy(RewardedAd ad) { _ads.erase(static_cast<std::uint64_t>(ad)); }

bool SimulatedAdSdk::CanShowAd(RewardedAd ad) const {
  const auto it = _ads.find(static_cast<std::uint64_t>(ad));
  return it != _ads.end() && !it->second.shown;
}

void SimulatedAdSdk::SetEvents(RewardedAd ad, RewardedAdEvents events) {
  if (const auto it = _ads.find(static_cast<std::uint64_t>(ad)); it != _ads.end())
    it->second.events = std::move(events);
}

void SimulatedAdSdk::Show(RewardedAd ad, RewardCallback onReward) {
  const auto it = _ads.find(static_cast<std::uint64_t>(ad));
  // A destroyed ad has nobody left to tell.
  if (it == _ads.end()) return;
  LoadedAd& loaded = it->second;
  // Marked as shown even when the opening then fails, so an ad gets one attempt.
  const bool wasShown = std::exchange(loaded.shown, true);
  AdVideoOverlay* overlay = GetWorld().Resolve(_overlay);
  if (wasShown || failOpens || !overlay || overlay->IsPlaying()) {
    const char* why = wasShown ? "The ad has already been shown." : "The ad could not open full screen.";
    Send<AdError>(loaded.events.OnAdFullScreenContentFailed, AdError{why});
    return;
  }
  const RewardedAdEvents& events = loaded.events;
  Send(events.OnAdFullScreenContentOpened);
  Send(events.OnAdImpressionRecorded);
  Send<AdValue>(events.OnAdPaid, AdValue{kImpressionValue, std::string(kCurrency)});
  _videoStart = Now();
  // The listener holds copies of the handlers, so destroying the ad during the video does not
  // silence them. In frame timing, a 5 s video begun at frame 600 ends at frame 900.
  overlay->Play(kVideoSeconds, {
                                   .ended =
                                       [this, onReward = std::move(onReward)] {
                                         Send<Reward>(onReward, Reward{std::string(kRewardType), kRewardAmount});
                                       },
                                   .closed = [this, closed = events.OnAdFullScreenContentClosed] { Send(closed); },
                                   .clicked = [this, clicked = events.OnAdClicked] { Send(clicked); },
                               });
}

}  // namespace ads
