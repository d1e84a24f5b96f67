#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"

namespace assetgen {

/// Review pictures that are not shipped: small scenes put together from the built tilesets,
/// backgrounds and pictures, to judge how they look side by side.
///
///   preview-legend C ROLE [C ROLE...]      map characters to tile roles (any number of lines)
///   preview FILE TILESET BG0 BG1 COLS ROWS then ROWS rows of COLS legend characters ('.'
///                                          empty), then "sprite PICTURE X Y" lines (output
///                                          pixels) and "end"; BG1 may be "-"
///   preview-zoom FILE BUILT FACTOR K       a built picture enlarged on the colour K
class Preview {
 public:
  bool ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens);
  /// Writes the scenes; `built` holds the tilesets and backgrounds by relative path.
  void Write(ArtLibrary& art, const std::filesystem::path& outDir, const std::map<std::string, Image>& built,
             const std::vector<std::pair<int, std::string>>& layout) const;

 private:
  struct Sprite {
    SourcePos pos;
    std::string picture;
    int x = 0, y = 0;
  };
  struct Scene {
    SourcePos pos;
    std::string file, tileset, bg0, bg1;
    std::vector<std::string> rows;
    std::vector<Sprite> sprites;
  };
  struct Zoom {
    SourcePos pos;
    std::string file, built;
    int factor = 1;
    char background = '.';
  };
  std::map<char, std::string> _legend;
  std::vector<Scene> _scenes;
  std::vector<Zoom> _zooms;
};

}  // namespace assetgen
