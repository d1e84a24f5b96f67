#include "engine/Resources.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "tests/support/scratch_files.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An assets folder in a fresh temporary folder, with a file outside it that no name may reach:
//   <tmp>/secret.txt
//   <tmp>/assets/...
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _base = test::MakeScratchFolder("resources_test");
    ASSERT_FALSE(_base.empty());
    Write(_base / "secret.txt", "secret");
    Write(Root() / "Level1.txt", "root Level1.txt");
    Write(Root() / "Maps" / "Level1.tmx", "Maps/Level1.tmx");
    Write(Root() / "Maps" / "Level2.tmx", "Maps/Level2.tmx");
  }
  void TearDown() override { fs::remove_all(_base); }

  fs::path Root() const { return _base / "assets"; }
  // Creates the parent folders first, since ofstream does not. The temporary stream is closed at
  // the end of the statement, so the file is complete on return.
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path _base;
};

TEST_F(ResourcesTest, FindsNamesInRootThenSubfoldersInOrder) {
  Write(Root() / "A", "A");
  Write(Root() / "A.txt", "A.txt");
  Write(Root() / "A.tmx", "A.tmx");
  Write(Root() / "B.txt", "B.txt");
  Write(Root() / "B.tmx", "B.tmx");
  Write(Root() / "C.tmx", "C.tmx");
  Write(Root() / "Aa" / "D.tmx", "Aa/D.tmx");
  Write(Root() / "Zz" / "D.txt", "Zz/D.txt");
  Write(Root() / "E.tmx", "E.tmx");
  Write(Root() / "Maps" / "E", "Maps/E");
  fs::create_directories(Root() / "F");
  Write(Root() / "F.txt", "F.txt");
  Write(Root() / "Deep" / "Inner" / "G.txt", "Deep/Inner/G.txt");
  fs::create_symlink(Root() / "Maps" / "Level2.tmx", Root() / "Alias.tmx");

  struct Case {
    const char* name;
    std::optional<std::string> expected;
  };
  // A bare name is tried as it stands, then with .txt, then with .tmx, which A, B and C pin down
  // one step at a time. D shows that folder order goes before extension order: Aa/D.tmx wins over
  // Zz/D.txt.
  const Case cases[] = {
      {"Level1", "root Level1.txt"},
      {"Level2", "Maps/Level2.tmx"},
      {"Maps/Level1", "Maps/Level1.tmx"},
      {"Maps/Level1.tmx", "Maps/Level1.tmx"},
      {"Maps/./Level2", "Maps/Level2.tmx"},
      {"A", "A"},
      {"B", "B.txt"},
      {"C", "C.tmx"},
      {"D", "Aa/D.tmx"},    // folders in sorted order, each tried with every extension
      {"E", "E.tmx"},       // root beats a subfolder whatever the extension
      {"F", "F.txt"},       // a folder is not a resource
      {"G", std::nullopt},  // only immediate subfolders are searched
      {"Deep/Inner/G", "Deep/Inner/G.txt"},
      {"Alias", "Maps/Level2.tmx"},  // a link that stays inside is fine
      {"Level9", std::nullopt},
  };
  Resources resources(Root());
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resources.LoadText(c.name), c.expected);
    EXPECT_EQ(resources.Has(c.name), c.expected.has_value());
  }
  // The text after << is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(ResourcesTest, InMemoryTextsWinOverFilesAndCanBeReplaced) {
  Resources resources(Root());
  resources.AddText("Level1", "first");
  resources.AddText("Level1", "memory");
  resources.AddText("Maps/Level2", "memory map");
  EXPECT_EQ(resources.LoadText("Level1"), "memory");
  EXPECT_EQ(resources.LoadText("Maps/Level2"), "memory map");
  EXPECT_EQ(resources.LoadText("Level2"), "Maps/Level2.tmx");  // exact names only

  Resources noFolder(_base / "missing");
  noFolder.AddText("Level3", "no files needed");
  EXPECT_EQ(noFolder.LoadText("Level3"), "no files needed");
  EXPECT_EQ(noFolder.LoadText("Level1"), std::nullopt);
  EXPECT_TRUE(noFolder.Has("Level3"));
  EXPECT_FALSE(noFolder.Has("Level1"));
  EXPECT_EQ(noFolder.Root(), _base / "missing");
}

TEST_F(ResourcesTest, RejectsEveryNameThatCouldLeaveTheFolder) {
  fs::create_symlink(_base, Root() / "up");
  fs::create_symlink(_base / "secret.txt", Root() / "escape.txt");
  const std::string secretPath = (_base / "secret.txt").string();

  struct Case {
    const char* name;
    std::string input;
    const char* warning;
  };
  // The explicit length of 11 keeps the NUL byte and the .txt after it. Built from a plain C
  // string, the input would be Level1, an ordinary valid name.
  const Case cases[] = {
      {"empty", "", "empty name"},
      {"absolute", secretPath, "absolute path"},
      {"parent", "../secret.txt", "'..'"},
      {"parent without extension", "../secret", "'..'"},
      {"parent in the middle", "Maps/../../secret", "'..'"},
      {"parent alone", "..", "'..'"},
      {"trailing parent", "Maps/..", "'..'"},
      {"backslash", "Maps\\Level1", "backslash"},
      {"backslash parent", "..\\secret", "backslash"},
      {"nul byte", std::string("Level1\0.txt", 11), "control byte at offset 6"},
      {"newline", "Level1\n", "control byte at offset 6"},
      {"linked folder", "up/secret", "outside the assets folder"},
      {"linked file", "escape", "outside the assets folder"},
  };
  Resources resources(Root());
  // The name check must come before the lookup of added texts, otherwise the case with this name
  // would return the text. It is added before the captures below, so their line counts cover the
  // load alone.
  resources.AddText("../secret", "not reachable either");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(resources.LoadText(c.input), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "resources: [")) << log.Lines()[0].text;
  }
}

TEST_F(ResourcesTest, ResolveKeepsPathsUnderRoot) {
  fs::create_symlink(_base, Root() / "up");
  Resources resources(Root());
  EXPECT_EQ(resources.Resolve("Maps/tiles.png"), Root() / "Maps" / "tiles.png");  // need not exist
  // Paths compare element by element, so this holds only if the result has lost the dot.
  EXPECT_EQ(resources.Resolve("Maps/./Level1.tmx"), Root() / "Maps" / "Level1.tmx");

  LogCapture log;
  // up/new.txt does not exist, yet it is refused because the link above it leads out of the
  // folder. Each name must log one line, which gives the 6 below.
  for (const char* unsafe : {"", "/etc/passwd", "../secret.txt", "Maps\\x", "up/secret.txt", "up/new.txt"}) {
    SCOPED_TRACE(unsafe);
    EXPECT_EQ(resources.Resolve(unsafe), std::nullopt);
  }
  EXPECT_EQ(log.Lines().size(), 6u);
}

TEST_F(ResourcesTest, MissingIsSilentAndOversizedIsRefused) {
  Resources resources(Root());
  {
    LogCapture log;
    EXPECT_EQ(resources.LoadText("Nothing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Maps/Nothing"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
  }

  // Sparse files: the size is what counts, and the limit itself is still accepted.
  Write(Root() / "AtLimit.txt", "");
  fs::resize_file(Root() / "AtLimit.txt", Resources::kMaxFileBytes);
  Write(Root() / "Huge.txt", "");
  // AtLimit and Huge differ by one byte, so together they fix the exact point where loading is
  // refused.
  fs::resize_file(Root() / "Huge.txt", Resources::kMaxFileBytes + 1);
  LogCapture log;
  const std::optional<std::string> atLimit = resources.LoadText("AtLimit");
  ASSERT_TRUE(atLimit.has_value());
  EXPECT_EQ(atLimit->size(), Resources::kMaxFileBytes);
  EXPECT_EQ(resources.LoadText("Huge"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "over the 16 MiB limit"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A folder mounted over "Maps" (a checkout's maps over a build's copies) wins where it has a file
// and leaves the rest to root's own; a folder mounted under a new name (a map played from
// where it is saved) is reached only by that name; neither lets a link lead outside it.
TEST_F(ResourcesTest, MountedFoldersLieOverTheirNameAndKeepTheirFilesInside) {
  const fs::path checkout = _base / "checkout";
  const fs::path mine = _base / "mine";
  Write(checkout / "Level2.tmx", "checkout Level2");
  Write(checkout / "Tileset.png", "png");
  Write(mine / "Custom.tmx", "mine Custom");
  Write(mine / "notes.txt", "notes");
  fs::create_symlink(_base / "secret.txt", mine / "Leak.tmx");
  Resources resources(Root());
  resources.Mount("Maps", checkout);
  resources.Mount("Mine", mine);

  EXPECT_EQ(resources.LoadText("Level2"), "checkout Level2");
  EXPECT_EQ(resources.LoadText("Maps/Level2"), "checkout Level2");
  EXPECT_EQ(resources.LoadText("Maps/Level1"), "Maps/Level1.tmx");
  EXPECT_EQ(resources.FileOf("Level2"), checkout / "Level2.tmx");
  EXPECT_EQ(resources.LoadText("Mine/Custom"), "mine Custom");
  EXPECT_EQ(resources.LoadText("Custom"), std::nullopt);
  EXPECT_EQ(resources.Resolve("Maps/Tileset.png"), checkout / "Tileset.png");
  EXPECT_EQ(resources.Resolve("Maps/Level1.tmx"), Root() / "Maps" / "Level1.tmx");
  EXPECT_EQ(resources.Resolve("Mine/missing.png"), Root() / "Mine" / "missing.png");  // need not exist
  EXPECT_EQ(resources.Resolve("Maps"), checkout);
  EXPECT_EQ(resources.List("Maps", ".tmx"), (std::vector<std::string>{"Level1", "Level2"}));
  EXPECT_EQ(resources.List("Mine", ".tmx"), (std::vector<std::string>{"Custom", "Leak"}));
  EXPECT_TRUE(resources.List("Nowhere", ".tmx").empty());

  LogCapture log;
  EXPECT_EQ(resources.LoadText("Mine/Leak"), std::nullopt);
  EXPECT_EQ(resources.Resolve("Mine/Leak.tmx"), std::nullopt);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// A mount that falls back on "Maps" (a map played from where it is saved, the player's own
// levels) lends its maps the files they name and it lacks, as the maps folder has them, checkout
// over build; its own copy wins. Only files are lent: no text, no listing, no link out.
TEST_F(ResourcesTest, AMountsFallbackLendsFilesItsFolderLacks) {
  const fs::path checkout = _base / "checkout";
  const fs::path mine = _base / "mine";
  Write(checkout / "Tileset.png", "checkout png");
  Write(Root() / "Maps" / "templates" / "worm.tx", "template");
  Write(mine / "Own.tmx", "mine Own");
  Write(mine / "Mine.png", "mine png");
  Write(mine / "Level1.png", "mine's copy");
  Write(Root() / "Maps" / "Level1.png", "build's copy");
  fs::create_symlink(_base / "secret.txt", checkout / "Leak.png");
  Resources resources(Root());
  resources.Mount("Maps", checkout);
  resources.Mount("Mine", mine, "Maps");

  EXPECT_EQ(resources.Resolve("Mine/Tileset.png"), checkout / "Tileset.png");
  EXPECT_EQ(resources.Resolve("Mine/templates/worm.tx"), Root() / "Maps" / "templates" / "worm.tx");
  EXPECT_EQ(resources.Resolve("Mine/Level1.png"), mine / "Level1.png");
  EXPECT_EQ(resources.Resolve("Mine/Mine.png"), mine / "Mine.png");
  EXPECT_EQ(resources.Resolve("Mine/missing.png"), Root() / "Mine" / "missing.png");  // need not exist
  EXPECT_EQ(resources.Resolve("Mine"), mine);
  EXPECT_EQ(resources.FallbackFolder("Mine"), checkout);
  EXPECT_EQ(resources.FallbackFolder("Maps"), std::nullopt);
  EXPECT_EQ(resources.LoadText("Mine/Level1"), std::nullopt);
  EXPECT_EQ(resources.List("Mine", ".tmx"), (std::vector<std::string>{"Own"}));

  LogCapture log;
  EXPECT_EQ(resources.Resolve("Mine/Leak.png"), std::nullopt);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
