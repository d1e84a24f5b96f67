#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"

namespace assetgen {

/// Background pictures painted from a few layered strokes. Every stroke repeats across the
/// picture's width, so a background also tiles sideways.
///
///   background FILE W H        then strokes until "end":
///     fill K
///     band Y0 Y1 K                          solid rows
///     gradient Y0 Y1 K1 K2 [K3...]          vertical blend, ordered dithering between keys
///     ridge SEED BASE AMP WAVES K [step N] [rim K N]
///                                           a skyline around row BASE, AMP rows up or down,
///                                           filled below; step flattens it into terraces,
///                                           rim paints its top N rows
///     stamp PICTURE X Y
///     scatter PICTURE COUNT Y0 Y1 SEED      copies at seeded places, top row in Y0..Y1
/// The painted picture is scaled by Sheets::kDefaultScale.
class Backdrop {
 public:
  bool ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens);
  void Write(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const;

 private:
  struct Stroke {
    SourcePos pos;
    std::vector<std::string> tokens;
  };
  struct Picture {
    SourcePos pos;
    std::string file;
    int width = 0, height = 0;
    std::vector<Stroke> strokes;
  };

  static void Paint(ArtLibrary& art, Grid& grid, const Stroke& stroke);

  std::vector<Picture> _pictures;
};

}  // namespace assetgen
