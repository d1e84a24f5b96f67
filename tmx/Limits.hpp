#pragma once

#include <cstddef>
#include <cstdint>

namespace tmx {

/// Every bound the reader enforces, in one place. A map past any of them is rejected with an
/// error naming the limit; none of our maps comes near them.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;    ///< any one file read; the game's
                                                           ///< text resources share it
inline constexpr int kMaxTilesPerSide = 100000;            ///< map, layer, chunk sides
inline constexpr int kMaxTileSizePixels = 65536;           ///< tile width or height
inline constexpr std::uint64_t kMaxLayerTiles = 1u << 24;  ///< cells of one tile layer
inline constexpr std::uint64_t kMaxMapTiles = 1u << 25;    ///< cells of all layers together
inline constexpr int kMaxNestingDepth = 32;                ///< groups in groups, classes in classes
inline constexpr int kMaxExternalFiles = 256;              ///< distinct .tsx and .tx files
inline constexpr std::uint64_t kMaxElements = 1u << 22;    ///< objects, points, properties,
                                                           ///< tiles and frames, templates included
inline constexpr std::size_t kMaxWarnings = 200;           ///< further warnings are counted only

}  // namespace tmx
