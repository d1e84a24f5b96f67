// Feeds arbitrary bytes to the map reader. The map may name the tilesets
// and templates below (as the reader's own test fixtures do); every other file is missing.
// Beyond "no crash, no leak, no hang" it checks what the reader promises: every gid of a
// loaded map resolves, and an error is one line naming the map.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tmx/Loader.hpp"

namespace {

// Parses the bytes as a map named fuzz.tmx, with a file reader that knows four fixed texts, then
// checks the outcome. An accepted map is walked layer by layer, through its cells, chunks, objects
// and nested layers; a refused one has only its error text checked. A failed check traps, which
// the fuzzer reports as a crash. The options are built on the first run and shared by the later
// ones.
constexpr std::string_view kTerrain = R"tmx(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="terrain" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="6" columns="3">
 <tileoffset x="0" y="4"/>
 <properties>
  <property name="biome" value="grass"/>
 </properties>
 <image source="../images/terrain.png" width="103" height="69"/>
 <tile id="1" type="Ground" probability="0.5">
  <properties>
   <property name="solid" type="bool" value="true"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="16" width="32" height="16"/>
   <object id="2" x="4" y="4">
    <polygon points="0,0 24,0 12,10"/>
   </object>
  </objectgroup>
 </tile>
 <tile id="4">
  <animation>
   <frame tileid="4" duration="100"/>
   <frame tileid="5" duration="250"/>
  </animation>
 </tile>
 <wangsets>
  <wangset name="grass" type="corner" tile="-1"/>
 </wangsets>
</tileset>
)tmx";
// The ids 0 and 3 leave a gap, so the highest id exceeds the tilecount of 2: with firstgid 1 the
// barrel is gid 4, not 2.
constexpr std::string_view kProps = R"tmx(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="props" tilewidth="48" tileheight="40" tilecount="2" columns="0" objectalignment="bottom">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" class="Crate">
  <properties>
   <property name="weight" type="float" value="2.5"/>
  </properties>
  <image source="../images/crate.png" width="32" height="32"/>
 </tile>
 <tile id="3">
  <image source="../images/barrel.png" width="48" height="40"/>
 </tile>
</tileset>
)tmx";
// The gid counts from this template's own firstgid, not the map's: gid 1 less firstgid 1 is tile 0
// of the props tileset, the crate.
constexpr std::string_view kCrate = R"tmx(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../tilesets/props.tsx"/>
 <object name="crate" type="Crate" gid="1" width="32" height="32">
  <properties>
   <property name="content" value="coin"/>
   <property name="hits" type="int" value="1"/>
  </properties>
 </object>
</template>
)tmx";
constexpr std::string_view kZone = R"tmx(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="zone" type="Zone" width="64" height="32" rotation="15">
  <properties>
   <property name="damage" type="int" value="3"/>
  </properties>
  <ellipse/>
 </object>
</template>
)tmx";

tmx::LoadOptions Options() {
  tmx::LoadOptions options;
  options.checkImages = true;
  options.readFile = [](const std::string& path) -> tmx::Result<std::string> {
    // Paths are compared as plain text, so "../tilesets/props.tsx" named in templates/crate.tx
    // must arrive here already resolved to "tilesets/props.tsx".
    if (path == "tilesets/terrain.tsx") return std::string(kTerrain);
    if (path == "tilesets/props.tsx") return std::string(kProps);
    if (path == "templates/crate.tx") return std::string(kCrate);
    if (path == "templates/zone.tx") return std::string(kZone);
    return tmx::LoadError{{}, 0, 0, "no such file"};
  };
  // A prefix test: rfind from position 0 can match only at the start, so every path under images/
  // counts as present.
  options.fileExists = [](const std::string& path) { return path.rfind("images/", 0) == 0; };
  return options;
}

// Unlike assert, this still stops the run in a build with NDEBUG.
void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckCells(const tmx::Map& map, const std::vector<tmx::Cell>& cells) {
  for (const tmx::Cell& cell : cells) Require(cell.gid == 0 || map.LookupGid(cell.gid).has_value());
}

void CheckLayers(const tmx::Map& map, const std::vector<tmx::Layer>& layers) {
  for (const tmx::Layer& layer : layers) {
    CheckCells(map, layer.cells);
    // Only tile layers of finite maps must fill their whole area, such as 3 x 2 with 6 cells.
    // Widening before the multiplication keeps large sizes from overflowing int.
    Require(layer.kind != tmx::LayerKind::Tile || map.infinite ||
            layer.cells.size() == std::size_t(layer.width) * std::size_t(layer.height));
    for (const tmx::Chunk& chunk : layer.chunks) {
      Require(chunk.cells.size() == std::size_t(chunk.width) * std::size_t(chunk.height));
      CheckCells(map, chunk.cells);
    }
    for (const tmx::Object& object : layer.objects) {
      Require(object.cell.gid == 0 || map.LookupGid(object.cell.gid).has_value());
    }
    // Layers nest, so gids inside inner layers are checked too.
    CheckLayers(map, layer.layers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tmx::LoadOptions options = Options();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tmx::Result<tmx::Map> map = tmx::ParseMap(text, "fuzz.tmx", options);
  if (map) {
    CheckLayers(*map, map->layers);
  } else {
    std::string line = map.Error().ToString();
    Require(line.find('\n') == std::string::npos && line.rfind("tmx: [", 0) == 0);
  }
  return 0;
}
