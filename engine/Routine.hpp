#pragma once

// Timed routines: C++20 coroutines that run across frames.
//
//   engine::Routine Blink(SpriteRenderer& r) {
//     for (int i = 0; i < 3; ++i) {
//       r.visible = !r.visible;
//       co_await engine::WaitSeconds{0.1};
//     }
//   }
//   StartRoutine(Blink(renderer));   // from a component
//
// A routine runs at once up to its first wait. It belongs to the component that started it and
// is stopped (its frame destroyed, locals included) when that component's object is deactivated
// or destroyed. Waits count game time, so they stand still while the time scale is 0.

#include <cstdint>
#include <exception>
#include <utility>

#include "compat/Coroutine.hpp"

namespace engine {

/// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, UnscaledSeconds };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
};

/// The coroutine type of every timed routine. Move-only; owns its frame until handed to
/// Component::StartRoutine, which gives it to the world's scheduler.
class Routine final {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(_handle); }
  /// Hands over the frame; the caller becomes responsible for destroying it.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// `co_await WaitSeconds{s}`: resumes once s seconds of game time have passed (s <= 0: the next
/// frame). Game time stands still while the time scale is 0.
struct WaitSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::GameSeconds, seconds}}; }
};

/// `co_await WaitUnscaledSeconds{s}`: like WaitSeconds, in real time; only for front-end
/// animations that must run while the game is paused.
struct WaitUnscaledSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::UnscaledSeconds, seconds}}; }
};

/// `co_await NextFrame{}`: resumes in the next frame, after every component's frame hook.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame, 0.0}}; }
};

}  // namespace engine
