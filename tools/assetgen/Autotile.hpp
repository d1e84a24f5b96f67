#pragma once

#include <span>
#include <string>

#include "tools/assetgen/Grid.hpp"

namespace assetgen {

/// One ground piece: which of its sides face open air, and which fill it uses. A slope piece has
/// its open top at a slant: the ground's surface rises from `slopeLeft` at its left edge to
/// `slopeRight` at its right, as fractions of the tile's height (1 is the top edge, as for a flat
/// piece), so that a run of them matches a straight collider from corner to corner.
struct GroundPiece {
  enum class Fill { Plain, Alt, Alt2 };
  enum class Notch { None, TopLeft, TopRight };
  const char* role;
  bool top, left, right, bottom;
  Fill fill = Fill::Plain;
  Notch notch = Notch::None;
  float slopeLeft = 1.0f;
  float slopeRight = 1.0f;
};

/// The ground pieces the generator makes, named by their tileset role.
std::span<const GroundPiece> GroundPieces();

/// Builds a ground piece: the seamless `fill` texture, the surface strip `cap` laid over its
/// open top, `edge` drawn on its other open sides with `shade` just inside the right and
/// bottom ones, and the outer corners rounded. A notch piece is a buried tile that shows the
/// corner of the surface of a step beside it. A slope piece is open air above its slanted
/// surface, with the strip following the slant column by column and the fill unmoved below it
/// (so it meets the tiles under and beside it seamlessly). All pictures are the size of `fill`.
Grid MakeGroundPiece(const Grid& fill, const Grid& cap, char edge, char shade, const GroundPiece& piece);

}  // namespace assetgen
