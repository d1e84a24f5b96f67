#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"

namespace assetgen {

/// Everything built from pictures that the game loads as files: sprite sheets with their
/// manifest, tilesets with their role layout, and single UI pictures.
///
/// Directives:
///   sheet FILE [scale N] [ppu N] [width N]   then, until "end":
///     frame NAME [PICTURE] [pivot X Y]        pivot in picture pixels from the top left;
///                                             the centre when not given
///     frames PREFIX                           every picture named PREFIX..., centred
///     anim NAME FPS LOOP FRAME...             LOOP 0 or 1; FRAME may be PREFIX* (the
///                                             sheet's frames with that prefix, in order)
///   layout                                    then "ID ROLE" lines and "end"
///   tileset FILE PREFIX FALLBACK [steps]      role R is PREFIX+R, else FALLBACK+R with steps
///   ui NAME [PICTURE] [slice L T R B]         one picture written as UI/NAME.png
///   icon NAME PICTURE SIZE...                 the desktop's application icon: the square
///                                             picture at each SIZE (a whole multiple of its
///                                             width), as icons/hicolor/SxS/apps/NAME.png
class Sheets {
 public:
  /// Output pixels per picture pixel unless a directive says otherwise.
  static constexpr int kDefaultScale = 2;
  static constexpr int kTileColumns = 8;

  bool ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens);
  /// Builds every output and writes it under `outDir`; also fills `built` with the written
  /// pictures by relative path (for previews).
  void Write(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const;
  /// The tile roles by local tile id.
  const std::vector<std::pair<int, std::string>>& Layout() const { return _layout; }

 private:
  struct Frame {
    SourcePos pos;
    std::string name, picture;
    bool centred = true;
    bool prefix = false;  // "frames PREFIX": stands for every picture so named
    int pivotX = 0, pivotY = 0;
  };
  struct Anim {
    SourcePos pos;
    std::string name;
    double fps = 0;
    int loop = 0;
    std::vector<std::string> frames;
  };
  struct Sheet {
    SourcePos pos;
    std::string file;
    int scale = kDefaultScale, ppu = 32, width = 512;
    std::vector<Frame> frames;
    std::vector<Anim> anims;
  };
  struct Tileset {
    SourcePos pos;
    std::string file, prefix, fallback;
    std::vector<GridOp> ops;
  };
  struct UiPicture {
    SourcePos pos;
    std::string name, picture;
    bool sliced = false;
    int slice[4] = {0, 0, 0, 0};
  };
  struct Icon {
    SourcePos pos;
    std::string name, picture;
    std::vector<int> sizes;
  };

  void ParseSheet(TextFile& file, const std::vector<std::string>& tokens);
  /// The sheet's frames with "frames PREFIX" expanded, and its animations with their
  /// PREFIX* frame lists expanded.
  static std::vector<Frame> ExpandFrames(const ArtLibrary& art, const Sheet& sheet);
  static std::vector<std::string> ExpandAnimFrames(const Anim& anim, const std::vector<Frame>& frames);
  void WriteSheets(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const;
  void WriteTilesets(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const;
  void WriteUi(ArtLibrary& art, const std::filesystem::path& outDir) const;
  void WriteIcons(ArtLibrary& art, const std::filesystem::path& outDir) const;

  std::vector<Sheet> _sheets;
  std::vector<Tileset> _tilesets;
  std::vector<std::pair<int, std::string>> _layout;
  SourcePos _layoutPos;
  std::vector<UiPicture> _ui;
  std::vector<Icon> _icons;
};

}  // namespace assetgen
