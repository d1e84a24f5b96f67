#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tmx {

/// Why a file could not be read: which file, where in it, and what is wrong. One line, never a
/// half-read value. The map reader's errors, and those of every other reader of outside files
/// built on it (the game's input scripts, art manifest and font metrics).
struct LoadError {
  std::string path;        ///< the file at fault: for maps root-relative, '/'-separated; may be empty
  std::uint32_t line = 0;  ///< 1-based line in that file; 0 when the fault is not tied to a line
  std::size_t offset = 0;  ///< byte offset in that file; meaningful only when `line` is not 0
  std::string message;     ///< what is wrong, e.g. "<layer> missing 'width'"
  /// Who read the file: "tmx" for a map and the files it names; empty for a plain text file
  /// of the game's own, whose errors read as compilers write theirs.
  std::string_view reader = "tmx";

  /// "tmx: [levels/a.tmx] line 12: <layer> missing 'width'", or without a reader
  /// "walk.txt:12: bad frame number 'x'" (the line only when known, in either form).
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
