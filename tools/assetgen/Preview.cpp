/*
 * Composes preview scenes and enlarged pictures from images that were built earlier.
 * ParseDirective only records what was asked for; built pictures, legend characters and tile roles
 * are looked up in Write, so a legend line may come after the scene that uses it. Write therefore
 * needs `built` and the tile layout to be filled beforehand. Each stored entry keeps its source
 * position so that a failed lookup can still point at the line responsible.
 */
#include "tools/assetgen/Preview.hpp"

#include "tools/assetgen/PngWriter.hpp"
#include "tools/assetgen/Sheets.hpp"

namespace assetgen {

namespace {

// Tile edge in output pixels. It has to match the tile size in the built tileset, because Write
// cuts tiles out at multiples of it.
constexpr int kTile = 32;

// The returned reference points into `built`, so it lasts only as long as that map entry.
const Image& Built(const SourcePos& pos, const std::map<std::string, Image>& built, const std::string& name) {
  auto it = built.find(name);
  if (it == built.end()) pos.Fail("'" + name + "' is not a built tileset or background");
  return it->second;
}

// Nearest-neighbour sampling to any size, without keeping the proportions. From 16 to 64 pixels
// wide, column 37 reads 37 * 16 / 64 = 9; the last column still falls inside the source.
Image Stretched(const Image& src, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, src.At(x * src.Width() / w, y * src.Height() / h));
  return out;
}

}  // namespace

bool Preview::ParseDirective(ArtLibrary& art, TextFile& file, const std::vector<std::string>& tokens) {
  if (tokens[0] == "preview-legend") {
    // The keyword plus whole pairs makes an odd count, so an even one means a character without
    // its role. A character given again takes the newer role.
    if (tokens.size() % 2 == 0) file.Fail("expected 'preview-legend C ROLE ...'");
    for (std::size_t i = 1; i + 1 < tokens.size(); i += 2) {
      if (tokens[i].size() != 1) file.Fail("a legend key is one character");
      _legend[tokens[i][0]] = tokens[i + 1];
    }
    return true;
  }
  if (tokens[0] == "preview-zoom") {
    if (tokens.size() != 5 || tokens[4].size() != 1) file.Fail("expected 'preview-zoom FILE BUILT FACTOR K'");
    Zoom zoom{file.Pos(), tokens[1], tokens[2], ParseInt(file.Pos(), tokens[3]), tokens[4][0]};
    CheckRelativePath(zoom.pos, zoom.file);
    if (zoom.factor < 1 || zoom.factor > 8) file.Fail("FACTOR must be 1..8");
    art.Colors().Check(zoom.pos, zoom.background, "preview-zoom");
    _zooms.push_back(zoom);
    return true;
  }
  if (tokens[0] != "preview") return false;
  if (tokens.size() != 7) file.Fail("expected 'preview FILE TILESET BG0 BG1 COLS ROWS'");
  Scene scene;
  // Taken before the rows are read, so later errors about the scene point at its 'preview' line.
  scene.pos = file.Pos();
  scene.file = tokens[1];
  scene.tileset = tokens[2];
  scene.bg0 = tokens[3];
  scene.bg1 = tokens[4];
  CheckRelativePath(scene.pos, scene.file);
  const int cols = ParseInt(scene.pos, tokens[5]), rows = ParseInt(scene.pos, tokens[6]);
  for (int r = 0; r < rows; ++r) {
    const std::string& row = file.NextRaw();
    if (static_cast<int>(row.size()) != cols)
      file.Fail("row has " + std::to_string(row.size()) + " tiles, expected " + std::to_string(cols));
    scene.rows.push_back(row);
  }
  for (auto line = file.NextTokens();; line = file.NextTokens()) {
    if (line.empty()) file.Fail("the file ends inside 'preview': 'end' is missing");
    if (line[0] == "end") break;
    if (line[0] != "sprite" || line.size() != 4) file.Fail("expected 'sprite PICTURE X Y' or 'end'");
    // Coordinates are not limited to the scene; Blit clips what falls outside.
    scene.sprites.push_back({file.Pos(), line[1], ParseInt(file.Pos(), line[2]), ParseInt(file.Pos(), line[3])});
  }
  _scenes.push_back(std::move(scene));
  return true;
}

void Preview::Write(ArtLibrary& art, const std::filesystem::path& outDir, const std::map<std::string, Image>& built,
                    const std::vector<std::pair<int, std::string>>& layout) const {
  for (const Scene& s : _scenes) {
    const int w = static_cast<int>(s.rows.front().size()) * kTile, h = static_cast<int>(s.rows.size()) * kTile;
    // Drawing order is depth order: first background, optional second one, tiles, then sprites as
    // listed. Blit blends, so transparent parts show the layers beneath.
    Image out = Stretched(Built(s.pos, built, s.bg0), w, h);
    if (s.bg1 != "-") out.Blit(Stretched(Built(s.pos, built, s.bg1), w, h), 0, 0);
    const Image& tiles = Built(s.pos, built, s.tileset);
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
      for (std::size_t c = 0; c < s.rows[r].size(); ++c) {
        const char key = s.rows[r][c];
        if (key == '.') continue;
        auto role = _legend.find(key);
        if (role == _legend.end()) s.pos.Fail(std::string("legend has no '") + key + "'");
        // A scene names tiles by character, which the legend turns into a role and the layout into
        // an id. If a role appears more than once in the layout, the last id wins.
        int id = -1;
        for (const auto& [i, name] : layout)
          if (name == role->second) id = i;
        if (id < 0) s.pos.Fail("no tile role '" + role->second + "'");
        // Blit takes whole pictures, so the tile is copied out first. Ids run left to right, then
        // down: if a sheet had 8 columns, id 10 would be column 2, row 1, starting at pixel (64,
        // 32).
        Image tile(kTile, kTile);
        for (int y = 0; y < kTile; ++y)
          for (int x = 0; x < kTile; ++x)
            tile.Set(x, y, tiles.At((id % Sheets::kTileColumns) * kTile + x, (id / Sheets::kTileColumns) * kTile + y));
        out.Blit(tile, static_cast<int>(c) * kTile, static_cast<int>(r) * kTile);
      }
    }
    for (const Sprite& sp : s.sprites)
      out.Blit(art.Get(sp.picture, sp.pos).ToImage(art.Colors()).Scaled(Sheets::kDefaultScale), sp.x, sp.y);
    WritePng(outDir / s.file, out);
  }
  for (const Zoom& z : _zooms) {
    const Image& src = Built(z.pos, built, z.built);
    // Blending onto the background happens at the original size, so the enlargement just repeats
    // finished pixels.
    Image out(src.Width(), src.Height(), art.Colors().Color(z.background));
    out.Blit(src, 0, 0);
    WritePng(outDir / z.file, out.Scaled(z.factor));
  }
}

}  // namespace assetgen
