/*
 * Keeps suspended coroutines in a vector and resumes each one once its wait is over. Start and
 * Advance both go through Resume, which runs the coroutine to its next suspension and turns the
 * wait left in its promise into a wake time. The stop methods only set a done flag; Collect later
 * destroys the flagged frames, and does so only while no resume is in progress.
 */
#include "engine/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/Config.hpp"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : _entries) e.handle.destroy();
}

std::uint64_t RoutineScheduler::Start(Routine routine, const Component* owner, std::string name,
                                      const RoutineClock& clock) {
  if (!routine) return 0;
  const std::uint64_t id = _nextId++;
  ++_entriesOf[owner];
  // The kind, time and frame here are placeholders, since Resume overwrites them unless the
  // routine finishes at once.
  _entries.push_back({routine.Release(), owner, std::move(name), id, RoutineWait::Kind::NextFrame, 0.0, 0, false});
  Resume(_entries.size() - 1, clock);
  // Looked up by id because the routine may have finished or been stopped during that first
  // resume.
  return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Resume(std::size_t index, const RoutineClock& clock) {
  Routine::Handle h = _entries[index].handle;
  _running.push_back(h);
  h.resume();
  _running.pop_back();
  // The vector may have grown while the routine ran; find the entry again by index, which is
  // stable because entries are only removed in Collect.
  Entry& e = _entries[index];
  if (h.done()) {
    e.done = true;
    return;
  }
  const RoutineWait wait = h.promise().wait;
  e.kind = wait.kind;
  // Even a zero or negative wait skips the current frame: resumed in frame 10, the routine is due
  // in frame 11 at the earliest.
  e.readyFrame = clock.frame + 1;
  const double base = wait.kind == RoutineWait::Kind::UnscaledSeconds ? clock.unscaledNow : clock.now;
  // Counted from this step's clock, so WaitSeconds{0.1} at now = 2.0 wakes at 2.1, and a late
  // resume pushes later waits back too.
  e.wakeAt = base + wait.seconds;
}

bool RoutineScheduler::IsDue(const Entry& e, const RoutineClock& clock) {
  if (e.done || clock.frame < e.readyFrame) return false;
  switch (e.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return clock.now + kWaitTolerance >= e.wakeAt;
    case RoutineWait::Kind::UnscaledSeconds:
      return clock.unscaledNow + kWaitTolerance >= e.wakeAt;
  }
  return false;
}

void RoutineScheduler::Advance(const RoutineClock& clock) {
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (IsDue(_entries[i], clock)) Resume(i, clock);
  }
  Collect();
}

void RoutineScheduler::Stop(std::uint64_t id) {
  for (Entry& e : _entries) {
    if (e.id == id) e.done = true;
  }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  if (!_entriesOf.contains(owner)) return;
  for (Entry& e : _entries) {
    if (e.owner == owner) e.done = true;
  }
}

void RoutineScheduler::StopAll() {
  for (Entry& e : _entries) e.done = true;
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name) {
  for (Entry& e : _entries) {
    if (e.owner == owner && e.name == name) e.done = true;
  }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id && !e.done; });
}

bool RoutineScheduler::IsRunningNamed(const Component* owner, std::string_view name) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.owner == owner && e.name == name && !e.done; });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.done; }));
}

void RoutineScheduler::Collect() {
  if (!_running.empty()) return;  // indices must stay stable while any routine runs
  std::erase_if(_entries, [this](Entry& e) {
    if (!e.done) return false;
    e.handle.destroy();
    // Drops the owner at zero, so StopOwnedBy can skip its scan for owners without entries.
    if (const auto owned = _entriesOf.find(e.owner); --owned->second == 0) _entriesOf.erase(owned);
    return true;
  });
}

}  // namespace engine
