#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Routine.hpp"

namespace engine {

class Component;

/// Clock readings a scheduler step works with.
struct RoutineClock {
  std::uint64_t frame = 0;
  double now = 0.0;          // game time, seconds
  double unscaledNow = 0.0;  // real time, seconds
};

/// Owns every running routine of a world and resumes them in start order. Frames of stopped
/// routines are destroyed only when no resume of theirs is on the call stack, so a routine may
/// stop itself (or deactivate its own object) safely.
class RoutineScheduler final {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine up to its first wait and keeps it unless it finished. Returns an id for
  /// Stop, or 0 when the routine is empty or ended at once.
  std::uint64_t Start(Routine routine, const Component* owner, std::string name, const RoutineClock& clock);
  /// Resumes every routine whose wait is over; routines started during the call wait for the
  /// next one.
  void Advance(const RoutineClock& clock);

  void Stop(std::uint64_t id);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  void StopNamed(const Component* owner, std::string_view name);
  bool IsRunning(std::uint64_t id) const;
  bool IsRunningNamed(const Component* owner, std::string_view name) const;
  std::size_t Count() const;
  /// Destroys the frames of stopped and finished routines.
  void Collect();

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    std::string name;
    std::uint64_t id;
    RoutineWait::Kind kind;
    double wakeAt;
    std::uint64_t readyFrame;
    bool done;
  };

  void Resume(std::size_t index, const RoutineClock& clock);
  static bool IsDue(const Entry& e, const RoutineClock& clock);

  std::vector<Entry> _entries;
  // How many entries each owner has, collected or not: most components never start a routine,
  // and a level torn down asks for each of its components.
  std::unordered_map<const Component*, std::size_t> _entriesOf;
  std::vector<Routine::Handle> _running;
  std::uint64_t _nextId = 1;
};

}  // namespace engine
