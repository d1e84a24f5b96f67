/*
 * Parses the directives for sprite sheets, tilesets, UI pictures and icons, and later builds and
 * writes the files they describe. Parsing stores names and positions without looking pictures up;
 * the Write methods fetch the pictures from the art library, so unknown or unsuitable ones are
 * reported there. Sheets and tilesets also go into `built` under their relative paths, while UI
 * pictures and icons do not. All directives must be parsed before Write, since tilesets share one
 * layout and animations may use frames of other sheets.
 */
#include "tools/assetgen/Sheets.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/assetgen/PngWriter.hpp"

namespace assetgen {

namespace {

// Uses the stream's default format, which drops trailing zeros: 12.0 becomes "12" and 12.5 stays
// "12.5".
std::string FormatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// Returns false for a directive of another kind, with nothing read from the file, so the caller
// can offer it elsewhere. The block directives 'sheet' and 'layout' read on up to their own 'end'.
bool Sheets::ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens) {
  const std::string& what = tokens[0];
  const SourcePos pos = file.Pos();
  if (what == "sheet") {
    ParseSheet(file, tokens);
  } else if (what == "layout") {
    if (!_layout.empty()) file.Fail("the tile layout is already defined");
    _layoutPos = pos;
    for (auto line = file.NextTokens();; line = file.NextTokens()) {
      if (line.empty()) file.Fail("the file ends inside 'layout': 'end' is missing");
      if (line[0] == "end") break;
      if (line.size() != 2) file.Fail("expected 'ID ROLE' or 'end'");
      const int id = ParseInt(file.Pos(), line[0]);
      // An id therefore equals its index in _layout, which lets WriteTilesets place tile i by
      // counting alone.
      if (id != static_cast<int>(_layout.size())) file.Fail("tile ids must count up from 0 without gaps");
      _layout.emplace_back(id, line[1]);
    }
  } else if (what == "tileset") {
    if (tokens.size() < 4) file.Fail("expected 'tileset FILE PREFIX FALLBACK [steps]'");
    CheckRelativePath(pos, tokens[1]);
    _tilesets.push_back({pos, tokens[1], tokens[2], tokens[3], art.ParseOps(pos, tokens, 4)});
  } else if (what == "ui") {
    if (tokens.size() < 2) file.Fail("expected 'ui NAME [PICTURE] [slice L T R B]'");
    UiPicture ui{pos, tokens[1], tokens[1]};
    std::size_t i = 2;
    // The picture defaults to the name, and a token other than "slice" replaces it. In "ui panel
    // slice 4 4 4 4" i stays 2 and the 7 tokens match i + 5; with a picture named, i is 3 and 8
    // tokens are needed.
    if (i < tokens.size() && tokens[i] != "slice") ui.picture = tokens[i++];
    if (i < tokens.size()) {
      if (tokens[i] != "slice" || tokens.size() != i + 5) file.Fail("expected 'slice L T R B'");
      ui.sliced = true;
      for (int k = 0; k < 4; ++k) ui.slice[k] = ParseInt(pos, tokens[i + 1 + k]);
    }
    CheckRelativePath(pos, ui.name);
    _ui.push_back(ui);
  } else if (what == "icon") {
    if (tokens.size() < 4) file.Fail("expected 'icon NAME PICTURE SIZE...'");
    CheckRelativePath(pos, tokens[1]);
    Icon icon{pos, tokens[1], tokens[2], {}};
    for (std::size_t i = 3; i < tokens.size(); ++i) {
      const int size = ParseInt(pos, tokens[i]);
      if (size <= 0) file.Fail("icon sizes must be positive");
      icon.sizes.push_back(size);
    }
    _icons.push_back(std::move(icon));
  } else {
    return false;
  }
  return true;
}

void Sheets::ParseSheet(TextFile& file, const std::vector<std::string>& tokens) {
  // The directive and the file make two tokens and each setting adds a pair, so an odd count means
  // that a setting lacks its value. This check also keeps tokens[i + 1] below within range.
  if (tokens.size() < 2 || tokens.size() % 2 != 0) file.Fail("expected 'sheet FILE [scale N] [ppu N] [width N]'");
  Sheet sheet;
  sheet.pos = file.Pos();
  sheet.file = tokens[1];
  CheckRelativePath(sheet.pos, sheet.file);
  for (std::size_t i = 2; i < tokens.size(); i += 2) {
    const int v = ParseInt(sheet.pos, tokens[i + 1]);
    if (v <= 0) file.Fail("'" + tokens[i] + "' must be positive");
    if (tokens[i] == "scale")
      sheet.scale = v;
    else if (tokens[i] == "ppu")
      sheet.ppu = v;
    else if (tokens[i] == "width")
      sheet.width = v;
    else
      file.Fail("unknown sheet setting '" + tokens[i] + "'");
  }
  for (auto line = file.NextTokens();; line = file.NextTokens()) {
    const SourcePos pos = file.Pos();
    if (line.empty()) file.Fail("the file ends inside 'sheet " + sheet.file + "': 'end' is missing");
    if (line[0] == "end") break;
    if (line[0] == "frame") {
      // The four valid lengths are the name alone (2), with a picture (3), with a pivot (5) and
      // with both (6).
      if (line.size() != 2 && line.size() != 3 && line.size() != 5 && line.size() != 6)
        file.Fail("expected 'frame NAME [PICTURE] [pivot X Y]'");
      Frame frame{pos, line[1], line[1]};
      std::size_t i = 2;
      if (line.size() > 2 && line[2] != "pivot") frame.picture = line[i++];
      // i is now just past the name or the picture, and either nothing or exactly "pivot X Y" may
      // follow. "frame a b pivot 1" has an allowed length of 5 but fails here, since i is 3 and
      // neither 3 nor 6 tokens are present.
      if (line.size() != i && line.size() != i + 3) file.Fail("expected 'frame NAME [PICTURE] [pivot X Y]'");
      if (i < line.size()) {
        if (line[i] != "pivot") file.Fail("expected 'pivot X Y'");
        frame.centred = false;
        frame.pivotX = ParseInt(pos, line[i + 1]);
        frame.pivotY = ParseInt(pos, line[i + 2]);
      }
      sheet.frames.push_back(frame);
    } else if (line[0] == "frames") {
      if (line.size() != 2) file.Fail("expected 'frames PREFIX'");
      // Here the name holds the prefix; ExpandFrames replaces this entry by the matching pictures.
      Frame frame{pos, line[1], line[1]};
      frame.prefix = true;
      sheet.frames.push_back(frame);
    } else if (line[0] == "anim") {
      if (line.size() < 5) file.Fail("expected 'anim NAME FPS LOOP FRAME...'");
      Anim anim;
      anim.pos = pos;
      anim.name = line[1];
      anim.fps = ParseDouble(pos, line[2]);
      anim.loop = ParseInt(pos, line[3]);
      if (anim.fps <= 0) file.Fail("animation speed must be positive");
      if (anim.loop != 0 && anim.loop != 1) file.Fail("LOOP must be 0 or 1");
      // The names are stored unchecked. WriteSheets compares them with the frames once every sheet
      // has been expanded.
      anim.frames.assign(line.begin() + 4, line.end());
      sheet.anims.push_back(anim);
    } else {
      file.Fail("expected 'frame', 'frames', 'anim' or 'end' in a sheet");
    }
  }
  _sheets.push_back(std::move(sheet));
}

// Replaces each prefix entry, at its place in the list, by one frame per matching picture, in the
// order the art library gives. These frames take the picture's name, keep the position of the
// 'frames' line for later errors and have a centred pivot.
std::vector<Sheets::Frame> Sheets::ExpandFrames(const ArtLibrary& art, const Sheet& sheet) {
  std::vector<Frame> frames;
  for (const Frame& f : sheet.frames) {
    if (!f.prefix) {
      frames.push_back(f);
      continue;
    }
    const auto names = art.NamesWithPrefix(f.name);
    if (names.empty()) f.pos.Fail("no picture is named '" + f.name + "...'");
    for (const auto& name : names) frames.push_back({f.pos, name, name});
  }
  return frames;
}

// An entry ending in '*' becomes all frames of the given list that start with the text before it,
// in sheet order; a lone "*" takes every frame. Other entries pass through unchecked, as they may
// name a frame of another sheet.
std::vector<std::string> Sheets::ExpandAnimFrames(const Anim& anim, const std::vector<Frame>& frames) {
  std::vector<std::string> names;
  for (const std::string& entry : anim.frames) {
    if (entry.back() != '*') {
      names.push_back(entry);
      continue;
    }
    const std::string prefix = entry.substr(0, entry.size() - 1);
    // Comparing the count afterwards shows whether this entry matched anything, even when earlier
    // entries have already added names.
    const std::size_t before = names.size();
    for (const Frame& f : frames)
      if (f.name.compare(0, prefix.size(), prefix) == 0) names.push_back(f.name);
    if (names.size() == before) anim.pos.Fail("no frame of this sheet is named '" + prefix + "...'");
  }
  return names;
}

void Sheets::Write(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const {
  WriteSheets(art, outDir, built);
  WriteTilesets(art, outDir, built);
  WriteUi(art, outDir);
  WriteIcons(art, outDir);
}

// Packs the frames of each sheet in rows, left to right in listed order, and describes all sheets
// in one sprites.txt. Nothing is sorted by height, so the order of the frame lines decides how
// tightly a sheet fills.
void Sheets::WriteSheets(ArtLibrary& art, const std::filesystem::path& outDir,
                         std::map<std::string, Image>& built) const {
  if (_sheets.empty()) return;
  constexpr int kGap = 2;
  std::ostringstream manifest;
  manifest << "# Sprite frames and animations. Generated; edit assets/art instead.\n"
              "# frame <name> <sheet.png> <x> <y> <w> <h> <pivotX> <pivotY> <pixelsPerUnit>\n"
              "#   x, y, w, h: the frame's rectangle in the sheet, pixels, y down from the top left\n"
              "#   pivotX, pivotY: the frame's origin, pixels from the frame's top left, y down\n"
              "# anim <name> <fps> <loop 0|1> <frame names...>\n";
  // Shared by all sheets: animations refer to a frame by its name alone, so a name may occur only
  // once in the whole manifest.
  std::set<std::string> frameNames;
  // Kept apart from the frame lines so that all of them, from every sheet, come before the first
  // animation in the manifest.
  std::ostringstream anims;
  std::vector<std::pair<const Anim*, std::vector<std::string>>> animFrames;
  for (const Sheet& sheet : _sheets) {
    // `placed` below points into this vector, so it must not change until the sheet is finished.
    const std::vector<Frame> frames = ExpandFrames(art, sheet);
    struct Placed {
      const Frame* frame;
      Image image;
      int x, y;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0, usedWidth = 0;
    for (const Frame& frame : frames) {
      if (!frameNames.insert(frame.name).second) frame.pos.Fail("frame '" + frame.name + "' is listed twice");
      Image image = art.Get(frame.picture, frame.pos).ToImage(art.Colors()).Scaled(sheet.scale);
      // With this ruled out, any frame fits at the start of a row, and one wrap below is enough.
      if (image.Width() > sheet.width) frame.pos.Fail("frame '" + frame.name + "' is wider than its sheet");
      // With a width of 512 and frames 200 x 64, x runs 0, 202, 404; the third would end at 604,
      // so it moves to x = 0, y = 0 + 64 + 2 = 66.
      if (x + image.Width() > sheet.width) {
        x = 0;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      placed.push_back({&frame, image, x, y});
      usedWidth = std::max(usedWidth, x + image.Width());
      // The tallest frame so far sets where the next row starts, so lower neighbours leave empty
      // space under them.
      rowHeight = std::max(rowHeight, image.Height());
      x += image.Width() + kGap;
    }
    // The sheet keeps its full set width however little of it is used, and its height ends at the
    // last row without a gap.
    Image out(sheet.width, y + rowHeight);
    const std::string file = std::filesystem::path(sheet.file).filename().string();
    for (const Placed& p : placed) {
      out.Blit(p.image, p.x, p.y);
      const Frame& f = *p.frame;
      // The image is already scaled, but a given pivot is in picture pixels and still has to be:
      // at scale 2 a pivot of 4 becomes 8. A centre is half the scaled size, rounded down.
      const int px = f.centred ? p.image.Width() / 2 : f.pivotX * sheet.scale;
      const int py = f.centred ? p.image.Height() / 2 : f.pivotY * sheet.scale;
      manifest << "frame " << f.name << ' ' << file << ' ' << p.x << ' ' << p.y << ' ' << p.image.Width() << ' '
               << p.image.Height() << ' ' << px << ' ' << py << ' ' << sheet.ppu << '\n';
    }
    for (const Anim& a : sheet.anims) {
      animFrames.emplace_back(&a, ExpandAnimFrames(a, frames));
      anims << "anim " << a.name << ' ' << FormatNumber(a.fps) << ' ' << a.loop;
      for (const auto& f : animFrames.back().second) anims << ' ' << f;
      anims << '\n';
    }
    WritePng(outDir / sheet.file, out);
    built[sheet.file] = std::move(out);
  }
  // Checked only after the last sheet, so an animation may use a frame of a later one. By now the
  // sheet PNGs are written, but a failure here still comes before the manifest is.
  for (const auto& [a, names] : animFrames)
    for (const auto& f : names)
      if (!frameNames.count(f)) a->pos.Fail("animation '" + a->name + "' uses the unknown frame '" + f + "'");
  // There is one manifest for all sheets, and it goes into the folder of the first one listed.
  const auto manifestPath = std::filesystem::path(_sheets.front().file).parent_path() / "sprites.txt";
  WriteText(outDir / manifestPath, manifest.str() + anims.str());
}

// Builds each tileset by walking the shared layout, so a role has the same tile id and the same
// place in every tileset.
void Sheets::WriteTilesets(ArtLibrary& art, const std::filesystem::path& outDir,
                           std::map<std::string, Image>& built) const {
  if (_tilesets.empty()) return;
  if (_layout.empty()) _tilesets.front().pos.Fail("a tileset needs the tile 'layout'");
  std::ostringstream layoutText;
  layoutText << "# Tile roles of every tileset: local tile id (0-based) and role. " << kTileColumns
             << " columns, 32 x 32 pixels, no spacing or margin.\n";
  for (const auto& [id, role] : _layout) layoutText << id << ' ' << role << '\n';
  for (const Tileset& ts : _tilesets) {
    std::vector<Grid> tiles;
    for (const auto& [id, role] : _layout) {
      // The tileset's own picture is used as drawn; the steps apply only to a fallback picture,
      // for instance to recolour it.
      if (art.Has(ts.prefix + role))
        tiles.push_back(art.Get(ts.prefix + role, ts.pos));
      else if (art.Has(ts.fallback + role))
        tiles.push_back(ArtLibrary::Apply(art.Get(ts.fallback + role, ts.pos), ts.ops));
      else
        ts.pos.Fail("tileset has no picture for role '" + role + "' (" + ts.prefix + role + " or " + ts.fallback +
                    role + ")");
      // The grid below is laid out from the size of the first tile, so a tile of another size
      // would overlap its neighbours or leave gaps.
      if (tiles.back().Width() != tiles.front().Width() || tiles.back().Height() != tiles.front().Height())
        ts.pos.Fail("tile '" + role + "' is not the size of the first tile");
    }
    const int tw = tiles.front().Width(), th = tiles.front().Height();
    // Rounded up so that a part-filled last row still counts: 20 tiles give (20 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(tiles.size()) + kTileColumns - 1) / kTileColumns;
    Grid sheet(tw * kTileColumns, th * rows);
    for (std::size_t i = 0; i < tiles.size(); ++i)
      sheet.Put(tiles[i], static_cast<int>(i % kTileColumns) * tw, static_cast<int>(i / kTileColumns) * th);
    Image image = sheet.ToImage(art.Colors()).Scaled(kDefaultScale);
    WritePng(outDir / ts.file, image);
    built[ts.file] = std::move(image);
    // Every tileset gets the layout in its folder. Tilesets that share a folder write the same
    // file again with the same text.
    WriteText(outDir / std::filesystem::path(ts.file).parent_path() / "tileset_layout.txt", layoutText.str());
  }
}

// Writes each picture to the UI folder and adds one line about it to ui.txt, which is written
// last, once all pictures have succeeded.
void Sheets::WriteUi(ArtLibrary& art, const std::filesystem::path& outDir) const {
  if (_ui.empty()) return;
  std::ostringstream index;
  index << "# UI pictures. icon <file> <w> <h>; slice <file> <w> <h> <left> <top> <right> <bottom>: a\n"
           "# nine-slice panel whose border widths are given in pixels.\n";
  for (const UiPicture& ui : _ui) {
    Image image = art.Get(ui.picture, ui.pos).ToImage(art.Colors()).Scaled(kDefaultScale);
    const std::string file = ui.name + ".png";
    WritePng(outDir / "UI" / file, image);
    index << (ui.sliced ? "slice " : "icon ") << file << ' ' << image.Width() << ' ' << image.Height();
    if (ui.sliced)
      for (int s : ui.slice) index << ' ' << s * kDefaultScale;
    index << '\n';
  }
  WriteText(outDir / "UI" / "ui.txt", index.str());
}

// Writes each icon picture once per size into the hicolor icon theme's folders, enlarging it
// straight from the unscaled picture without kDefaultScale.
void Sheets::WriteIcons(ArtLibrary& art, const std::filesystem::path& outDir) const {
  for (const Icon& icon : _icons) {
    const Grid& grid = art.Get(icon.picture, icon.pos);
    if (grid.Width() != grid.Height()) icon.pos.Fail("icon picture '" + icon.picture + "' is not square");
    const Image image = grid.ToImage(art.Colors());
    for (const int size : icon.sizes) {
      // Whole multiples only: pixel art scaled by a fraction would blur or lose pixels.
      if (size % image.Width() != 0) {
        // A 32-pixel picture can give 32, 64 or 96, but not 48, and not 16 either, since 16 % 32
        // is 16: icons are never shrunk.
        icon.pos.Fail("icon size " + std::to_string(size) + " is not a whole multiple of the picture's " +
                      std::to_string(image.Width()) + " pixels");
      }
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      // The division is exact after the check above, so the picture comes out at precisely `size`
      // pixels: 64 / 32 is a factor of 2.
      WritePng(outDir / "icons" / "hicolor" / folder / "apps" / (icon.name + ".png"), image.Scaled(size / image.Width()));
    }
  }
}

}  // namespace assetgen
