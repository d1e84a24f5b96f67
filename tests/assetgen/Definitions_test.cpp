/*
 * Feeds short in-memory definition texts to the art, sound and song parsers, then checks either
 * the exact error message or the pixels and samples that result. Art runs through a loop:
 * NextTokens gives a directive, ParseDirective takes it together with the rows or block that
 * follow it, Finish closes the library, and Get builds a picture by name. Sound texts go through
 * SoundBank::Parse and Render, songs through Song::Parse, Seconds and Render. The two error tests
 * share one table layout, and their messages depend on the exact line breaks in the texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/ArtLibrary.hpp"
#include "tools/assetgen/Song.hpp"
#include "tools/assetgen/SoundBank.hpp"

namespace {

using assetgen::DefinitionError;
using assetgen::TextFile;

assetgen::Palette TestPalette() {
  TextFile file("palette.txt", "K #000000 outline\nr #ff0000 red\nw #ffffff white\n");
  return assetgen::Palette::Parse(file);
}

/// Parses every directive of `text` into a library, then builds `build` when given.
void LoadArt(const std::string& text, const std::string& build = "") {
  // An error may surface while parsing, in Finish or in Get, so the calls keep this order and all
  // of them run inside the caller's try block.
  assetgen::ArtLibrary art(TestPalette());
  TextFile file("thing.art", text);
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens())
    if (!art.ParseDirective(file, tokens)) file.Fail("unknown directive '" + tokens[0] + "'");
  art.Finish();
  if (!build.empty()) art.Get(build, {"thing.art", 0});
}

struct ErrorCase {
  const char* name;
  std::string text;
  // In the art cases this is the picture to build after parsing, empty when parsing alone must
  // fail. In the sound cases it is the file extension, which also selects the parser.
  std::string build;
  std::string expected;  // the whole one-line message
};

TEST(ArtDefinitionsTest, BadDefinitionsNameTheFileAndLine) {
  const ErrorCase cases[] = {
      {"unknown palette key", "image a 3 2\nKrK\nKxK\n", "", "thing.art:3: unknown palette key 'x' at column 2"},
      {"ragged row", "# comment\nimage a 3 2\nKrK\nKr\n", "", "thing.art:4: row has 2 pixels, expected 3"},
      {"missing rows", "image a 2 3\nKK\n", "",
       "thing.art:2: the file ends inside a picture: 2 of its rows are missing"},
      {"unknown step", "image a 1 1 spin\nK\n", "", "thing.art:1: unknown step 'spin'"},
      {"bad colour change", "image a 1 1\nK\nderive b a K>q\n", "",
       "thing.art:3: unknown palette key 'q' in colour change 'K>q'"},
      {"unknown source", "derive b nothing flipx\n", "b", "thing.art:1: unknown picture 'nothing'"},
      {"cycle", "derive a b\nderive b a\n", "a", "thing.art:2: picture 'a' is defined in terms of itself"},
      {"twice", "image a 1 1\nK\nimage a 1 1\nr\n", "", "thing.art:3: picture 'a' is already defined at thing.art:1"},
      {"open compose", "compose a 2 2\nput b 0 0\n", "",
       "thing.art:2: the file ends inside 'compose a': 'end' is missing"},
      {"bad number", "image a two 1\nK\n", "", "thing.art:1: 'two' is not a whole number"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadArt(c.text, c.build);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const DefinitionError& e) {
      // The expected side is a std::string, so the text is compared and not a pointer.
      EXPECT_EQ(e.what(), c.expected);
    }
  }
}

// Traced by hand: a is "Kr.", flipx makes it ".rK" and r>w makes it ".wK". Putting b at column 0,
// row 1 of the 3 by 3 canvas leaves row 0 empty and fills row 1 with ".wK". The last directive
// swaps the name prefix "a" for "copy_", and since the name a has nothing after the prefix, the
// copy is called just "copy_".
TEST(ArtDefinitionsTest, DerivedAndComposedPicturesApplyTheirSteps) {
  assetgen::ArtLibrary art(TestPalette());
  TextFile file("thing.art",
                "image a 3 1\nKr.\n"
                "derive b a flipx r>w\n"
                "compose c 3 3\nput b 0 1\nend\n"
                "image dot 1 1 outline K\nr\n"
                "derive-prefix a copy_\n");
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens())
    ASSERT_TRUE(art.ParseDirective(file, tokens));
  art.Finish();
  const auto& c = art.Get("c", {});
  EXPECT_EQ(c.At(0, 0), '.');
  EXPECT_EQ(c.At(0, 1), '.');
  EXPECT_EQ(c.At(1, 1), 'w');
  EXPECT_EQ(c.At(2, 1), 'K');
  EXPECT_TRUE(art.Has("copy_"));
  EXPECT_EQ(art.Get("dot", {}).At(0, 0), 'r');  // a 1x1 canvas has no room for an outline
}

TEST(SoundDefinitionsTest, BadSoundsAndSongsNameTheFileAndLine) {
  const ErrorCase cases[] = {
      {"unknown setting", "sound a\nvoice wave=square speed=3\nend\n", "sfx", "a.sfx:2: unknown sound setting 'speed'"},
      {"bad wave", "sound a\nvoice wave=organ\nend\n", "sfx", "a.sfx:2: unknown wave 'organ'"},
      {"bad note", "sound a\nvoice seq=C5,H5 step=0.1\nend\n", "sfx",
       "a.sfx:2: 'H5' is not a note such as C5, F#4 or Bb3"},
      {"open sound", "sound a\nvoice f=440\n", "sfx", "a.sfx:2: the file ends inside 'sound a': 'end' is missing"},
      {"ragged pattern",
       "song s\nchannel a wave=square\nchannel b wave=triangle\npattern p\na C4 . .\nb C3 .\nend\norder p\n", "mus",
       "a.mus:4: pattern 'p': channel 'b' has 2 steps, others 3"},
      {"unknown channel", "song s\npattern p\nlead C4\nend\n", "mus", "a.mus:3: unknown channel 'lead'"},
      {"bad drum", "song s\nchannel d kit\npattern p\nd k x\nend\norder p\n", "mus",
       "a.mus:4: 'x' is not a drum (k s h o t . -)"},
      {"unknown pattern", "song s\norder intro\n", "mus",
       "a.mus:2: unknown pattern 'intro' (define it before the order)"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      TextFile file(std::string("a.") + c.build, c.text);
      if (c.build == "sfx") {
        assetgen::SoundBank bank;
        bank.Parse(file);
      } else {
        assetgen::Song::Parse(file);
      }
      ADD_FAILURE() << "no error";
    } catch (const DefinitionError& e) {
      EXPECT_EQ(e.what(), c.expected);
    }
  }
}

TEST(SoundDefinitionsTest, ClipsStayBelowFullScaleAndSongsLastTheirSteps) {
  // Both voices ask for a volume of 3 and overlap for the first 0.1 s, so their plain sum would go
  // far past full scale. The lower bound on the peak below catches a render that is silent or
  // turned down too much.
  TextFile sfx("a.sfx", "sound loud\nvoice wave=square len=0.2 f=440 vol=3\nvoice wave=noise len=0.1 vol=3\nend\n");
  assetgen::SoundBank bank;
  bank.Parse(sfx);
  const auto samples = assetgen::SoundBank::Render(bank.Clips().front());
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 0.8901f);
  EXPECT_GT(peak, 0.5f);
  EXPECT_EQ(samples.front(), 0.0f);  // faded in
  EXPECT_EQ(samples.back(), 0.0f);   // and out

  // The order plays the 4-step pattern twice, which gives the 8 steps. A beat at tempo 120 is 0.5
  // s, so a step is 0.125 s.
  TextFile mus("a.mus",
               "song s\ntempo 120\nsteps 4\nchannel a wave=square r=0.5\npattern p\na C4 . . .\nend\norder p p\n");
  const auto song = assetgen::Song::Parse(mus);
  EXPECT_DOUBLE_EQ(song.Seconds(), 1.0);  // 8 steps of a quarter beat at 120 beats per minute
  // One second must give exactly one second's worth of samples: no tail after the last step and no
  // rounding loss.
  EXPECT_EQ(song.Render().size(), static_cast<std::size_t>(assetgen::Song::kSampleRate));
}

}  // namespace

// The slope pieces the autotile makes are drawn along the colliders that mapgen gives them: in
// each column the surface strip starts where a straight line from the surface's height at the
// left edge to the one at the right edge crosses the column's middle, within half a pixel, with
// air above it and ground below.
TEST(ArtDefinitionsTest, SlopePiecesFollowTheirColliderLine) {
  assetgen::ArtLibrary art(TestPalette());
  // Ground is 'r' and the cap is a row of 'w' over a row of 'K', so the letter found at a pixel
  // tells which source it came from.
  std::string fill = "image fill 16 16\n", cap = "image cap 16 2\n";
  for (int y = 0; y < 16; ++y) fill += std::string(16, 'r') + "\n";
  cap += std::string(16, 'w') + "\n" + std::string(16, 'K') + "\n";
  TextFile file("thing.art", fill + cap + "autotile t_ fill fill fill cap K K\n");
  for (auto tokens = file.NextTokens(); !tokens.empty(); tokens = file.NextTokens())
    ASSERT_TRUE(art.ParseDirective(file, tokens));
  art.Finish();
  struct Case {
    const char* role;
    // Heights are measured upwards from the tile's bottom, while picture rows count downwards; the
    // line formula below turns one into the other.
    float left, right;  // the collider's height at the tile's left and right edge, in tiles
  };
  const Case cases[] = {
      {"slope_up", 0.0f, 1.0f},
      {"slope_down", 1.0f, 0.0f},
      {"slope_gentle_up_low", 0.0f, 0.5f},
      {"slope_gentle_up_high", 0.5f, 1.0f},
      {"slope_gentle_down_high", 1.0f, 0.5f},
      {"slope_gentle_down_low", 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    const auto& piece = art.Get(std::string("t_") + c.role, {});
    for (int x = 0; x < 16; ++x) {
      // Counts the air pixels from the top down; 16 means the column holds no ground at all.
      int top = 0;
      while (top < 16 && piece.At(x, top) == '.') ++top;
      // For slope_up, column 0 gives 16 * (1 - 0.5 / 16) = 15.5, so a top of 15 or 16 passes. For
      // slope_gentle_up_low it gives 15.75, so only 16 passes and that column has to be empty.
      const float line = 16.0f * (1.0f - (c.left + (c.right - c.left) * (static_cast<float>(x) + 0.5f) / 16.0f));
      EXPECT_NEAR(static_cast<float>(top), line, 0.5f) << "column " << x;
      // An empty column has no strip, and row 16 would lie outside the picture.
      if (top < 16) {
        EXPECT_EQ(piece.At(x, top), 'w') << "the strip on top, column " << x;
      }
      // The strip is two pixels deep. With top at 14 it fills rows 14 and 15, so the bottom row
      // shows ground only when top is 13 or less.
      if (top + 2 < 16) {
        EXPECT_EQ(piece.At(x, 15), 'r') << "ground below, column " << x;
      }
    }
  }
}
