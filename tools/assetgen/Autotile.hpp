#pragma once

#include <span>
#include <string>

#include "tools/assetgen/Grid.hpp"

namespace assetgen {

/// One ground piece: which of its sides face open air, and which fill it uses.
struct GroundPiece {
  enum class Fill { Plain, Alt, Alt2 };
  enum class Notch { None, TopLeft, TopRight };
  const char* role;
  bool top, left, right, bottom;
  Fill fill = Fill::Plain;
  Notch notch = Notch::None;
};

/// The ground pieces the generator makes, named by their tileset role.
std::span<const GroundPiece> GroundPieces();

/// Builds a ground piece: the seamless `fill` texture, the surface strip `cap` laid over its
/// open top, `edge` drawn on its other open sides with `shade` just inside the right and
/// bottom ones, and the outer corners rounded. A notch piece is a buried tile that shows the
/// corner of the surface of a step beside it. All pictures are the size of `fill`.
Grid MakeGroundPiece(const Grid& fill, const Grid& cap, char edge, char shade, const GroundPiece& piece);

}  // namespace assetgen
