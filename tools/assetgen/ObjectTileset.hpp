#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/ArtLibrary.hpp"

namespace assetgen {

/// The pictures a level editor shows for the map's objects: a Tiled tileset of separate
/// images (an "image collection"), one tile per kind of object, each tile's type its name.
/// The game never draws them; the editor's object templates name them.
///
/// Directive:
///   objectset FILE            then "object NAME PICTURE [steps]" lines and "end". Writes the
///                             tileset FILE (.tsx) and each picture as NAME.png in the folder
///                             beside it named after the tileset (Maps/objects.tsx and
///                             Maps/objects/worm.png); tile ids count from 0 in the listed order.
class ObjectTileset {
 public:
  bool ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens);
  /// Writes every object set under `outDir`; also fills `built` with the written pictures.
  void Write(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const;

 private:
  struct Object {
    SourcePos pos;
    std::string name, picture;
    std::vector<GridOp> ops;
  };
  struct Set {
    SourcePos pos;
    std::string file;
    std::vector<Object> objects;
  };
  std::vector<Set> _sets;
};

}  // namespace assetgen
