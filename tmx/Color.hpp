#pragma once

#include <cstdint>

namespace tmx {

/// An 8-bit RGBA colour as the map writes it ("#AARRGGBB" or "#RRGGBB"; alpha 255 when absent).
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tmx
