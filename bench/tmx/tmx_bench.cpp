// The map reader against a bare baseline on the same generated maps: pugixml's load_buffer
// plus the plainest decode of each layer's data into a vector of raw gids. The reader's goal
// is at most 1.5 times the baseline.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "bench/support/TileData.hpp"
#include "tmx/Loader.hpp"

namespace {

constexpr int kLayers = 3;
constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// A level-like map: mostly empty cells, runs of ground, some flipped tiles.
const std::string& MapText(int width, int height, bool zlib) {
  static std::map<std::tuple<int, int, bool>, std::string> cache;
  std::string& text = cache[{width, height, zlib}];
  if (!text.empty()) return text;
  text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
      "renderorder=\"right-down\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) +
      "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
      " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" columns=\"8\">\n"
      "  <image source=\"Tileset_1.png\" width=\"256\" height=\"256\"/>\n </tileset>\n";
  std::uint32_t seed = 12345;
  for (int layer = 0; layer < kLayers; ++layer) {
    std::vector<std::uint32_t> gids(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& gid : gids) {
      seed = seed * 1664525u + 1013904223u;
      std::uint32_t r = seed >> 8;
      gid = r % 10 < 6 ? 0 : 1 + r % 64;
      if (gid != 0 && r % 97 == 0) gid |= 0x80000000u;
    }
    text += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" + std::to_string(layer) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">\n";
    if (zlib) {
      text += "  <data encoding=\"base64\" compression=\"zlib\">\n   " + bench::ZlibBase64(gids) + "\n  </data>\n";
    } else {
      text += "  <data encoding=\"csv\">\n";
      for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        if (i + 1 < gids.size()) text += (i + 1) % static_cast<std::size_t>(width) == 0 ? ",\n" : ",";
      }
      text += "\n</data>\n";
    }
    text += " </layer>\n";
  }
  text += "</map>\n";
  return text;
}

void Report(benchmark::State& state, const std::string& text) {
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1) * kLayers);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_Tmx_Read(benchmark::State& state) {
  const std::string& text =
      MapText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  for (auto _ : state) {
    tmx::Result<tmx::Map> map = tmx::ParseMap(text, "bench.tmx");
    if (!map) state.SkipWithError(map.Error().ToString().c_str());
    benchmark::DoNotOptimize(map);
  }
  Report(state, text);
}

std::vector<std::uint32_t> PlainCsv(const char* text) {
  std::vector<std::uint32_t> gids;
  char* end = nullptr;
  for (const char* p = text;; p = end + (*end == ',' ? 1 : 0)) {
    unsigned long value = std::strtoul(p, &end, 10);
    if (end == p) break;
    gids.push_back(static_cast<std::uint32_t>(value));
  }
  return gids;
}

std::vector<std::uint32_t> PlainBase64Zlib(const char* text, std::size_t tiles) {
  static const std::vector<int> table = [] {
    std::vector<int> t(256, -1);
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64[i])] = i;
    return t;
  }();
  std::string bytes;
  std::uint32_t group = 0;
  int have = 0;
  for (const char* p = text; *p; ++p) {
    int v = table[static_cast<unsigned char>(*p)];
    if (v < 0) continue;
    group = group << 6 | static_cast<std::uint32_t>(v);
    if (++have == 4) {
      bytes += static_cast<char>(group >> 16);
      bytes += static_cast<char>(group >> 8);
      bytes += static_cast<char>(group);
      group = 0;
      have = 0;
    }
  }
  if (have == 3) {
    bytes += static_cast<char>(group >> 10);
    bytes += static_cast<char>(group >> 2);
  } else if (have == 2) {
    bytes += static_cast<char>(group >> 4);
  }
  std::vector<std::uint32_t> gids(tiles);
  uLongf size = static_cast<uLongf>(tiles * 4);
  uncompress(reinterpret_cast<Bytef*>(gids.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
  return gids;
}

void BM_Tmx_Baseline(benchmark::State& state) {
  const bool zlib = state.range(2) != 0;
  const std::string& text = MapText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), zlib);
  const std::size_t tiles = static_cast<std::size_t>(state.range(0) * state.range(1));
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    std::vector<std::vector<std::uint32_t>> layers;
    for (pugi::xml_node layer : doc.child("map").children("layer")) {
      const char* data = layer.child("data").child_value();
      layers.push_back(zlib ? PlainBase64Zlib(data, tiles) : PlainCsv(data));
    }
    benchmark::DoNotOptimize(layers);
  }
  Report(state, text);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "zlib"});
  for (int zlib : {0, 1}) {
    b->Args({200, 20, zlib});
    b->Args({2000, 30, zlib});
    b->Args({10000, 100, zlib});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Tmx_Read)->Apply(Sizes);
BENCHMARK(BM_Tmx_Baseline)->Apply(Sizes);

}  // namespace
