/*
 * Builds pictures from a text description of drawn, derived, composed and autotiled art.
 * ParseDirective only records definitions by name, Finish turns the prefix copies into ordinary
 * definitions, and Get builds a picture on first use and keeps the result. Parse all directives,
 * then call Finish, then Get; the names of source pictures are looked up only in Get, so a picture
 * may refer to one defined later. The code after each Fail call counts on Fail not returning.
 */
#include "tools/assetgen/ArtLibrary.hpp"

#include <algorithm>

#include "tools/assetgen/Autotile.hpp"

namespace assetgen {

namespace {

bool IsPair(const std::string& t) { return t.size() == 3 && t[1] == '>'; }

}  // namespace

Grid ArtLibrary::ReadGrid(TextFile& file, int width, int height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) file.Fail("picture size must be 1..4096");
  Grid grid(width, height);
  for (int y = 0; y < height; ++y) {
    if (file.AtEnd()) {
      file.Fail("the file ends inside a picture: " + std::to_string(height - y) + " of its rows are missing");
    }
    const std::string& row = file.NextRaw();
    // Must come before the loop below, which indexes the row up to width.
    if (static_cast<int>(row.size()) != width)
      file.Fail("row has " + std::to_string(row.size()) + " pixels, expected " + std::to_string(width));
    for (int x = 0; x < width; ++x) {
      if (!_palette.Has(row[x]))
        file.Fail(std::string("unknown palette key '") + row[x] + "' at column " + std::to_string(x + 1));
    }
    grid.SetRow(y, row);
  }
  return grid;
}

Remap ArtLibrary::ParseRemapPairs(const SourcePos& pos, const std::vector<std::string>& tokens,
                                  std::size_t first) const {
  Remap remap;
  for (std::size_t i = first; i < tokens.size(); ++i) {
    // The shape is checked first, because the next lines read characters 0 and 2 of the token.
    if (!IsPair(tokens[i])) pos.Fail("'" + tokens[i] + "' is not a colour change like A>B");
    _palette.Check(pos, tokens[i][0], "colour change '" + tokens[i] + "'");
    _palette.Check(pos, tokens[i][2], "colour change '" + tokens[i] + "'");
    remap.Set(tokens[i][0], tokens[i][2]);
  }
  return remap;
}

std::vector<GridOp> ArtLibrary::ParseOps(const SourcePos& pos, const std::vector<std::string>& tokens,
                                         std::size_t first) const {
  std::vector<GridOp> ops;
  // Reads `count` numbers behind the step at i into a, b, c and d, and moves i to the last one, so
  // the caller's loop goes on with the next step. For "crop" at index 4 the numbers are at 5 to 8,
  // and the list needs at least 9 tokens.
  auto ints = [&](std::size_t& i, int count, GridOp& op) {
    if (i + count >= tokens.size()) pos.Fail("'" + tokens[i] + "' needs " + std::to_string(count) + " numbers");
    int* fields[] = {&op.a, &op.b, &op.c, &op.d};
    for (int k = 0; k < count; ++k) *fields[k] = ParseInt(pos, tokens[++i]);
  };
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    GridOp op;
    if (t == "flipx") {
      op.kind = GridOp::Kind::FlipX;
    } else if (t == "flipy") {
      op.kind = GridOp::Kind::FlipY;
    } else if (t == "transpose") {
      op.kind = GridOp::Kind::Transpose;
    } else if (IsPair(t)) {
      op.kind = GridOp::Kind::Recolor;
      // Neighbouring pairs are gathered into one Recolor step, so "A>B C>D" is a single pass over
      // the picture. i ends on the last pair because the loop adds one itself.
      std::size_t end = i;
      while (end < tokens.size() && IsPair(tokens[end])) ++end;
      op.remap = ParseRemapPairs(pos, std::vector<std::string>(tokens.begin() + i, tokens.begin() + end), 0);
      i = end - 1;
    } else if (t.size() > 1 && t[0] == '@') {
      // The named change is looked up and copied right away, so unlike pictures it must be defined
      // before the line that uses it.
      auto it = _remaps.find(t.substr(1));
      if (it == _remaps.end()) pos.Fail("unknown colour change '" + t + "'");
      op.kind = GridOp::Kind::Recolor;
      op.remap = it->second;
    } else if (t == "outline" || t == "outline8") {
      if (i + 1 >= tokens.size() || tokens[i + 1].size() != 1) pos.Fail("'" + t + "' needs one palette key");
      op.kind = t == "outline" ? GridOp::Kind::Outline : GridOp::Kind::Outline8;
      op.key = tokens[++i][0];
      _palette.Check(pos, op.key, "'" + t + "'");
    } else if (t == "canvas") {
      op.kind = GridOp::Kind::Reframe;
      ints(i, 4, op);
    } else if (t == "crop") {
      op.kind = GridOp::Kind::Crop;
      ints(i, 4, op);
    } else {
      pos.Fail("unknown step '" + t + "'");
    }
    // The two steps order their numbers differently: crop has its size in c and d, canvas in a and
    // b.
    if (op.kind == GridOp::Kind::Crop && (op.c <= 0 || op.d <= 0)) pos.Fail("crop size must be positive");
    if (op.kind == GridOp::Kind::Reframe && (op.a <= 0 || op.b <= 0)) pos.Fail("canvas size must be positive");
    ops.push_back(op);
  }
  return ops;
}

// Runs the steps in the order they were written, which matters: an outline before a crop can be
// cut off, one after it cannot. The grid is taken by value, so the picture it came from stays
// unchanged.
Grid ArtLibrary::Apply(Grid grid, const std::vector<GridOp>& ops) {
  for (const GridOp& op : ops) {
    switch (op.kind) {
      case GridOp::Kind::FlipX:
        grid = grid.FlippedX();
        break;
      case GridOp::Kind::FlipY:
        grid = grid.FlippedY();
        break;
      case GridOp::Kind::Transpose:
        grid = grid.Transposed();
        break;
      case GridOp::Kind::Recolor:
        grid = grid.Remapped(op.remap);
        break;
      case GridOp::Kind::Outline:
        grid = grid.Outlined(op.key);
        break;
      case GridOp::Kind::Outline8:
        grid = grid.Outlined(op.key, true);
        break;
      case GridOp::Kind::Reframe:
        grid = grid.Reframed(op.a, op.b, op.c, op.d);
        break;
      case GridOp::Kind::Crop:
        grid = grid.Cropped(op.a, op.b, op.c, op.d);
        break;
    }
  }
  return grid;
}

void ArtLibrary::Add(const std::string& name, Definition def) {
  // `def` is copied rather than moved because its position is still needed for the error when the
  // name is taken.
  auto [it, fresh] = _defs.emplace(name, def);
  if (!fresh)
    def.pos.Fail("picture '" + name + "' is already defined at " + it->second.pos.file + ":" +
                 std::to_string(it->second.pos.line));
  // Keeps the order of definition, which is the order NamesWithPrefix returns.
  _order.push_back(name);
}

// Expects at least one token. Returns false for a word it does not know, without reading further,
// so the caller can try it elsewhere.
bool ArtLibrary::ParseDirective(TextFile& file, const std::vector<std::string>& tokens) {
  const std::string& what = tokens[0];
  // Taken before anything more is read: picture rows and compose lines move the file on, while
  // errors about the directive should point at its own line.
  const SourcePos pos = file.Pos();
  auto need = [&](std::size_t count, const char* usage) {
    if (tokens.size() < count) file.Fail(std::string("expected '") + usage + "'");
  };
  Definition def;
  def.pos = pos;
  if (what == "remap") {
    need(3, "remap NAME A>B ...");
    if (_remaps.count(tokens[1])) file.Fail("colour change '" + tokens[1] + "' is already defined");
    _remaps[tokens[1]] = ParseRemapPairs(pos, tokens, 2);
  } else if (what == "image") {
    need(4, "image NAME W H [steps]");
    def.kind = Definition::Kind::Drawn;
    // The steps are parsed before the rows are read, so a mistake in the directive is reported
    // ahead of one in the picture.
    def.ops = ParseOps(pos, tokens, 4);
    def.grid = ReadGrid(file, ParseInt(pos, tokens[2]), ParseInt(pos, tokens[3]));
    Add(tokens[1], std::move(def));
  } else if (what == "derive") {
    need(3, "derive NAME SOURCE [steps]");
    def.kind = Definition::Kind::Derived;
    def.source = tokens[2];
    def.ops = ParseOps(pos, tokens, 3);
    Add(tokens[1], std::move(def));
  } else if (what == "derive-prefix") {
    need(3, "derive-prefix FROM TO [steps]");
    // Only noted here and carried out in Finish, so that it also covers pictures defined further
    // down.
    _prefixCopies.push_back({pos, tokens[1], tokens[2], ParseOps(pos, tokens, 3)});
  } else if (what == "compose") {
    need(4, "compose NAME W H");
    def.kind = Definition::Kind::Composed;
    const int w = ParseInt(pos, tokens[2]), h = ParseInt(pos, tokens[3]);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) file.Fail("picture size must be 1..4096");
    def.grid = Grid(w, h);
    for (auto line = file.NextTokens();; line = file.NextTokens()) {
      // No tokens is taken as the end of the file; without this check a missing 'end' would never
      // stop the loop.
      if (line.empty()) file.Fail("the file ends inside 'compose " + tokens[1] + "': 'end' is missing");
      if (line[0] == "end") break;
      const SourcePos at = file.Pos();
      // A width of 0 marks a plain 'put'. 'tile' must have a positive size, so Build can tell the
      // two apart by the width alone.
      Placement put{at, line.size() > 1 ? line[1] : "", 0, 0, 0, 0, {}};
      if (line[0] == "put" && line.size() >= 4) {
        put.ops = ParseOps(at, line, 4);
      } else if (line[0] == "tile" && line.size() >= 6) {
        put.width = ParseInt(at, line[4]);
        put.height = ParseInt(at, line[5]);
        if (put.width <= 0 || put.height <= 0) file.Fail("a tiled rectangle needs a positive size");
        put.ops = ParseOps(at, line, 6);
      } else {
        file.Fail("expected 'put SOURCE X Y [steps]', 'tile SOURCE X Y W H [steps]' or 'end'");
      }
      put.x = ParseInt(at, line[2]);
      put.y = ParseInt(at, line[3]);
      def.puts.push_back(put);
    }
    Add(tokens[1], std::move(def));
  } else if (what == "autotile") {
    need(8, "autotile PREFIX FILL ALT ALT2 CAP EDGE SHADE");
    // Tokens 6 and 7 are the edge and shade colours and can be checked now. Tokens 2 to 5 name
    // pictures, which may not be defined yet and are looked up by Build.
    for (int k : {6, 7}) {
      if (tokens[k].size() != 1) file.Fail("'" + tokens[k] + "' must be one palette key");
      _palette.Check(pos, tokens[k][0], "autotile");
    }
    for (const GroundPiece& piece : GroundPieces()) {
      Definition ground;
      ground.kind = Definition::Kind::Ground;
      ground.pos = pos;
      // Build relies on these positions: 0 is the fill, 1 and 2 its alternatives, 3 the cap and 4
      // the role that identifies the piece.
      ground.groundParts = {tokens[2], tokens[3], tokens[4], tokens[5], piece.role};
      ground.edge = tokens[6][0];
      ground.shade = tokens[7][0];
      Add(tokens[1] + piece.role, std::move(ground));
    }
  } else {
    return false;
  }
  return true;
}

void ArtLibrary::Finish() {
  // Handled in the order written, and each new name joins _order, so a later copy also picks up
  // names made by an earlier one.
  for (const PrefixCopy& copy : _prefixCopies) {
    // The names are a separate list, not a view of _order, because Add appends to _order inside
    // the loop.
    const auto names = NamesWithPrefix(copy.from);
    if (names.empty()) copy.pos.Fail("no picture is named '" + copy.from + "...'");
    for (const std::string& name : names) {
      Definition def;
      def.kind = Definition::Kind::Derived;
      def.pos = copy.pos;
      def.source = name;
      def.ops = copy.ops;
      // Swaps the prefix and keeps the rest: from "hero_" to "foe_", "hero_walk" becomes
      // "foe_walk".
      Add(copy.to + name.substr(copy.from.size()), std::move(def));
    }
  }
  // Keeps a second call from adding the same names again, which Add would refuse.
  _prefixCopies.clear();
}

std::vector<std::string> ArtLibrary::NamesWithPrefix(const std::string& prefix) const {
  std::vector<std::string> names;
  std::copy_if(_order.begin(), _order.end(), std::back_inserter(names),
               [&](const std::string& n) { return n.compare(0, prefix.size(), prefix) == 0; });
  return names;
}

const Grid& ArtLibrary::Get(const std::string& name, const SourcePos& usedAt) {
  if (auto built = _built.find(name); built != _built.end()) return built->second;
  auto it = _defs.find(name);
  if (it == _defs.end()) usedAt.Fail("unknown picture '" + name + "'");
  // _building holds the names whose Build is still running, outermost first. Meeting one of them
  // again means a cycle, such as A derived from B and B from A, which would otherwise recurse
  // without end.
  if (std::find(_building.begin(), _building.end(), name) != _building.end())
    usedAt.Fail("picture '" + name + "' is defined in terms of itself");
  _building.push_back(name);
  Grid grid = Build(it->second);
  _building.pop_back();
  // Callers hold on to this reference while further Get calls insert more pictures, as the Ground
  // case of Build does. _built must therefore be a container whose inserts leave references valid,
  // as std::map does.
  return _built.emplace(name, std::move(grid)).first->second;
}

Grid ArtLibrary::Build(const Definition& def) {
  switch (def.kind) {
    case Definition::Kind::Drawn:
      return Apply(def.grid, def.ops);
    case Definition::Kind::Derived:
      return Apply(Get(def.source, def.pos), def.ops);
    case Definition::Kind::Composed: {
      Grid grid = def.grid;
      for (const Placement& put : def.puts) {
        const Grid piece = Apply(Get(put.source, put.pos), put.ops);
        if (put.width == 0) {
          grid.Put(piece, put.x, put.y);
          continue;
        }
        // The piece is repeated on a separate grid of the requested size, so the repeats are
        // bounded by that rectangle and not by the whole picture. With a width of 20 and a piece 8
        // wide, copies go to x = 0, 8 and 16, the last overhanging by 4. The loops end only if the
        // piece has a positive size.
        Grid area(put.width, put.height);
        for (int y = 0; y < put.height; y += piece.Height())
          for (int x = 0; x < put.width; x += piece.Width()) area.Put(piece, x, y);
        grid.Put(area, put.x, put.y);
      }
      return grid;
    }
    case Definition::Kind::Ground: {
      const Grid& fill = Get(def.groundParts[0], def.pos);
      const Grid& cap = Get(def.groundParts[3], def.pos);
      const auto& pieces = GroundPieces();
      // Dereferenced without a check because ParseDirective took the role from this same list, so
      // a match exists.
      const auto piece = *std::find_if(pieces.begin(), pieces.end(),
                                       [&](const GroundPiece& p) { return def.groundParts[4] == p.role; });
      // Picks the index in groundParts: Plain is 0, Alt is 1 and the remaining kind is 2.
      const int fillIndex = piece.fill == GroundPiece::Fill::Plain ? 0 : piece.fill == GroundPiece::Fill::Alt ? 1 : 2;
      const Grid& texture = Get(def.groundParts[fillIndex], def.pos);
      // The texture must match the fill in both directions, the cap only in width, so a cap may
      // have a different height.
      if (texture.Width() != fill.Width() || texture.Height() != fill.Height() || cap.Width() != fill.Width())
        def.pos.Fail("autotile pictures must share the fill's size");
      return MakeGroundPiece(texture, cap, def.edge, def.shade, piece);
    }
  }
  return {};
}

}  // namespace assetgen
