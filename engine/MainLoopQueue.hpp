#pragma once

// Work handed to the main loop from other threads (an SDK's callbacks, a loader): any thread
// posts, the world runs what was posted at one fixed point of its frame, so the work may touch
// scene objects like any hook does.
//
//   world.GetMainLoop().Post([&world] { world.LoadScene("Home"); });  // from any thread
//
// The queue lives as long as its world: whoever posts from a thread of its own stops that
// thread before the world goes. Work still waiting then is dropped, never run.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainLoopQueue final {
 public:
  using Work = std::function<void()>;

  /// Safe from any thread. The work runs on the main loop at the next drain, after all work
  /// posted before it.
  void Post(Work work);
  /// Main loop only: runs the work posted so far, in posting order. Work posted meanwhile (by
  /// the work itself or another thread) waits for the next drain, so a drain always ends.
  void Drain();

 private:
  std::mutex _mutex;
  std::vector<Work> _posted;
};

}  // namespace engine
