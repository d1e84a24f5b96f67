// Runs the reader over maps written by others (tests/data/tmx/corpus, a copy of the shared
// corpus) and holds each to what the corpus README's table says about it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/tmx/TestSupport.hpp"

namespace tmx {
namespace {

// Checks the loader against a table: ReadTable turns the README's rows into Row values,
// LoadMapFile loads each listed map, and Survey folds the loaded layers into a Seen whose fields
// are compared with the Row. One test goes from the files on disk to the table, the other from the
// table to the loader. Both depend on ReadTable, which skips lines it does not recognise, so the
// tests also check how many rows it found.
const std::string kCorpus = test::kFixtures + "/corpus";

struct Row {
  std::string path;
  std::string orientation;
  bool infinite = false;
  std::set<std::string> encodings;
  std::set<std::string> flags;        // "H", "V", "D", "R(hex120)", "obj-H", ...
  std::map<std::string, int> shapes;  // "rect", "tile", "tile(tpl)", "ellipse", ...
  int groups = 0;
  int imageLayers = 0;
  int tileLayers = 0;
  int objectLayers = 0;
  std::string other;
  std::string expected;
};

// Splits on bars and trims spaces, so "| a | b |" gives "a" and "b". A blank cell is kept as an
// empty string, because ReadTable addresses columns by index and a dropped cell would shift the
// ones after it.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    std::size_t begin = cell.find_first_not_of(' ');
    std::size_t end = cell.find_last_not_of(' ');
    cells.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
  }
  return cells;
}

// Only leading spaces are cut here, since Cells has already trimmed the ends: "H, V" gives "H" and
// "V". "no" and "-" are removed so that such a cell becomes an empty set, equal to what Survey
// finds on a map without the feature.
std::set<std::string> List(const std::string& cell) {
  std::set<std::string> items;
  std::stringstream in(cell);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::size_t begin = item.find_first_not_of(' ');
    if (begin != std::string::npos) items.insert(item.substr(begin));
  }
  items.erase("no");
  items.erase("-");
  return items;
}

std::vector<Row> ReadTable() {
  std::ifstream in(kCorpus + "/README.md");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells = Cells(line);
    // Headings, prose and the separator row fall out here; a map row must end its first cell in
    // ".tmx`". For "`a.tmx`" the size is 7 and the match is at 2, which is 7 - 5. The length check
    // has to come first: with 4 characters, 4 - 5 wraps round to npos and would equal a failed
    // search.
    if (cells.size() < 14 || cells[0].size() < 6 || cells[0].rfind(".tmx`") != cells[0].size() - 5) continue;
    Row row;
    row.path = cells[0].substr(1, cells[0].size() - 2);
    row.orientation = cells[1];
    row.infinite = cells[2] == "yes";
    row.encodings = List(cells[3]);
    row.flags = List(cells[7]);
    for (const std::string& shape : List(cells[8])) {
      // The multiplication sign takes two bytes in UTF-8, hence the + 2: "rect×3" is cut at 4 and
      // the number is read from 6.
      std::size_t times = shape.find("\xC3\x97");  // "×"
      row.shapes[shape.substr(0, times)] = std::stoi(shape.substr(times + 2));
    }
    row.groups = std::stoi(cells[9]);
    row.imageLayers = std::stoi(cells[10]);
    std::size_t slash = cells[11].find('/');
    row.tileLayers = std::stoi(cells[11].substr(0, slash));
    row.objectLayers = std::stoi(cells[11].substr(slash + 1));
    row.other = cells[12];
    row.expected = cells[13];
    rows.push_back(std::move(row));
  }
  return rows;
}

/// What a loaded map actually holds, in the README's terms.
struct Seen {
  // These have the same types as their counterparts in Row, so whole sets and maps are compared
  // and a surplus entry fails just as a missing one does.
  std::set<std::string> encodings;
  std::set<std::string> flags;
  std::map<std::string, int> shapes;
  int groups = 0, imageLayers = 0, tileLayers = 0, objectLayers = 0;
};

void AddFlags(const Cell& cell, const std::string& prefix, std::set<std::string>& flags) {
  if (cell.FlippedHorizontally()) flags.insert(prefix + "H");
  if (cell.FlippedVertically()) flags.insert(prefix + "V");
  if (cell.FlippedDiagonally()) flags.insert(prefix + "D");
  if (cell.RotatedHexagonal120()) flags.insert(prefix + "R(hex120)");
}

std::string ShapeName(const Object& object) {
  switch (object.shape) {
    case ObjectShape::Rectangle:
      return "rect";
    case ObjectShape::Ellipse:
      return "ellipse";
    case ObjectShape::Point:
      return "point";
    case ObjectShape::Polygon:
      return "polygon";
    case ObjectShape::Polyline:
      return "polyline";
    case ObjectShape::Text:
      return "text";
    case ObjectShape::Capsule:
      return "capsule";
    case ObjectShape::Tile:
      return object.templatePath.empty() ? "tile" : "tile(tpl)";
  }
  return "?";
}

// Adds to `seen` rather than resetting it, which lets the recursion into groups share one tally;
// the caller must start with a fresh Seen.
void Survey(const std::vector<Layer>& layers, Seen& seen) {
  // Indexed by the numeric value of layer.compression, so the order must follow that enum, and a
  // new enumerator needs an entry here.
  static const char* kCompressions[] = {"", "+zlib", "+gzip", "+zstd"};
  for (const Layer& layer : layers) {
    switch (layer.kind) {
      case LayerKind::Tile: {
        ++seen.tileLayers;
        seen.encodings.insert(layer.encoding == Encoding::Xml ? "xml"
                              : layer.encoding == Encoding::Csv
                                  ? "csv"
                                  : "base64" + std::string(kCompressions[int(layer.compression)]));
        for (const Cell& cell : layer.cells) AddFlags(cell, "", seen.flags);
        for (const Chunk& chunk : layer.chunks) {
          for (const Cell& cell : chunk.cells) AddFlags(cell, "", seen.flags);
        }
        break;
      }
      case LayerKind::Object:
        ++seen.objectLayers;
        for (const Object& object : layer.objects) {
          ++seen.shapes[ShapeName(object)];
          AddFlags(object.cell, "obj-", seen.flags);
        }
        break;
      case LayerKind::Image:
        ++seen.imageLayers;
        break;
      case LayerKind::Group:
        ++seen.groups;
        Survey(layer.layers, seen);
        break;
    }
  }
}

// The names are picked by enum value, so their order must match Orientation.
std::string OrientationName(Orientation orientation) {
  const char* names[] = {"orthogonal", "isometric", "staggered", "hexagonal"};
  return names[static_cast<int>(orientation)];
}

TEST(Corpus, EveryMapIsListed) {
  std::set<std::string> listed;
  for (const Row& row : ReadTable()) listed.insert(row.path);
  // Guards against a table that failed to parse.
  ASSERT_GT(listed.size(), 100u);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus)) {
    if (entry.path().extension() != ".tmx") continue;
    std::string path = entry.path().lexically_relative(kCorpus).generic_string();
    EXPECT_TRUE(listed.count(path)) << path << " is not in the corpus README";
  }
}

TEST(Corpus, ValidMapsLoadAsDescribedAndBrokenOnesAreRejected) {
  LoadOptions options;
  options.root = kCorpus;
  options.checkImages = true;
  int valid = 0, broken = 0;
  for (const Row& row : ReadTable()) {
    SCOPED_TRACE(row.path);
    Result<Map> map = LoadMapFile(kCorpus + "/" + row.path, options);
    // Searching backwards from position 0 can match only at the start, so this means "begins with
    // broken".
    if (row.expected.rfind("broken", 0) == 0) {
      ++broken;
      // A failed ASSERT leaves the whole test, so later rows go unchecked; it is needed because
      // Error() is read next.
      ASSERT_FALSE(map.Ok()) << "should have been rejected: " << row.expected;
      std::string line = map.Error().ToString();
      EXPECT_EQ(line.rfind("tmx: [tiled/", 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      continue;
    }
    ++valid;
    ASSERT_TRUE(map.Ok()) << map.Error().ToString();
    EXPECT_EQ(OrientationName(map->orientation), row.orientation);
    EXPECT_EQ(map->infinite, row.infinite);
    int size[4] = {};  // "40x16 @ 16x16; ..."
    // All four numbers must be read; whatever follows them in the cell is ignored.
    ASSERT_EQ(std::sscanf(row.other.c_str(), "%dx%d @ %dx%d", &size[0], &size[1], &size[2], &size[3]), 4);
    EXPECT_EQ(map->width, size[0]);
    EXPECT_EQ(map->height, size[1]);
    EXPECT_EQ(map->tileWidth, size[2]);
    EXPECT_EQ(map->tileHeight, size[3]);

    Seen seen;
    Survey(map->layers, seen);
    EXPECT_EQ(seen.tileLayers, row.tileLayers);
    EXPECT_EQ(seen.objectLayers, row.objectLayers);
    EXPECT_EQ(seen.groups, row.groups);
    EXPECT_EQ(seen.imageLayers, row.imageLayers);
    // Without tile layers Survey collects no encodings, so the README's column is not compared.
    if (row.tileLayers > 0) {
      EXPECT_EQ(seen.encodings, row.encodings);
    }
    EXPECT_EQ(seen.flags, row.flags);
    EXPECT_EQ(seen.shapes, row.shapes);
  }
  // Together 104 rows. These totals notice a row that ReadTable silently skipped, and must be
  // updated whenever the corpus changes.
  EXPECT_EQ(valid, 97);
  EXPECT_EQ(broken, 7);
}

}  // namespace
}  // namespace tmx
