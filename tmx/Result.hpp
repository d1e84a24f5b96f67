#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace tmx {

/// Why a map (or one of the files it names) could not be read. One line, never a half-built map.
struct LoadError {
  std::string path;        ///< root-relative path of the file at fault, '/'-separated; may be empty
  std::uint32_t line = 0;  ///< 1-based line in that file; 0 when the fault is not tied to a line
  std::size_t offset = 0;  ///< byte offset in that file; meaningful only when `line` is not 0
  std::string message;     ///< what is wrong, e.g. "<layer> missing 'width'"

  /// "tmx: [levels/a.tmx] line 12: <layer> missing 'width'" (the "line N: " part only when known).
  std::string ToString() const;
};

/// Either a value or a LoadError. A minimal stand-in for std::expected.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
  Result(LoadError error) : _state(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return _state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  /// The value; only valid when Ok().
  T& Value() & {
    assert(Ok());
    return std::get<0>(_state);
  }
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(_state);
  }
  T&& Value() && {
    assert(Ok());
    return std::get<0>(std::move(_state));
  }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  /// The error; only valid when !Ok().
  const LoadError& Error() const {
    assert(!Ok());
    return std::get<1>(_state);
  }

 private:
  std::variant<T, LoadError> _state;
};

}  // namespace tmx
