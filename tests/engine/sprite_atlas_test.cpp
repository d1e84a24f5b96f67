/*
 * Feeds sprite manifest text to SpriteAtlas::Parse and checks the frames and clips it yields by
 * looking them up by name. A table of malformed manifests then pins down the file, line and reason
 * that an error reports. The last test goes through Load instead, which finds the manifest by
 * itself under the folder given to Resources, so it has to write a real one to a scratch folder
 * first.
 */
#include "engine/SpriteAtlas.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.hpp"
#include "tests/support/scratch_files.hpp"

namespace engine {
namespace {

constexpr std::string_view kFile = "Sprites/sprites.txt";

// A parse error is recorded as a non-fatal failure and an empty atlas is returned, so the calling
// test goes on until its own null check on a lookup stops it.
SpriteAtlas ParseOk(std::string_view text) {
  auto parsed = SpriteAtlas::Parse(text, kFile);
  if (!parsed) ADD_FAILURE() << parsed.Error().ToString();
  return parsed ? std::move(parsed).Value() : SpriteAtlas();
}

TEST(SpriteAtlas, ReadsFramesWithTheirPivotAsAFractionYUpAndSheetsInTheManifestFolder) {
  // One text mixes the layouts the parser must accept: a full-line and a trailing comment, a CRLF
  // ending, a blank line, and a clip that names frames defined after it.
  const SpriteAtlas atlas = ParseOk(
      "# generated\n"
      "anim walk 12 1 walk_0 walk_1   # frames may come later\n"
      "frame walk_0 player.png 0 0 32 64 16 64 32\r\n"
      "frame walk_1 player.png 34 0 32 64 8 16 32\n"
      "\n"
      "anim die 6.5 0 walk_1\n");
  const Sprite* frame = atlas.FindFrame("walk_1");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->sheet, "Sprites/player.png");
  EXPECT_EQ(frame->x, 34);
  EXPECT_EQ(frame->width, 32);
  EXPECT_EQ(frame->height, 64);
  // The manifest gives the pivot in pixels from the top left. For walk_1 that is 8 of 32 across,
  // 0.25, and 16 of 64 down, which counted from the bottom is 1 - 16/64 = 0.75.
  EXPECT_FLOAT_EQ(frame->pivot.x, 0.25f);
  EXPECT_FLOAT_EQ(frame->pivot.y, 0.75f);
  EXPECT_FLOAT_EQ(atlas.FindFrame("walk_0")->pivot.y, 0.0f);  // feet at the bottom edge
  // At 32 pixels per unit, 32 by 64 pixels make 1 by 2 units.
  EXPECT_EQ(frame->WorldSize(), Vec2(1.0f, 2.0f));

  const AnimationClip* walk = atlas.FindClip("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_TRUE(walk->loop);
  EXPECT_FLOAT_EQ(walk->framesPerSecond, 12.0f);
  ASSERT_EQ(walk->frames.size(), 2u);
  EXPECT_EQ(walk->frames[1], *frame);
  const AnimationClip* die = atlas.FindClip("die");
  ASSERT_NE(die, nullptr);
  EXPECT_FALSE(die->loop);
  EXPECT_FLOAT_EQ(die->framesPerSecond, 6.5f);
  // Frames and clips have separate names: neither lookup finds an entry of the other kind.
  EXPECT_EQ(atlas.FindFrame("walk"), nullptr);
  EXPECT_EQ(atlas.FindClip("walk_0"), nullptr);
}

TEST(SpriteAtlas, RejectsBadLinesWithFileLineAndReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"unknown entry", "frame a s.png 0 0 1 1 0 0 32\nsprite b\n", "Sprites/sprites.txt:2: unknown entry 'sprite'"},
      {"frame fields", "frame a s.png 0 0 1 1 0 0\n", ":1: expected 'frame name sheet x y w h"},
      {"duplicate frame", "frame a s.png 0 0 1 1 0 0 32\nframe a s.png 0 0 1 1 0 0 32\n",
       ":2: frame 'a' is listed twice"},
      {"sheet climbs out", "frame a ../x.png 0 0 1 1 0 0 32\n", "sheet '../x.png' is not a plain file name"},
      {"sheet in a subfolder", "frame a sub/x.png 0 0 1 1 0 0 32\n", "not a plain file name"},
      {"sheet is ..", "frame a .. 0 0 1 1 0 0 32\n", "not a plain file name"},
      {"x not a number", "frame a s.png 1x 0 1 1 0 0 32\n", "frame 'a': bad x '1x'"},
      {"fractional height", "frame a s.png 0 0 1 1.5 0 0 32\n", "bad height '1.5'"},
      {"negative y", "frame a s.png 0 -1 1 1 0 0 32\n", "starts outside its sheet"},
      {"zero width", "frame a s.png 0 0 0 1 0 0 32\n", "has no area"},
      {"bad pivot", "frame a s.png 0 0 1 1 nan 0 32\n", "frame 'a': bad pivot"},
      {"zero ppu", "frame a s.png 0 0 1 1 0 0 0\n", "pixelsPerUnit must be a positive number"},
      {"infinite ppu", "frame a s.png 0 0 1 1 0 0 inf\n", "pixelsPerUnit must be a positive number"},
      {"anim fields", "anim a 10 1\n", ":1: expected 'anim name fps loop frame...'"},
      {"anim fps", "anim a -3 1 x\n", "animation 'a': fps must be a positive number"},
      {"anim loop", "anim a 10 yes x\n", "animation 'a': loop must be 0 or 1"},
      {"duplicate anim", "frame x s.png 0 0 1 1 0 0 32\nanim a 1 1 x\nanim a 1 1 x\n",
       ":3: animation 'a' is listed twice"},
      {"unknown frame", "frame x s.png 0 0 1 1 0 0 32\n\nanim a 10 1 x y\n",
       "Sprites/sprites.txt:3: animation 'a' uses the unknown frame 'y'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = SpriteAtlas::Parse(c.text, kFile);
    ASSERT_FALSE(parsed);
    const std::string error = parsed.Error().ToString();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(SpriteAtlas, LoadsTheManifestOfAnAssetsFolderAndNamesAMissingOne) {
  namespace fs = std::filesystem;
  const fs::path root = test::MakeScratchFolder("sprite_atlas_test");
  // With an empty root, the paths below would be relative to the working directory.
  ASSERT_FALSE(root.empty());
  const Resources resources(root);

  auto missing = SpriteAtlas::Load(resources);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().ToString(), "Sprites/sprites.txt: cannot read the sprite manifest");

  fs::create_directories(root / "Sprites");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load reads it.
  std::ofstream(root / "Sprites" / "sprites.txt") << "frame coin items.png 0 0 16 16 8 8 16\nanim spin 8 1 coin coin\n";
  auto loaded = SpriteAtlas::Load(resources);
  // Cleaning up before the assertion removes the folder even when loading failed; the lookups
  // below need only the loaded atlas.
  fs::remove_all(root);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
  const SpriteAtlas& atlas = *loaded;
  ASSERT_NE(atlas.FindClip("spin"), nullptr);
  EXPECT_EQ(atlas.FindClip("spin")->frames.size(), 2u);
  EXPECT_EQ(atlas.FindFrame("coin")->sheet, "Sprites/items.png");
}

}  // namespace
}  // namespace engine
