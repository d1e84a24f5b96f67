/*
 * Checks how input state changes within and between frames, and how a text script drives that
 * state. The script tests parse text against an input whose names are already declared, then
 * replay it by calling Apply with rising frame numbers on a world, and read the results back from
 * that world's own input. Edges and the press list last until EndFrame, so where a test calls it
 * decides what the next check sees. The remaining tests cover rejected text, the optional seed and
 * frame time, key and pad bindings, and loading from disk.
 */
#include "engine/Input.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/InputScript.hpp"
#include "engine/World.hpp"

namespace {

// Gives each test a fresh input with one axis and one button. Script parsing depends on these
// declarations too: "0 Jump 2" fails as a button value, while "0 Fly 1" fails as an unknown name.
engine::Input Declared() {
  engine::Input input;
  input.DeclareAxis("Horizontal");
  input.DeclareButton("Jump");
  return input;
}

TEST(Input, EdgesLastOneFrameAndATapWithinAFrameStillCounts) {
  engine::Input input = Declared();
  input.SetButton("Jump", true);
  // Both calls come before EndFrame, so the down and up edges are both kept although the button
  // ends up released.
  input.SetButton("Jump", false);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_FALSE(input.GetButton("Jump"));
  input.EndFrame();
  EXPECT_FALSE(input.GetButtonDown("Jump"));

  input.SetButton("Jump", true);
  // Clears the first press's edge while the button stays held, so a down edge seen below could
  // only come from the repeated SetButton.
  input.EndFrame();
  input.SetButton("Jump", true);  // still held: no new press
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Jump"));
}

TEST(Input, AxesClampAndUndeclaredNamesReadAsNothing) {
  engine::Input input = Declared();
  input.SetAxis("Horizontal", 3.0f);
  // Setting an undeclared name is silently ignored and does not create it, so the reads below give
  // 0 and false.
  input.SetAxis("Sideways", 1.0f);
  input.SetButton("Fly", true);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
  EXPECT_FALSE(input.GetButton("Fly"));
  input.ReleaseAll();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(InputScript, AppliesChangesFrameByFrame) {
  engine::World world;
  engine::Input& input = world.GetInput();
  // Assigns into the world's own input, because Apply is given the world and not an input. The
  // reference stays valid and sees the script's changes.
  input = Declared();
  // The text mixes in a comment line, a blank line, a trailing comment and a carriage return, none
  // of which may disturb the three changes.
  auto parsed = engine::InputScript::Parse("# walk then jump\n0 Horizontal 1\n\n3 Jump 1   # press\r\n4 Jump 0\n",
                                           "walk.txt", input);
  ASSERT_TRUE(parsed.Ok());
  auto& script = *parsed;
  script.Apply(0, world);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(input.GetButton("Jump"));
  script.Apply(3, world);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  // Jumps from frame 3 to 10, so the release written for frame 4 has to be caught up here.
  script.Apply(10, world);  // skipped frames still apply
  EXPECT_FALSE(input.GetButton("Jump"));
}

TEST(InputScript, RejectsBadLinesWithFileAndLineNumber) {
  struct Case {
    const char* text;
    // Only the start of the expected message, so some rows stop before its end.
    const char* error;
  };
  const Case cases[] = {
      {"0 Jump", "in.txt:1: expected 'frame name value', found 2 fields"},
      {"x Jump 1", "in.txt:1: bad frame number 'x'"},
      {"-1 Jump 1", "in.txt:1: bad frame number '-1'"},
      {"0 Jump 1\n\n5 Jump 0\n2 Jump 1", "in.txt:4: frame 2 goes back in time"},
      {"0 Jump 2", "in.txt:1: button Jump takes 0 or 1"},
      {"0 Horizontal -1.5", "in.txt:1: axis Horizontal takes -1..1"},
      {"0 Horizontal nan", "in.txt:1: bad value 'nan'"},
      {"0 Fly 1", "in.txt:1: unknown input name 'Fly'"},
      {"99999999999999999999999 Jump 1", "in.txt:1: bad frame number"},
      {"0 Tap 640", "in.txt:1: expected 'frame Tap x y', found 3 fields"},
      {"0 Tap 640 360 1", "in.txt:1: expected 'frame Tap x y', found 5 fields"},
      {"0 Tap 640 top", "in.txt:1: bad tap point '640 top'"},
      {"0 Tap 1280 360", "in.txt:1: tap at 1280 360 is off the 1280 x 720 canvas"},
      {"0 Tap 10 -1", "in.txt:1: tap at 10 -1 is off the 1280 x 720 canvas"},
      {"5 Jump 1\n4 Tap 10 10", "in.txt:2: frame 4 goes back in time"},
      // A byte-order mark only starts a file.
      {"0 Jump 1\n\xEF\xBB\xBF"
       "5 Jump 0",
       "in.txt:2: bad frame number"},
      {"0 Key SPAC 1", "in.txt:1: unknown key 'SPAC'"},
      {"0 Key SPACE", "in.txt:1: expected 'frame Key NAME 0|1', found 3 fields"},
      {"0 Key SPACE 0.5", "in.txt:1: Key SPACE takes 0 or 1"},
      {"0 Pad Z 1", "in.txt:1: unknown controller button 'Z'"},
      {"0 Jump 1\nSeed 1", "in.txt:2: Seed must come before the first change"},
      {"Seed 1\nSeed 2", "in.txt:2: Seed given twice"},
      {"Seed -1", "in.txt:1: expected 'Seed N', N a whole number"},
      {"Seed", "in.txt:1: expected 'Seed N'"},
      {"FrameTime 0", "in.txt:1: expected 'FrameTime SECONDS', above 0"},
      {"FrameTime 1/60", "in.txt:1: expected 'FrameTime SECONDS'"},
  };
  const engine::Input input = Declared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = engine::InputScript::Parse(c.text, "in.txt", input);
    ASSERT_FALSE(parsed.Ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.Error().ToString().rfind(c.error, 0), 0u) << parsed.Error().ToString();
  }
}

TEST(InputScript, ARecordedScriptSaysItsSeedAndFrameTime) {
  const engine::Input input = Declared();
  auto parsed = engine::InputScript::Parse("# made in a window\nSeed 7\nFrameTime 0.016666666666666666\n0 Jump 1\n",
                                           "in.txt", input);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
  const engine::InputScript& script = parsed.Value();
  EXPECT_EQ(script.Seed(), 7u);
  // Exact equality is intended: the decimal text must parse to the very same double as 1.0 / 60.0.
  EXPECT_EQ(script.FrameTime(), 1.0 / 60.0);
  EXPECT_EQ(script.Changes().size(), 1u);
  auto plain = engine::InputScript::Parse("0 Jump 1\n", "in.txt", input);
  ASSERT_TRUE(plain.Ok());
  // A script without these lines reports no value, which callers can tell apart from a seed of 0.
  EXPECT_EQ(plain.Value().Seed(), std::nullopt);
  EXPECT_EQ(plain.Value().FrameTime(), std::nullopt);
}

// A script's keys and buttons mean what the bindings say, as a player's do, and go down as presses.
TEST(InputScript, KeysAndButtonsFeedWhatTheyAreBoundTo) {
  engine::World world;
  engine::Input& input = world.GetInput();
  input = Declared();
  engine::InputBindings& bindings = input.Bindings();
  bindings.Add("Left", {{"Horizontal", -1.0f}}, 0, {{engine::keys::kLeft, engine::keys::kNone}, engine::kNoPadButton});
  bindings.Add("Jump", {{"Jump", 1.0f}}, 0, {{engine::keys::kSpace, engine::keys::kNone},
                                             static_cast<int>(engine::PadButton::A)});
  // Key names match in either case, as LEFT and left show. J is accepted although nothing is bound
  // to it yet, since bindings are looked up when the script is applied.
  auto parsed = engine::InputScript::Parse("0 Key LEFT 1\n1 Key left 0\n1 Pad A 1\n2 Pad A 0\n2 Key J 1\n",
                                           "keys.txt", input);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
  auto& script = *parsed;
  script.Apply(0, world);
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  ASSERT_EQ(input.Presses().size(), 1u);
  EXPECT_FALSE(input.Presses()[0].button);
  EXPECT_EQ(input.Presses()[0].code, engine::keys::kLeft);
  input.EndFrame();
  EXPECT_TRUE(input.Presses().empty());

  // Frame 1 holds two changes: the left key goes up, returning the axis to 0, and pad button A
  // goes down, pressing Jump.
  script.Apply(1, world);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  input.EndFrame();

  bindings.Bind("Jump", engine::InputBindings::Slot::Key1, *engine::KeyFromName("J"));
  script.Apply(2, world);  // the pad lets go, and J is Jump now
  EXPECT_TRUE(input.GetButton("Jump"));
}

TEST(InputScript, LoadReadsTheWholeFileUpToTheLimit) {
  const engine::Input input = Declared();
  // Named by the process: test runs of two builds on one machine never share a file.
  const std::string prefix = ::testing::TempDir() + "input-" + std::to_string(::getpid());
  struct Case {
    std::string path;
    std::string text;   // written first unless empty
    const char* error;  // "" when it loads
  };
  // A file bigger than one read but within the limit, whose last line comes after many pieces.
  std::string longScript(100000, '#');
  longScript += "\n7 Jump 1\n";
  const Case cases[] = {
      {prefix + "-long.txt", longScript, ""},
      {prefix + "-huge.txt", std::string(engine::InputScript::kMaxBytes + 1, '\n'), "larger than 16 MiB"},
      {"/nonexistent/input.txt", "", "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. Binary mode keeps the byte count exact, which matters for the row
    // one byte over the limit.
    if (!c.text.empty()) std::ofstream(c.path, std::ios::binary) << c.text;
    auto loaded = engine::InputScript::Load(c.path, input);
    if (*c.error == '\0') {
      ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
      const auto& changes = loaded->Changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].frame, 7u);
    } else {
      ASSERT_FALSE(loaded.Ok());
      // Looks for the text anywhere in the message, unlike the prefix test used for parse errors.
      EXPECT_NE(loaded.Error().ToString().find(c.error), std::string::npos) << loaded.Error().ToString();
    }
    if (!c.text.empty()) std::remove(c.path.c_str());
  }
}

}  // namespace
