#include "engine/MainLoopQueue.hpp"

namespace engine {

void MainLoopQueue::Post(Work work) {
  const std::lock_guard lock(_mutex);
  _posted.push_back(std::move(work));
}

void MainLoopQueue::Drain() {
  std::vector<Work> batch;
  {
    const std::lock_guard lock(_mutex);
    batch.swap(_posted);
  }
  // Outside the lock: work may post more, and other threads keep posting while it runs.
  for (Work& work : batch) work();
}

}  // namespace engine
