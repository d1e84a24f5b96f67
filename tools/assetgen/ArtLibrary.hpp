#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Grid.hpp"
#include "tools/assetgen/Palette.hpp"
#include "tools/assetgen/TextFile.hpp"

namespace assetgen {

/// One step applied to a picture: a mirror, a colour change, an outline or a new frame.
struct GridOp {
  enum class Kind { FlipX, FlipY, Transpose, Recolor, Outline, Outline8, Reframe, Crop };
  Kind kind = Kind::FlipX;
  Remap remap;
  char key = '.';
  int a = 0, b = 0, c = 0, d = 0;
};

/// Every named picture of the art folder. Pictures are defined in any order and built on
/// first use: drawn as a grid of palette keys, derived from another picture through steps,
/// composed from several, or made by the ground-tile generator.
///
/// Directives (one per line; grids follow their directive line):
///   remap NAME A>B C>D ...            a named colour change, used as @NAME
///   image NAME W H [steps]            then H rows of exactly W palette keys
///   derive NAME SOURCE [steps]
///   derive-prefix FROM TO [steps]     every picture named FROM... gets a copy named TO...
///   compose NAME W H                  then "put SOURCE X Y [steps]" and
///                                     "tile SOURCE X Y W H [steps]" (repeated over the
///                                     rectangle) lines and "end"
///   autotile PREFIX FILL ALT ALT2 CAP EDGE SHADE   the ground pieces (see Autotile.hpp)
/// Steps: flipx, flipy, transpose (swap rows and columns), A>B, @NAME, outline K, outline8 K, canvas W H DX DY, crop X
/// Y W H.
class ArtLibrary {
 public:
  explicit ArtLibrary(Palette palette) : _palette(std::move(palette)) {}

  const Palette& Colors() const { return _palette; }
  /// Reads one definition whose directive tokens are `tokens`; returns false when the
  /// directive is not one of the library's.
  bool ParseDirective(TextFile& file, const std::vector<std::string>& tokens);
  /// Expands the derive-prefix directives; call once after every file is read.
  void Finish();

  bool Has(const std::string& name) const { return _defs.count(name) != 0; }
  /// The built picture; throws at `usedAt` when the name is unknown or its definition is bad.
  const Grid& Get(const std::string& name, const SourcePos& usedAt);
  /// Names starting with `prefix`, in the order they were defined.
  std::vector<std::string> NamesWithPrefix(const std::string& prefix) const;
  /// Parses steps from tokens[first...]; throws at `pos` on an unknown step or key.
  std::vector<GridOp> ParseOps(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first) const;
  static Grid Apply(Grid grid, const std::vector<GridOp>& ops);

 private:
  struct Placement {
    SourcePos pos;
    std::string source;
    int x = 0, y = 0;
    int width = 0, height = 0;  // tile: the rectangle covered; 0 for a single put
    std::vector<GridOp> ops;
  };
  struct Definition {
    enum class Kind { Drawn, Derived, Composed, Ground };
    Kind kind = Kind::Drawn;
    SourcePos pos;
    Grid grid;
    std::string source;  // Derived
    std::vector<GridOp> ops;
    std::vector<Placement> puts;           // Composed
    std::vector<std::string> groundParts;  // Ground: fill, alt, alt2, cap, role
    char edge = '.', shade = '.';
  };
  struct PrefixCopy {
    SourcePos pos;
    std::string from, to;
    std::vector<GridOp> ops;
  };

  void Add(const std::string& name, Definition def);
  Grid ReadGrid(TextFile& file, int width, int height);
  Remap ParseRemapPairs(const SourcePos& pos, const std::vector<std::string>& tokens, std::size_t first) const;
  Grid Build(const Definition& def);

  Palette _palette;
  std::map<std::string, Definition> _defs;
  std::vector<std::string> _order;
  std::map<std::string, Remap> _remaps;
  std::vector<PrefixCopy> _prefixCopies;
  std::map<std::string, Grid> _built;
  std::vector<std::string> _building;
};

}  // namespace assetgen
