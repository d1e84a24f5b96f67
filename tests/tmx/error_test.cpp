/*
 * Checks that the map reader turns broken input into one exact error line naming the file and,
 * where known, the line. Small helpers build map text, and a table pairs each malformed map with
 * its expected message; those maps are parsed against files held in memory. Two tests then feed it
 * very deep and very repetitive unknown elements, which must load with few warnings. The
 * DiskErrors tests write real folders and links to check how paths resolve, that they stay inside
 * the root or the fallback root, and what is reported when files are missing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tests/tmx/TestSupport.hpp"
#include "tmx/detail/TileData.hpp"

namespace tmx {
namespace {

std::string Layer(std::string_view data, std::string_view size = R"(width="2" height="2")") {
  return "<layer name=\"ground\" " + std::string(size) + ">\n" + std::string(data) + "\n</layer>";
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters, with '=' filling up a
// short last group. The single byte 1 gives v = 65536: v >> 18 is 0, 'A', and (v >> 12) & 63 is
// 16, 'Q', so the result is "AQ==". Empty input gives an empty string.
std::string Base64(std::string_view bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size, since size() - 2 would wrap round to a huge number for inputs shorter
  // than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The cast to unsigned char comes first because plain char may be signed: a byte of 0x80 or
    // more would extend its sign over the upper bits of v.
    unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                 unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 | static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
    out += std::string{kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    unsigned v =
        unsigned(static_cast<unsigned char>(bytes[i])) << 16 | unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += std::string{kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

/// 100 MiB of zeros, zlib-compressed: a bomb for a 10 x 10 layer.
std::string ZlibBomb() {
  // One MiB is fed to the compressor 100 times, so the full 100 MiB never sits in memory.
  const std::string zeros(1 << 20, '\0');
  // Zeroed fields make zlib use its own default allocators; deflateInit reads them, so they must
  // be set before it.
  z_stream zs{};
  deflateInit(&zs, 9);
  std::string out;
  std::vector<unsigned char> buffer(1 << 16);
  for (int i = 0; i < 100; ++i) {
    // zlib declares next_in as non-const, though deflate only reads from it, which is why the
    // const_cast does not alter zeros.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(zeros.size());
    // Z_FINISH belongs to the last block alone: it closes the stream and writes the checksum,
    // after which no more input can follow.
    int flush = i == 99 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled buffer means deflate may hold more output, so it is called again until
    // some room is left over. Without the loop that output would be missing or the stream would
    // lack its end.
    do {
      zs.next_out = buffer.data();
      zs.avail_out = static_cast<uInt>(buffer.size());
      deflate(&zs, flush);
      // Appends just the part of the buffer that was written in this round.
      out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - zs.avail_out);
    } while (zs.avail_out == 0);
  }
  deflateEnd(&zs);
  return out;
}

// Repeats open and close depth times around inside: depth 2 with "<g>" and "</g>" gives "<g><g>",
// the inside, then "</g></g>". It loops instead of recursing, so a depth of 200000 does not strain
// the test's own stack.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inside) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inside;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// One row of the table: a label for the failure trace, the map text to parse, and the error text
// expected.
struct Case {
  std::string name;
  std::string text;
  // The entire message, compared for equality, so a change in wording, file name or line number in
  // the reader has to be made here too.
  std::string error;
};

std::vector<Case> MalformedMaps() {
  // Good data for a 2 x 2 layer, used in rows where the layer's attributes are at fault, so that
  // the data adds no second error.
  const std::string csv4 = R"(<data encoding="csv">1,2,3,4</data>)";
  // Some numbers sit just past a limit. 4294967296 is 2^32, one more than a 32-bit gid can hold.
  // 2147483657 is 2^31 + 9: the top bit is a flip flag, so the message speaks of gid 9. A 10 x 10
  // layer needs 100 x 4 = 400 bytes, which the 100 MiB stream overruns. A layer of 100000 x 100000
  // has both sides in range, yet its product exceeds 16777216. The nested rows go 40 deep where 32
  // is the limit.
  return {
      {"not xml", "hello", "tmx: [bad.tmx] line 1: XML error: No document element found"},
      {"truncated xml", "<map orientation=\"orthogonal\">\n<layer>",
       "tmx: [bad.tmx] line 2: XML error: Start-end tags mismatch"},
      {"wrong root", "<tileset/>", "tmx: [bad.tmx] line 1: expected <map>, found <tileset>"},
      {"map missing width", test::MapText("", R"(orientation="orthogonal" height="2" tilewidth="16" tileheight="16")"),
       "tmx: [bad.tmx] line 2: <map> missing 'width'"},
      {"map bad number",
       test::MapText("", R"(orientation="orthogonal" width="2x" height="2" tilewidth="16" tileheight="16")"),
       "tmx: [bad.tmx] line 2: <map> 'width' must be an integer, not '2x'"},
      {"map too wide",
       test::MapText("", R"(orientation="orthogonal" width="100001" height="2" tilewidth="16" tileheight="16")"),
       "tmx: [bad.tmx] line 2: <map> 'width' must be 1..100000, not 100001"},
      {"unknown orientation",
       test::MapText("", R"(orientation="round" width="2" height="2" tilewidth="16" tileheight="16")"),
       "tmx: [bad.tmx] line 2: <map> unknown orientation 'round'"},
      {"layer missing width", test::MapText(Layer(csv4, R"(height="2")")),
       "tmx: [bad.tmx] line 4: <layer> missing 'width'"},
      {"layer bad height", test::MapText(Layer(csv4, R"(width="2" height="-2")")),
       "tmx: [bad.tmx] line 4: <layer> 'height' must be 1..100000, not -2"},
      {"layer too many tiles", test::MapText(Layer(csv4, R"(width="100000" height="100000")")),
       "tmx: [bad.tmx] line 5: <data> has 100000x100000 tiles, more than 16777216"},
      {"layer without data", test::MapText(Layer("")), "tmx: [bad.tmx] line 4: <layer> 'ground' has no <data>"},
      {"csv too few", test::MapText(Layer(R"(<data encoding="csv">1,2,3</data>)")),
       "tmx: [bad.tmx] line 5: <data> CSV data has 3 tiles, the layer needs 4"},
      {"csv too many", test::MapText(Layer(R"(<data encoding="csv">1,2,3,4,1</data>)")),
       "tmx: [bad.tmx] line 5: <data> CSV data has more than the layer's 4 tiles"},
      {"csv bad value", test::MapText(Layer(R"(<data encoding="csv">1,2,x3,4</data>)")),
       "tmx: [bad.tmx] line 5: <data> bad CSV value 'x3'"},
      {"csv gid overflow", test::MapText(Layer(R"(<data encoding="csv">1,2,4294967296,4</data>)")),
       "tmx: [bad.tmx] line 5: <data> bad CSV value '4294967296'"},
      {"xml tiles too many", test::MapText(Layer(R"(<data><tile/><tile/><tile/><tile/><tile gid="1"/></data>)")),
       "tmx: [bad.tmx] line 5: <data> has more than the layer's 4 tiles"},
      {"xml tile bad gid", test::MapText(Layer(R"(<data><tile gid="one"/></data>)")),
       "tmx: [bad.tmx] line 5: <tile> 'gid' must be a non-negative integer, not 'one'"},
      {"truncated base64", test::MapText(Layer(R"(<data encoding="base64">AQAAAAIAAAADAAAABAAAA</data>)")),
       "tmx: [bad.tmx] line 5: <data> truncated base64 data (21 characters)"},
      {"base64 wrong size",
       test::MapText(Layer("<data encoding=\"base64\">" + Base64(std::string(12, '\1')) + "</data>")),
       "tmx: [bad.tmx] line 5: <data> base64 data is 12 bytes, the layer needs 16 bytes (4 tiles)"},
      {"corrupt zlib", test::MapText(Layer(R"(<data encoding="base64" compression="zlib">AAAAAAAA</data>)")),
       "tmx: [bad.tmx] line 5: <data> corrupt zlib data: unknown compression method"},
      {"zlib bomb",
       test::MapText(Layer("<data encoding=\"base64\" compression=\"zlib\">" + Base64(ZlibBomb()) + "</data>",
                           R"(width="10" height="10")"),
                     R"(orientation="orthogonal" width="10" height="10" tilewidth="16" tileheight="16")"),
       "tmx: [bad.tmx] line 5: <data> zlib data inflates to more than the layer's 400 bytes (100 tiles)"},
      {"unknown encoding", test::MapText(Layer(R"(<data encoding="base32">AAAA</data>)")),
       "tmx: [bad.tmx] line 5: <data> unknown encoding 'base32'"},
      {"unknown compression", test::MapText(Layer(R"(<data encoding="base64" compression="lzma">AAAA</data>)")),
       "tmx: [bad.tmx] line 5: <data> unknown compression 'lzma'"},
      {"compressed csv", test::MapText(Layer(R"(<data encoding="csv" compression="zlib">1,2,3,4</data>)")),
       "tmx: [bad.tmx] line 5: <data> compression needs base64 encoding"},
      {"gid without tileset", test::MapText(Layer(R"(<data encoding="csv">1,2,3,5</data>)")),
       "tmx: [bad.tmx] line 4: tile layer 'ground': gid 5 has no tileset"},
      {"gid between tilesets",
       test::MapText(R"(<tileset firstgid="10" name="u" tilewidth="16" tileheight="16" tilecount="2" columns="2"/>)"
                     "\n" +
                     Layer(R"(<data encoding="csv">1,7,10,11</data>)")),
       "tmx: [bad.tmx] line 5: tile layer 'ground': gid 7 has no tileset"},
      {"tile object gid without tileset",
       test::MapText("<objectgroup name=\"things\">\n<object gid=\"2147483657\" x=\"0\" y=\"0\"/></objectgroup>"),
       "tmx: [bad.tmx] line 5: object layer 'things': gid 9 has no tileset"},
      {"tilesets out of order",
       test::MapText(R"(<tileset firstgid="1" name="u" tilewidth="16" tileheight="16" tilecount="1" columns="1"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> firstgid 1 is not above the previous 1"},
      {"tileset missing tilewidth", test::MapText(R"(<tileset firstgid="9" name="u" tileheight="16"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> missing 'tilewidth'"},
      {"firstgid zero", test::MapText(R"(<tileset firstgid="0" source="a.tsx"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> 'firstgid' must be 1..268435455, not 0"},
      {"bad opacity", test::MapText(R"(<objectgroup name="o" opacity="half"/>)"),
       "tmx: [bad.tmx] line 4: <objectgroup> 'opacity' must be a number, not 'half'"},
      {"bad visible", test::MapText(R"(<objectgroup name="o" visible="yes"/>)"),
       "tmx: [bad.tmx] line 4: <objectgroup> 'visible' must be 0 or 1, not 'yes'"},
      {"bad colour", test::MapText(R"(<objectgroup name="o" color="#12345"/>)"),
       "tmx: [bad.tmx] line 4: <objectgroup> 'color' must be a colour like #RRGGBB or #AARRGGBB, not '#12345'"},
      {"object nan", test::MapText(R"(<objectgroup name="o"><object x="nan" y="0"/></objectgroup>)"),
       "tmx: [bad.tmx] line 4: <object> 'x' must be a number, not 'nan'"},
      {"bad polygon point",
       test::MapText(R"(<objectgroup name="o"><object x="0" y="0"><polygon points="0,0 1;2"/></object></objectgroup>)"),
       "tmx: [bad.tmx] line 4: <polygon> bad point '1;2'"},
      {"empty polyline",
       test::MapText(R"(<objectgroup name="o"><object x="0" y="0"><polyline points=" "/></object></objectgroup>)"),
       "tmx: [bad.tmx] line 4: <polyline> has no points"},
      {"property without name", test::MapText(R"(<properties><property value="1"/></properties>)"),
       "tmx: [bad.tmx] line 4: <property> missing 'name'"},
      {"bad int property", test::MapText(R"(<properties><property name="lives" type="int" value="3.5"/></properties>)"),
       "tmx: [bad.tmx] line 4: property 'lives' of type int has bad value '3.5'"},
      {"bad bool property", test::MapText(R"(<properties><property name="on" type="bool" value="yes"/></properties>)"),
       "tmx: [bad.tmx] line 4: property 'on' of type bool has bad value 'yes'"},
      {"deep groups", test::MapText(Nested("<group>", "</group>", 40, "")),
       "tmx: [bad.tmx] line 4: groups nest deeper than 32"},
      {"deep classes",
       test::MapText("<properties>" +
                     Nested("<property name=\"c\" type=\"class\"><properties>", "</properties></property>", 40, "") +
                     "</properties>"),
       "tmx: [bad.tmx] line 4: class properties nest deeper than 32"},
      {"tileset escapes the root", test::MapText(R"(<tileset firstgid="9" source="../../secret.tsx"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> path '../../secret.tsx' leads outside the root folder"},
      {"absolute tileset", test::MapText(R"(<tileset firstgid="9" source="/etc/passwd"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> absolute path '/etc/passwd' is not allowed"},
      {"drive letter tileset", test::MapText(R"(<tileset firstgid="9" source="C:\maps\a.tsx"/>)"),
       "tmx: [bad.tmx] line 4: <tileset> absolute path 'C:\\maps\\a.tsx' is not allowed"},
      {"template escapes the root",
       test::MapText(R"(<objectgroup name="o"><object template="tpl/../../x.tx" x="0" y="0"/></objectgroup>)"),
       "tmx: [bad.tmx] line 4: <object> path 'tpl/../../x.tx' leads outside the root folder"},
      {"image escapes the root", test::MapText(R"(<imagelayer name="i"><image source="../sky.png"/></imagelayer>)"),
       "tmx: [bad.tmx] line 4: <image> path '../sky.png' leads outside the root folder"},
      {"missing tileset file", test::MapText(R"(<tileset firstgid="9" source="gone.tsx"/>)"),
       "tmx: [bad.tmx] line 4: cannot read tileset 'gone.tsx' (gone.tsx): no such file"},
      {"tileset file is a map", test::MapText(R"(<tileset firstgid="9" source="map.tsx"/>)"),
       "tmx: [map.tsx] line 2: expected <tileset>, found <map>"},
      {"broken tileset file", test::MapText(R"(<tileset firstgid="9" source="broken.tsx"/>)"),
       "tmx: [broken.tsx] line 1: <tileset> 'tilecount' must be a non-negative integer, not '-1'"},
      {"template without object", test::MapText(R"(<objectgroup name="o"><object template="empty.tx"/></objectgroup>)"),
       "tmx: [empty.tx] line 1: <template> has no <object>"},
      {"template of a template", test::MapText(R"(<objectgroup name="o"><object template="chain.tx"/></objectgroup>)"),
       "tmx: [chain.tx] line 1: a template's object cannot itself use a template"},
      {"tileset that names itself", test::MapText(R"(<tileset firstgid="9" source="loop.tsx"/>)"),
       "tmx: [loop.tx] line 1: 'loop.tsx' refers back to itself"},
  };
}

TEST(Errors, MalformedMapsGiveOneClearLine) {
  LoadOptions options = test::InMemory({
      {"map.tsx", test::MapText("")},
      {"broken.tsx", "<tileset name=\"b\" tilewidth=\"8\" tileheight=\"8\"\n tilecount=\"-1\"/>"},
      {"empty.tx", "<template/>"},
      {"chain.tx", R"(<template><object template="empty.tx"/></template>)"},
      {"loop.tsx", R"(<tileset name="l" tilewidth="8" tileheight="8"><tile id="0"><objectgroup>
                      <object template="loop.tx"/></objectgroup></tile></tileset>)"},
      {"loop.tx", R"(<template><tileset firstgid="1" source="loop.tsx"/><object gid="1"/></template>)"},
  });
  for (const Case& c : MalformedMaps()) {
    SCOPED_TRACE(c.name);
    Result<Map> map = ParseMap(c.text, "bad.tmx", options);
    // An ASSERT leaves the whole test, so a row that loads by mistake also stops the rows after
    // it; a wrong message below lets them run on.
    ASSERT_FALSE(map.Ok());
    EXPECT_EQ(map.Error().ToString(), c.error);
    // Holds the one-line rule on its own, even if an expected text in the table is edited to span
    // two lines.
    EXPECT_EQ(map.Error().ToString().find('\n'), std::string::npos);
  }
}

TEST(Errors, DeepXmlNestingIsNoProblem) {
  // Unknown elements, unlike groups and class properties, have no depth limit that turns them into
  // an error. At this depth a reader using one stack frame per level would be likely to run out of
  // stack.
  std::string deep = Nested("<junk>", "</junk>", 200000, "");
  Result<Map> map = ParseMap(test::MapText(deep), "deep.tmx");
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  // The outermost <junk> is warned about once; the 199999 elements inside it add nothing.
  EXPECT_EQ(map->warnings.size(), 1u);
}

TEST(Errors, WarningsAreCapped) {
  std::string junk;
  for (int i = 0; i < 1000; ++i) junk += "<junk/>";
  Result<Map> map = ParseMap(test::MapText(junk), "junk.tmx");
  ASSERT_TRUE(map.Ok());
  // 200 warnings are kept and one closing line counts the rest: 1000 - 200 = 800, hence 201
  // entries.
  ASSERT_EQ(map->warnings.size(), 201u);
  EXPECT_EQ(map->warnings.back(), "tmx: [junk.tmx] 800 more warnings");
}

class DiskErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate folders.
    _base = std::filesystem::temp_directory_path() / ("tmx_errors_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left behind, which would
    // otherwise mix with this test's files.
    std::filesystem::remove_all(_base);
    std::filesystem::create_directories(_base / "root" / "maps");
    // A valid tileset, so that when a test fails to load it the cause is where it lies and not
    // what it contains.
    Write("secret.tsx", R"(<tileset name="s" tilewidth="8" tileheight="8" tilecount="1" columns="1"/>)");
    Write("root/ok.tsx", R"(<tileset name="s" tilewidth="8" tileheight="8" tilecount="1" columns="1"/>)");
  }
  // Runs after a failed ASSERT as well. remove_all deletes a symlink itself and does not follow it
  // to its target.
  void TearDown() override { std::filesystem::remove_all(_base); }
  // The path is relative to _base and its folder must already exist, because ofstream creates none
  // and fails silently here. The temporary stream closes at the end of the statement, so the text
  // is on disk before a loader reads it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(_base / path) << text; }
  std::filesystem::path _base;
};

TEST_F(DiskErrors, SymlinksCannotLeaveTheRoot) {
  // The link's own path, maps/link.tsx, looks harmless; following it is what shows that it ends
  // outside the root.
  std::filesystem::create_symlink(_base / "secret.tsx", _base / "root" / "maps" / "link.tsx");
  Write("root/maps/a.tmx", test::MapText(R"(<tileset firstgid="9" source="link.tsx"/>)"));
  // In these braces the first value is the root, the second turns on the check that images exist,
  // and the last is the fallback root.
  Result<Map> map = LoadMapFile(_base / "root" / "maps" / "a.tmx", LoadOptions{_base / "root", false, {}, {}, {}});
  ASSERT_FALSE(map.Ok());
  EXPECT_EQ(map.Error().ToString(),
            "tmx: [maps/a.tmx] line 4: cannot read tileset 'link.tsx' (maps/link.tsx): a symlink leads outside the "
            "root folder");
}

TEST_F(DiskErrors, FilesResolveRelativeToTheirFolderInsideTheRoot) {
  Write("root/maps/a.tmx", test::MapText(R"(<tileset firstgid="9" source="../ok.tsx"/>)"));
  Result<Map> inRoot = LoadMapFile(_base / "root" / "maps" / "a.tmx", LoadOptions{_base / "root", false, {}, {}, {}});
  ASSERT_TRUE(inRoot.Ok()) << inRoot.Error().ToString();
  EXPECT_EQ(inRoot->path, "maps/a.tmx");
  // Index 1, because MapText has already put its own tileset at index 0. The path is given
  // relative to the root, with "maps/.." resolved away.
  EXPECT_EQ(inRoot->tilesets[1].path, "ok.tsx");
  // With the default root (the map's own folder) the same reference leaves the root.
  Result<Map> ownFolder = LoadMapFile(_base / "root" / "maps" / "a.tmx");
  ASSERT_FALSE(ownFolder.Ok());
  EXPECT_EQ(ownFolder.Error().ToString(),
            "tmx: [a.tmx] line 4: <tileset> path '../ok.tsx' leads outside the root folder");
}

TEST_F(DiskErrors, MissingFilesAndImages) {
  // A map that cannot be opened has no line to name, and the message shows the path as it was
  // passed in.
  Result<Map> none = LoadMapFile(_base / "root" / "none.tmx");
  ASSERT_FALSE(none.Ok());
  EXPECT_EQ(none.Error().ToString(),
            "tmx: [" + (_base / "root" / "none.tmx").generic_string() + "] cannot read map: No such file or directory");
  Write("root/maps/b.tmx", test::MapText(R"(<imagelayer name="sky"><image source="sky.png"/></imagelayer>)"));
  // sky.png is never written: by default a missing image does not stop the load, and with the
  // second option set to true, below, the same map fails.
  EXPECT_TRUE(LoadMapFile(_base / "root" / "maps" / "b.tmx").Ok());
  Result<Map> checked = LoadMapFile(_base / "root" / "maps" / "b.tmx", LoadOptions{{}, true, {}, {}, {}});
  ASSERT_FALSE(checked.Ok());
  EXPECT_EQ(checked.Error().ToString(), "tmx: [b.tmx] line 4: image 'sky.png' not found (sky.png)");
  // The file exists and is not even a map, yet the complaint is about its place, so the place is
  // checked before the contents.
  Result<Map> outside = LoadMapFile(_base / "secret.tsx", LoadOptions{_base / "root", false, {}, {}, {}});
  ASSERT_FALSE(outside.Ok());
  EXPECT_NE(outside.Error().message.find("map lies outside the root folder"), std::string::npos);
}

// A folder of shared files (templates and tilesets every map may use) lends a map what its root
// lacks, under the same path; what the root has wins, and a link cannot lead out of either.
TEST_F(DiskErrors, AFileTheRootLacksComesFromTheFallbackRootAndStaysInsideIt) {
  namespace fs = std::filesystem;
  fs::create_directories(_base / "kit" / "templates");
  fs::create_directories(_base / "kit" / "pics");
  fs::create_directories(_base / "mine");
  // "../props.tsx" is taken from the template's own folder, so it means props.tsx at the top of
  // the kit.
  Write("kit/templates/crate.tx", R"(<template><tileset firstgid="1" source="../props.tsx"/>
    <object type="Crate" gid="1" width="16" height="16"><properties><property name="hits" value="2"/></properties>
    </object></template>)");
  Write("kit/props.tsx", R"(<tileset name="kit props" tilewidth="16" tileheight="16" tilecount="1" columns="1">
    <image source="pics/props.png" width="16" height="16"/></tileset>)");
  // Three bytes that are no real image: the check asks whether the file exists and does not decode
  // it.
  Write("kit/pics/props.png", "png");
  // Both folders hold a ground.tsx, told apart by name, so the name that gets loaded shows which
  // folder won.
  Write("kit/ground.tsx", R"(<tileset name="kit ground" tilewidth="16" tileheight="16" tilecount="1" columns="1"/>)");
  Write("mine/ground.tsx", R"(<tileset name="my ground" tilewidth="16" tileheight="16" tilecount="1" columns="1"/>)");
  Write("mine/a.tmx", test::MapText(R"(<tileset firstgid="9" source="ground.tsx"/>
    <objectgroup name="o"><object id="1" template="templates/crate.tx" x="16" y="16"/></objectgroup>)"));
  // The root is left empty, which makes it the map's own folder, mine; kit is the fallback, and
  // images are checked.
  LoadOptions options{{}, true, {}, {}, _base / "kit"};

  Result<Map> map = LoadMapFile(_base / "mine" / "a.tmx", options);
  ASSERT_TRUE(map.Ok()) << map.Error().ToString();
  EXPECT_EQ(map->tilesets[1].name, "my ground");
  ASSERT_EQ(map->layers[0].objects.size(), 1u);
  const Object& crate = map->layers[0].objects[0];
  // The path reads as if the file lay in the root; the kit folder does not appear in it.
  EXPECT_EQ(crate.templatePath, "templates/crate.tx");
  EXPECT_EQ(crate.type, "Crate");
  ASSERT_EQ(crate.properties.size(), 1u);
  EXPECT_EQ(crate.properties[0].value, "2");
  ASSERT_EQ(map->tilesets.size(), 3u);  // the template's tileset joins the map's
  EXPECT_EQ(map->tilesets[2].image.path, "pics/props.png");

  const std::string kit = (_base / "kit").generic_string();
  const std::pair<const char*, std::string> broken[] = {
      // Missing in both: both named.
      {"pics/props.png", "tmx: [props.tsx] line 2: image 'pics/props.png' not found (pics/props.png)"},
      {"templates/crate.tx",
       "tmx: [a.tmx] line 5: cannot read template 'templates/crate.tx' (templates/crate.tx): "
       "No such file or directory, here or in " +
           kit},
  };
  for (const auto& [file, error] : broken) {
    SCOPED_TRACE(file);
    // Moves one file away for a single load and puts it back before the checks, since the next row
    // needs the kit complete again.
    fs::rename(_base / "kit" / file, _base / "aside");
    Result<Map> missing = LoadMapFile(_base / "mine" / "a.tmx", options);
    fs::rename(_base / "aside", _base / "kit" / file);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().ToString(), error);
  }
  // A link in the shared folder may not lead out of it.
  fs::remove(_base / "kit" / "props.tsx");
  fs::create_symlink(_base / "secret.tsx", _base / "kit" / "props.tsx");
  Result<Map> leak = LoadMapFile(_base / "mine" / "a.tmx", options);
  ASSERT_FALSE(leak.Ok());
  // The message names the kit, because the link was found there and is held to that folder's
  // bounds, not to the map's root.
  EXPECT_NE(leak.Error().message.find("a symlink leads outside " + kit), std::string::npos) << leak.Error().message;
  // Without the shared folder the map's own folder is all there is.
  Result<Map> alone = LoadMapFile(_base / "mine" / "a.tmx");
  // mine has its own ground.tsx but no templates folder, so without a fallback the template is
  // what cannot be found.
  ASSERT_FALSE(alone.Ok());
  EXPECT_NE(alone.Error().message.find("No such file or directory"), std::string::npos);
}

}  // namespace
}  // namespace tmx
