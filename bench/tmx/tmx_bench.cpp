// The map reader against a tight floor on the same generated maps, for every way a tile layer
// can be written. The floor is pugixml's load_buffer plus the fastest plain decode of each
// layer's data into a reserved vector of raw gids: std::from_chars for CSV and XML tiles, a
// table base64 decoder, and one-shot inflate or ZSTD_decompress into the known size. The
// reader's goal is at most 1.5 times the floor on every size and encoding.
//
// Objects the same way: the reader against pugixml parsing the same file and walking every
// object, converting its numbers and listing its properties (goal: at most 2 times).
#include <benchmark/benchmark.h>

#include <zlib.h>
#include <zstd.h>
#include <malloc.h>

#include <array>
#include <chrono>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "bench/support/TileData.hpp"
#include "tmx/Loader.hpp"

namespace {

// Every benchmark here runs on a warm heap: no trimming, and no blocks mapped on their own below
// the most glibc allows. Left to itself, glibc raises its mapping threshold only once a big block
// has been freed, so the first benchmark to run would pay a page fault for every page of every
// big allocation, and those after it (a floor run after its reader) would not.
const bool kWarmHeap = [] {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 25);
  return true;
}();

// MapText writes this many layers and Report multiplies by it, so the item counts stay true only
// while both use it.
constexpr int kLayers = 3;

enum class Encoding { Xml, Csv, Base64, Zlib, Gzip, Zstd };

// zlib (windowBits 15) or gzip (windowBits 31) framing of `raw`.
std::string Deflate(const std::string& raw, int windowBits) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // The bound is asked for after deflateInit2 because it depends on the stream's settings. A
  // buffer of that size lets the single Z_FINISH call below complete.
  std::string packed(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  // total_out is read before deflateEnd releases the stream.
  packed.resize(z.total_out);
  deflateEnd(&z);
  return packed;
}

std::string Zstd(const std::string& raw) {
  std::string packed(ZSTD_compressBound(raw.size()), '\0');
  // ZSTD_compress runs before the resize, so it still sees the full bound as its capacity, and its
  // result then trims the string.
  packed.resize(ZSTD_compress(packed.data(), packed.size(), raw.data(), raw.size(), 3));
  return packed;
}

std::string DataElement(const std::vector<std::uint32_t>& gids, int width, Encoding encoding) {
  const std::string raw = bench::GidBytes(gids);
  switch (encoding) {
    case Encoding::Xml: {
      std::string text = "  <data>\n";
      // An empty cell is written without a gid attribute, which FloorXml reads back as 0.
      for (std::uint32_t gid : gids) text += gid ? "   <tile gid=\"" + std::to_string(gid) + "\"/>\n" : "   <tile/>\n";
      return text + "  </data>\n";
    }
    case Encoding::Csv: {
      std::string text = "  <data encoding=\"csv\">\n";
      for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        // A line ends after each full row: at width 200 the gid at index 199 is followed by a
        // comma and a newline. The last gid gets no comma.
        if (i + 1 < gids.size()) text += (i + 1) % static_cast<std::size_t>(width) == 0 ? ",\n" : ",";
      }
      return text + "\n</data>\n";
    }
    case Encoding::Base64:
      return "  <data encoding=\"base64\">\n   " + bench::Base64(raw) + "\n  </data>\n";
    case Encoding::Zlib:
      return "  <data encoding=\"base64\" compression=\"zlib\">\n   " + bench::Base64(Deflate(raw, 15)) +
             "\n  </data>\n";
    case Encoding::Gzip:
      return "  <data encoding=\"base64\" compression=\"gzip\">\n   " + bench::Base64(Deflate(raw, 31)) +
             "\n  </data>\n";
    case Encoding::Zstd:
      return "  <data encoding=\"base64\" compression=\"zstd\">\n   " + bench::Base64(Zstd(raw)) + "\n  </data>\n";
  }
  return {};
}

/// A level-like map: mostly empty cells, runs of ground, some flipped tiles.
const std::string& MapText(int width, int height, Encoding encoding) {
  // The reader and the floor get the very same text for a size and encoding, built once.
  // References returned earlier stay valid, because a std::map does not move its elements when
  // others are added.
  static std::map<std::tuple<int, int, Encoding>, std::string> cache;
  // Indexing inserts an empty string for a new key, so empty means not built yet.
  std::string& text = cache[{width, height, encoding}];
  if (!text.empty()) return text;
  text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
      "renderorder=\"right-down\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) +
      "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
      " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" columns=\"8\">\n"
      "  <image source=\"Tileset_1.png\" width=\"256\" height=\"256\"/>\n </tileset>\n";
  // The seed restarts for each map, so all encodings of one size hold the same gids. It runs on
  // between layers, so they differ from each other.
  std::uint32_t seed = 12345;
  for (int layer = 0; layer < kLayers; ++layer) {
    std::vector<std::uint32_t> gids(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& gid : gids) {
      seed = seed * 1664525u + 1013904223u;
      // The low bits of such a generator repeat after short periods, so they are dropped before
      // the remainders are taken.
      std::uint32_t r = seed >> 8;
      // Six remainders in ten give an empty cell; the others give 1 to 64, within the tileset's
      // tilecount. For r = 97 the remainder is 7, so gid is 1 + 33 = 34, and as 97 % 97 is 0 it
      // also gets the top bit, TMX's horizontal flip flag.
      gid = r % 10 < 6 ? 0 : 1 + r % 64;
      if (gid != 0 && r % 97 == 0) gid |= 0x80000000u;
    }
    text += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" + std::to_string(layer) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">\n";
    text += DataElement(gids, width, encoding);
    text += " </layer>\n";
  }
  text += "</map>\n";
  return text;
}

void Report(benchmark::State& state, const std::string& text) {
  // Items are tiles over all layers: 200 x 20 gives 12,000 per iteration. Bytes are those of the
  // map text, not of the decoded gids, so the rates of reader and floor compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1) * kLayers);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

const std::string& TextFor(const benchmark::State& state, Encoding encoding) {
  return MapText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), encoding);
}

void BM_Tmx_Read(benchmark::State& state, Encoding encoding) {
  const std::string& text = TextFor(state, encoding);
  for (auto _ : state) {
    tmx::Result<tmx::Map> map = tmx::ParseMap(text, "bench.tmx");
    if (!map) state.SkipWithError(map.Error().ToString().c_str());
    benchmark::DoNotOptimize(map);
  }
  Report(state, text);
}

// The tight floors: each decodes one layer's <data> into exactly `tiles` gids.

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The text must hold only digits, commas and white space, as DataElement writes it, because
// from_chars moves p forward only when it finds a number.
std::vector<std::uint32_t> FloorCsv(std::string_view text, std::size_t tiles) {
  std::vector<std::uint32_t> gids;
  gids.reserve(tiles);
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    while (p != end && (IsSpace(*p) || *p == ',')) ++p;
    // The newline after the last gid is skipped above and ends here, so it adds no extra gid.
    if (p == end) break;
    std::uint32_t value = 0;
    p = std::from_chars(p, end, value).ptr;
    gids.push_back(value);
  }
  return gids;
}

std::vector<std::uint32_t> FloorXml(pugi::xml_node data, std::size_t tiles) {
  std::vector<std::uint32_t> gids;
  gids.reserve(tiles);
  for (pugi::xml_node tile : data.children("tile")) {
    // A missing attribute reads as an empty string in pugixml; from_chars then fails and leaves
    // value at 0, the empty cell.
    std::string_view text = tile.attribute("gid").value();
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    gids.push_back(value);
  }
  return gids;
}

std::string FloorBase64(std::string_view text) {
  // The table is built on the first call only. Characters outside the alphabet stay at -1, so the
  // loop below skips the indentation, newlines and '=' padding around the digits.
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(bench::kBase64Digits[i])] = i;
    return t;
  }();
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int have = 0;
  for (char c : text) {
    int v = table[static_cast<unsigned char>(c)];
    if (v < 0) continue;
    group = group << 6 | static_cast<std::uint32_t>(v);
    if (++have == 4) {
      // Each cast keeps only the low eight bits, so the shifts need no mask.
      bytes += static_cast<char>(group >> 16);
      bytes += static_cast<char>(group >> 8);
      bytes += static_cast<char>(group);
      group = 0;
      have = 0;
    }
  }
  // Leftover digits carry spare low bits that the shifts drop: three digits hold 18 bits for two
  // bytes, two hold 12 for one. "TQ==" gives 19 << 6 | 16 = 1232, and 1232 >> 4 is 77, the byte
  // that Base64 started from.
  if (have == 3) {
    bytes += static_cast<char>(group >> 10);
    bytes += static_cast<char>(group >> 2);
  } else if (have == 2) {
    bytes += static_cast<char>(group >> 4);
  }
  return bytes;
}

std::vector<std::uint32_t> FloorBinary(std::string_view text, std::size_t tiles, Encoding encoding) {
  const std::string bytes = FloorBase64(text);
  // The vector has its final size from the start, so each branch decodes straight into it without
  // a second copy of the gids.
  std::vector<std::uint32_t> gids(tiles);
  const std::size_t size = tiles * 4;
  if (encoding == Encoding::Base64) {
    std::memcpy(gids.data(), bytes.data(), std::min(size, bytes.size()));
  } else if (encoding == Encoding::Zstd) {
    ZSTD_decompress(gids.data(), size, bytes.data(), bytes.size());
  } else {
    z_stream z{};
    // The window bits must match the framing that Deflate was given: 31 for gzip, 15 for zlib. One
    // Z_FINISH call is enough because the whole output size is known.
    inflateInit2(&z, encoding == Encoding::Gzip ? 31 : 15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(gids.data());
    z.avail_out = static_cast<uInt>(size);
    inflate(&z, Z_FINISH);
    inflateEnd(&z);
  }
  return gids;
}

void BM_Tmx_Floor(benchmark::State& state, Encoding encoding) {
  const std::string& text = TextFor(state, encoding);
  const std::size_t tiles = static_cast<std::size_t>(state.range(0) * state.range(1));
  for (auto _ : state) {
    // The document is created inside the loop so that parsing and freeing it count towards the
    // floor. load_buffer works on its own copy, which leaves the cached text intact for the next
    // iteration.
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);  // as the reader
    std::vector<std::vector<std::uint32_t>> layers;
    layers.reserve(kLayers);
    for (pugi::xml_node layer : doc.child("map").children("layer")) {
      pugi::xml_node data = layer.child("data");
      if (encoding == Encoding::Xml) {
        layers.push_back(FloorXml(data, tiles));
      } else if (encoding == Encoding::Csv) {
        // child_value points into the document, so the decoders read the text in place; the gids
        // they return are their own and outlive it.
        layers.push_back(FloorCsv(data.child_value(), tiles));
      } else {
        layers.push_back(FloorBinary(data.child_value(), tiles, encoding));
      }
    }
    benchmark::DoNotOptimize(layers);
  }
  Report(state, text);
}

// A level, a long level, and a big map of `bigWidth` x `bigHeight` (XML tiles take the most
// bytes per tile, so their big map is smaller: it must fit the reader's 16 MiB file limit).
template <int bigWidth, int bigHeight>
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"});
  b->Args({200, 20});
  b->Args({2000, 30});
  b->Args({bigWidth, bigHeight});
  b->Unit(benchmark::kMicrosecond);
}

// The size argument is variadic because the preprocessor splits Sizes<4000, 80> at its comma;
// __VA_ARGS__ joins the pieces again. Each use registers a reader and a floor benchmark with the
// same name and sizes, to be compared as a pair.
#define TMX_ENCODING(name, encoding, ...)                                       \
  BENCHMARK_CAPTURE(BM_Tmx_Read, name, Encoding::encoding)->Apply(__VA_ARGS__); \
  BENCHMARK_CAPTURE(BM_Tmx_Floor, name, Encoding::encoding)->Apply(__VA_ARGS__)

// At 10000 x 100 the three layers would hold 3,000,000 tiles, and at 11 bytes for even an empty
// tile's line that is 33 MB. 4000 x 80 holds 960,000.
TMX_ENCODING(xml, Xml, Sizes<4000, 80>);
TMX_ENCODING(csv, Csv, Sizes<10000, 100>);
TMX_ENCODING(base64, Base64, Sizes<10000, 100>);
TMX_ENCODING(zlib, Zlib, Sizes<10000, 100>);
TMX_ENCODING(gzip, Gzip, Sizes<10000, 100>);
TMX_ENCODING(zstd, Zstd, Sizes<10000, 100>);

// --- objects -------------------------------------------------------------------------

// A map of `count` objects over four object layers, as a level's coins, blocks and enemies
// (all but the coins carry properties). Written as the map editor writes them, one element per
// line and indented, a quarter of them coins; or compact, with no whitespace, no names and no
// sizes, seven in eight of them coins, which lets 300,000 objects stay inside the reader's file
// limit.
std::size_t LayerOfObject(int i, bool compact) {
  if (!compact) return static_cast<std::size_t>(i % 4);
  return i % 8 == 7 ? static_cast<std::size_t>(1 + i / 8 % 3) : 0;
}

const std::string& ObjectMapText(int count, bool compact) {
  static std::map<std::pair<int, bool>, std::string> cache;
  std::string& text = cache[{count, compact}];
  if (!text.empty()) return text;
  const char* line = compact ? "" : "\n";
  const char* indent = compact ? "" : "  ";
  text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + line +
         "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"2000\" "
         "height=\"30\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">" +
         line;
  constexpr std::array<const char*, 4> kLayers{"coins", "destroyable_blocks", "bonus_blocks", "enemies"};
  int id = 0;
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    text +=
        std::string(" <objectgroup id=\"") + std::to_string(layer + 1) + "\" name=\"" + kLayers[layer] + "\">" + line;
    for (int i = 0; i < count; ++i) {
      if (LayerOfObject(i, compact) != layer) continue;
      ++id;
      text += std::string(indent) + "<object id=\"" + std::to_string(id) + "\"";
      if (!compact) text += " name=\"coin\"";
      text += " x=\"" + std::to_string(32 * (i % 2000)) + "\" y=\"" + std::to_string(32 * (i % 29)) + "\"";
      if (!compact) text += " width=\"32\" height=\"32\"";
      if (layer == 0) {
        text += std::string("/>") + line;
        continue;
      }
      text += std::string(">") + line + indent + " <properties>" + line + indent + "  <property name=\"1\" value=\"" +
              std::to_string(i % 3) + "\"/>" + line;
      if (layer == 2) text += std::string(indent) + "  <property name=\"2\" value=\"coin\"/>" + line;
      text += std::string(indent) + " </properties>" + line + indent + "</object>" + line;
    }
    text += std::string(" </objectgroup>") + line;
  }
  text += "</map>\n";
  return text;
}

// The floor: pugixml parses the file as the reader does, then every object's attributes are
// walked once, its numbers converted with std::from_chars and its properties listed as views.
struct FloorObject {
  std::uint32_t id = 0;
  double x = 0, y = 0, width = 0, height = 0;
  std::string_view name;
  std::size_t firstProperty = 0;
};
struct FloorObjects {
  std::vector<FloorObject> objects;
  std::vector<std::pair<std::string_view, std::string_view>> properties;
};

template <class T>
void FloorNumber(std::string_view text, T& out) {
  std::from_chars(text.data(), text.data() + text.size(), out);
}

FloorObjects FloorReadObjects(const std::string& text) {
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  FloorObjects out;
  for (pugi::xml_node group : doc.child("map").children("objectgroup")) {
    for (pugi::xml_node node : group.children("object")) {
      FloorObject& object = out.objects.emplace_back();
      object.firstProperty = out.properties.size();
      for (pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        const std::string_view value = a.value();
        if (name == "id")
          FloorNumber(value, object.id);
        else if (name == "x")
          FloorNumber(value, object.x);
        else if (name == "y")
          FloorNumber(value, object.y);
        else if (name == "width")
          FloorNumber(value, object.width);
        else if (name == "height")
          FloorNumber(value, object.height);
        else if (name == "name")
          object.name = value;
      }
      for (pugi::xml_node property : node.child("properties").children("property")) {
        out.properties.emplace_back(property.attribute("name").value(), property.attribute("value").value());
      }
    }
  }
  return out;
}

// Bytes handed out by malloc, the blocks it maps on its own (a big map's object list is one) too.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Reader and floor in turns on the same text, each timed on its own; the time reported is the
// reader's, "x_floor" the reader's total over the floor's, so both see the same machine. What the
// map keeps, the memory cost, is reported beside: "kept_B/object".
void BM_Tmx_ReadObjects(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  const std::string& text = ObjectMapText(count, state.range(1) != 0);
  Clock::duration reader{}, floor{};
  std::size_t kept = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    const auto start = Clock::now();
    tmx::Result<tmx::Map> map = tmx::ParseMap(text, "bench.tmx");
    const auto read = Clock::now();
    kept = HeapInUse() - before;
    if (!map) {
      state.SkipWithError(map.Error().ToString().c_str());
      return;
    }
    benchmark::DoNotOptimize(map);
    const auto walkStart = Clock::now();
    FloorObjects walked = FloorReadObjects(text);
    benchmark::DoNotOptimize(walked);
    const auto walkEnd = Clock::now();
    reader += read - start;
    floor += walkEnd - walkStart;
    state.SetIterationTime(std::chrono::duration<double>(read - start).count());
  }
  state.counters["kept_B/object"] = static_cast<double>(kept) / count;
  state.counters["x_floor"] = std::chrono::duration<double>(reader) / std::chrono::duration<double>(floor);
  state.counters["file_KB"] = static_cast<double>(text.size()) / 1024;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Tmx_ReadObjects)
    ->ArgNames({"objects", "compact"})
    ->Args({1000, 0})
    ->Args({40000, 0})
    ->Args({100000, 0})
    ->Args({300000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
