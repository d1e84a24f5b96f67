/*
 * Reads background definitions and paints them stroke by stroke into a grid, which is then scaled
 * and saved as a PNG. Parsing checks only the size, path and stroke names; the arguments stay as
 * tokens with their source position until Write, when the pictures they name can be looked up.
 * Strokes are painted in file order, so a later one covers an earlier one. Random placement comes
 * from a generator seeded by the stroke itself, so one stroke's result does not depend on the
 * others.
 */
#include "tools/assetgen/Backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/assetgen/PngWriter.hpp"
#include "tools/assetgen/Sheets.hpp"

namespace assetgen {

namespace {

/// A small seeded generator with the same sequence on every platform.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : _state(seed) {}
  std::uint64_t Next() {
    // Unsigned arithmetic wraps by definition, which keeps the sequence the same everywhere.
    std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Gives 0..n-1. For n of zero or less it returns 0 without drawing a number, so the sequence
  // does not advance.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, giving a value
  // from 0 up to but not including 1.
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  std::uint64_t _state;
};

// Ordered dithering thresholds: each of 0..15 occurs once, spread so that neighbouring cells
// switch key at different blend levels.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

char Key(const ArtLibrary& art, const SourcePos& pos, const std::string& token) {
  if (token.size() != 1) pos.Fail("'" + token + "' must be one palette key");
  art.Colors().Check(pos, token[0], "a background");
  return token[0];
}

// `count` includes the stroke name itself, so "fill K" needs 2.
void Need(const SourcePos& pos, const std::vector<std::string>& t, std::size_t count, const char* usage) {
  if (t.size() < count) pos.Fail(std::string("expected '") + usage + "'");
}

// Sums sine waves into a height for each column and fills from there down. The order of the random
// draws is part of the result: changing it alters the skyline a given seed produces.
void Ridge(const ArtLibrary& art, Grid& grid, const SourcePos& pos, const std::vector<std::string>& t) {
  Need(pos, t, 6, "ridge SEED BASE AMP WAVES K [step N] [rim K N]");
  SplitMix rng(static_cast<std::uint64_t>(ParseInt(pos, t[1])));
  const int base = ParseInt(pos, t[2]), amp = ParseInt(pos, t[3]), waves = ParseInt(pos, t[4]);
  const char key = Key(art, pos, t[5]);
  int step = 1, rimRows = 0;
  char rim = key;
  for (std::size_t i = 6; i < t.size(); ++i) {
    // A setting whose value is missing fails this test and ends up in the error below.
    if (t[i] == "step" && i + 1 < t.size()) {
      // At least 1, because the row is later divided by it.
      step = std::max(1, ParseInt(pos, t[++i]));
    } else if (t[i] == "rim" && i + 2 < t.size()) {
      rim = Key(art, pos, t[++i]);
      rimRows = ParseInt(pos, t[++i]);
    } else {
      pos.Fail("unknown ridge setting '" + t[i] + "'");
    }
  }
  struct Wave {
    double freq, phase, weight;
  };
  std::vector<Wave> parts;
  double total = 0;
  for (int k = 0; k < waves; ++k) {
    // A whole number of cycles across the width makes the right end meet the left. The range
    // doubles with each wave: 1..2, then 1..4, then 1..8, with weights 1, 1/2 and 1/3.
    const double freq = 1 + rng.Below(2 << k);
    parts.push_back({freq, rng.Unit() * 2 * std::numbers::pi, 1.0 / (k + 1)});
    total += 1.0 / (k + 1);
  }
  const int w = grid.Width();
  for (int x = 0; x < w; ++x) {
    double n = 0;
    for (const Wave& p : parts) n += p.weight * std::sin(2 * std::numbers::pi * p.freq * x / w + p.phase);
    // Dividing by the summed weights keeps the offset within AMP rows. With no waves the sum is 0,
    // so 1 is used instead and the ridge is flat at BASE.
    int top = base + static_cast<int>(std::lround(amp * n / (total > 0 ? total : 1)));
    // With BASE 40, AMP 10 and a wave value of 0.5 the top is row 45; step 4 turns that into 45 /
    // 4 * 4 = 44.
    top = top / step * step;
    // The rim is counted from `top` even when that lies above the picture: with top -1 and two rim
    // rows, only row 0 shows the rim.
    for (int y = std::max(0, top); y < grid.Height(); ++y) grid.Set(x, y, y < top + rimRows ? rim : key);
  }
}

// The second copy, one width to the left, brings back whatever passes the right edge. In a picture
// 320 wide, a 20-wide stamp at x = 310 is repeated at -10, so its last ten columns land on 0..9.
void Stamp(Grid& grid, const Grid& picture, int x, int y) {
  grid.Put(picture, x, y);
  grid.Put(picture, x - grid.Width(), y);
}

}  // namespace

bool Backdrop::ParseDirective(ArtLibrary&, TextFile& file, const std::vector<std::string>& tokens) {
  if (tokens[0] != "background") return false;
  if (tokens.size() != 4) file.Fail("expected 'background FILE W H'");
  Picture picture;
  picture.pos = file.Pos();
  picture.file = tokens[1];
  picture.width = ParseInt(picture.pos, tokens[2]);
  picture.height = ParseInt(picture.pos, tokens[3]);
  CheckRelativePath(picture.pos, picture.file);
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096)
    file.Fail("picture size must be 1..4096");
  for (auto line = file.NextTokens();; line = file.NextTokens()) {
    if (line.empty()) file.Fail("the file ends inside 'background " + picture.file + "': 'end' is missing");
    if (line[0] == "end") break;
    static const char* kStrokes[] = {"fill", "band", "gradient", "ridge", "stamp", "scatter"};
    if (std::find(std::begin(kStrokes), std::end(kStrokes), line[0]) == std::end(kStrokes))
      file.Fail("unknown background stroke '" + line[0] + "'");
    // The position is kept with the tokens so that errors found while painting still name this
    // line.
    picture.strokes.push_back({file.Pos(), line});
  }
  _pictures.push_back(std::move(picture));
  return true;
}

void Backdrop::Paint(ArtLibrary& art, Grid& grid, const Stroke& stroke) {
  const auto& t = stroke.tokens;
  const SourcePos& pos = stroke.pos;
  const std::string& what = t[0];
  if (what == "fill") {
    Need(pos, t, 2, "fill K");
    const char k = Key(art, pos, t[1]);
    for (int y = 0; y < grid.Height(); ++y)
      for (int x = 0; x < grid.Width(); ++x) grid.Set(x, y, k);
  } else if (what == "band") {
    Need(pos, t, 4, "band Y0 Y1 K");
    const char k = Key(art, pos, t[3]);
    // Both end rows are included, and rows outside the picture are clipped.
    for (int y = std::max(0, ParseInt(pos, t[1])); y <= std::min(grid.Height() - 1, ParseInt(pos, t[2])); ++y)
      for (int x = 0; x < grid.Width(); ++x) grid.Set(x, y, k);
  } else if (what == "gradient") {
    Need(pos, t, 5, "gradient Y0 Y1 K1 K2 [K3...]");
    const int y0 = ParseInt(pos, t[1]), y1 = ParseInt(pos, t[2]);
    if (y1 <= y0) pos.Fail("a gradient needs Y1 > Y0");
    std::vector<char> keys;
    for (std::size_t i = 3; i < t.size(); ++i) keys.push_back(Key(art, pos, t[i]));
    for (int y = std::max(0, y0); y <= std::min(grid.Height() - 1, y1); ++y) {
      // Position along the list of keys: with Y0 0, Y1 8 and three keys, row 2 gives 0.5, halfway
      // from the first key to the second.
      const double at = static_cast<double>(y - y0) / (y1 - y0) * static_cast<double>(keys.size() - 1);
      // Row Y1 lands exactly on the last key; the limit keeps band + 1 inside the list, and the
      // fraction of 1 then picks that last key for the whole row.
      const int band = std::min(static_cast<int>(at), static_cast<int>(keys.size()) - 2);
      const double frac = at - band;
      for (int x = 0; x < grid.Width(); ++x)
        grid.Set(x, y, (kBayer[y & 3][x & 3] + 0.5) / 16.0 < frac ? keys[band + 1] : keys[band]);
    }
  } else if (what == "ridge") {
    Ridge(art, grid, pos, t);
  } else if (what == "stamp") {
    Need(pos, t, 4, "stamp PICTURE X Y");
    Stamp(grid, art.Get(t[1], pos), ParseInt(pos, t[2]), ParseInt(pos, t[3]));
  } else if (what == "scatter") {
    Need(pos, t, 6, "scatter PICTURE COUNT Y0 Y1 SEED");
    const Grid& picture = art.Get(t[1], pos);
    const int count = ParseInt(pos, t[2]), y0 = ParseInt(pos, t[3]), y1 = ParseInt(pos, t[4]);
    SplitMix rng(static_cast<std::uint64_t>(ParseInt(pos, t[5])));
    for (int i = 0; i < count; ++i) {
      // Evenly spread with jitter, so copies do not pile up in one place.
      const int slot = grid.Width() / std::max(1, count);
      // With width 320 and 4 copies a slot is 80 wide, so copy 2 starts somewhere in 160..239.
      const int x = i * slot + rng.Below(std::max(1, slot));
      // The + 1 makes Y1 a possible row; if Y1 is above Y0, each copy starts at Y0.
      Stamp(grid, picture, x, y0 + rng.Below(std::max(1, y1 - y0 + 1)));
    }
  }
}

void Backdrop::Write(ArtLibrary& art, const std::filesystem::path& outDir, std::map<std::string, Image>& built) const {
  for (const Picture& p : _pictures) {
    Grid grid(p.width, p.height);
    for (const Stroke& s : p.strokes) Paint(art, grid, s);
    // Stroke coordinates count unscaled cells, so scaling has to wait until the last stroke is
    // painted.
    Image image = grid.ToImage(art.Colors()).Scaled(Sheets::kDefaultScale);
    WritePng(outDir / p.file, image);
    built[p.file] = std::move(image);
  }
}

}  // namespace assetgen
