#pragma once

#include <cstdint>

namespace tmx {

/// Flag bits that a global tile id carries in its top four bits.
inline constexpr std::uint32_t kFlippedHorizontallyBit = 0x80000000u;
inline constexpr std::uint32_t kFlippedVerticallyBit = 0x40000000u;
inline constexpr std::uint32_t kFlippedDiagonallyBit = 0x20000000u;
inline constexpr std::uint32_t kRotatedHexagonal120Bit = 0x10000000u;
inline constexpr std::uint32_t kGidFlagBits = 0xF0000000u;

/// One tile reference: a global tile id (0 = empty) with its flag bits split off. Four bytes,
/// so a layer of a million tiles takes 4 MB.
struct Cell {
  std::uint32_t gid : 28 = 0;   ///< global tile id without flag bits; 0 = no tile
  std::uint32_t flags : 4 = 0;  ///< the four flag bits, shifted down: raw >> 28

  bool FlippedHorizontally() const { return (flags & (kFlippedHorizontallyBit >> 28)) != 0; }
  bool FlippedVertically() const { return (flags & (kFlippedVerticallyBit >> 28)) != 0; }
  bool FlippedDiagonally() const { return (flags & (kFlippedDiagonallyBit >> 28)) != 0; }
  bool RotatedHexagonal120() const { return (flags & (kRotatedHexagonal120Bit >> 28)) != 0; }
  /// The id with its flags, as the map file writes it.
  std::uint32_t Raw() const { return gid | (static_cast<std::uint32_t>(flags) << 28); }

  friend bool operator==(const Cell&, const Cell&) = default;
};

/// Splits a raw id as written in the map into id and flags.
constexpr Cell DecodeGid(std::uint32_t raw) { return Cell{raw & ~kGidFlagBits, raw >> 28}; }

}  // namespace tmx
