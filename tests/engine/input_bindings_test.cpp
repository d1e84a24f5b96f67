/*
 * Checks the table that turns held keys and pad buttons into named values, along with the key and
 * button names and the stored form of the player's choices. Actions are added with default
 * bindings and a group number; Bind changes the current binding, Values reads it, and Clashes
 * compares actions inside one group. Save writes what differs from the defaults to a settings
 * store, Load reads it back over the defaults, and ResetAll returns to them.
 */
#include "engine/InputBindings.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/KeyCodes.hpp"
#include "engine/SettingsStore.hpp"

namespace {

using engine::Binding;
using engine::InputBindings;
using Slot = engine::InputBindings::Slot;
namespace keys = engine::keys;
// These are pad buttons. keys::kA is the keyboard letter, a different code in a separate range.
constexpr int kA = static_cast<int>(engine::PadButton::A);
constexpr int kB = static_cast<int>(engine::PadButton::B);

TEST(KeyCodes, NamesRoundTripAndUnknownNamesAreRefused) {
  // The digits run 1 to 9 and then 0, so 30 is "1" and 39 is "0". Codes 100 and 255 have no name
  // of their own and are written as KEY and the number, which still has to read back to the same
  // code.
  const struct {
    int code;
    const char* name;
  } named[] = {{4, "A"},        {29, "Z"},        {30, "1"},       {39, "0"},     {44, "SPACE"},  {58, "F1"},
               {69, "F12"},     {89, "KP1"},      {98, "KP0"},     {80, "LEFT"},  {225, "LSHIFT"}, {228, "RCTRL"},
               {100, "KEY100"}, {255, "KEY255"}};
  for (const auto& k : named) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(engine::KeyName(k.code), k.name);
    EXPECT_EQ(engine::KeyFromName(k.name), k.code);
  }
  EXPECT_EQ(engine::KeyFromName("lshift"), keys::kLeftShift);
  // Besides cut-off and unknown names, this covers the edges of the number form: 0 and 256 are out
  // of range, a sign is not accepted, and KEY57 shows that being in range is not enough.
  for (const char* bad : {"", "SPAC", "KEY57", "KEY0", "KEY256", "KEY+4", "F13"}) {
    EXPECT_FALSE(engine::KeyFromName(bad)) << bad;
  }
  EXPECT_EQ(engine::KeyName(0), "");
  EXPECT_EQ(engine::KeyName(256), "");

  for (int button = 0; button < static_cast<int>(engine::PadButton::Count); ++button) {
    // A button without a usable name would fail here, so a new PadButton entry before Count needs
    // its name in both directions.
    EXPECT_EQ(engine::PadButtonFromName(engine::PadButtonName(button)), button);
  }
  EXPECT_EQ(engine::PadButtonName(engine::kNoPadButton), "");
  EXPECT_FALSE(engine::PadButtonFromName("Z"));
}

class InputBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number after the value names is the group: 0 for play, 1 for menus. The groups share
    // keys and a button on purpose, and the tests below rely on that.
    bindings.Add("Left", {{"Horizontal", -1.0f}}, 0, {{keys::kLeft, keys::kA}, engine::kNoPadButton});
    bindings.Add("Right", {{"Horizontal", 1.0f}}, 0, {{keys::kRight, keys::kD}, engine::kNoPadButton});
    bindings.Add("Down", {{"Vertical", -1.0f}, {"Down", 1.0f}}, 0, {{keys::kDown, keys::kNone}, engine::kNoPadButton});
    bindings.Add("Jump", {{"Jump", 1.0f}}, 0, {{keys::kSpace, keys::kNone}, kA});
    bindings.Add("MenuLeft", {{"MenuLeft", 1.0f}}, 1, {{keys::kLeft, keys::kA}, engine::kNoPadButton});
    bindings.Add("Submit", {{"Submit", 1.0f}}, 1, {{keys::kReturn, keys::kNone}, kA});
  }
  engine::BoundValues Holding(std::set<int> held) const {
    return bindings.Values(held, {});
  }

  InputBindings bindings;
};

TEST_F(InputBindingsTest, HeldKeysFeedTheirActionsNames) {
  // An action counts once however many of its keys are down, so Left with both keys gives -1 and
  // not -2. Different actions add up: Left and Right give -1 + 1 = 0. Values does not choose
  // between groups, so the left keys feed MenuLeft at the same time.
  const struct {
    const char* name;
    std::set<int> held;
    float horizontal, vertical, down, jump, menuLeft;
  } cases[] = {
      {"nothing", {}, 0, 0, 0, 0, 0},
      {"either key of an action", {keys::kA}, -1, 0, 0, 0, 1},
      {"both keys of one action", {keys::kLeft, keys::kA}, -1, 0, 0, 0, 1},
      {"left and right cancel out", {keys::kLeft, keys::kD}, 0, 0, 0, 0, 1},
      {"one action, two names", {keys::kDown}, 0, -1, 1, 0, 0},
      {"an unbound key", {keys::kW}, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::BoundValues v = Holding(c.held);
    EXPECT_EQ(v["Horizontal"], c.horizontal);
    EXPECT_EQ(v["Vertical"], c.vertical);
    EXPECT_EQ(v["Down"], c.down);
    EXPECT_EQ(v["Jump"], c.jump);
    EXPECT_EQ(v["MenuLeft"], c.menuLeft);
  }
  // A key bound elsewhere leaves its old action at once.
  bindings.Bind("Jump", Slot::Key1, keys::kW);
  // Space was Jump's default first key; the new key replaces it and is not added beside it.
  EXPECT_EQ(Holding({keys::kSpace})["Jump"], 0.0f);
  EXPECT_EQ(Holding({keys::kW})["Jump"], 1.0f);
}

TEST_F(InputBindingsTest, AnExtraButtonHoldsItsActionUntilTheGroupBindsItElsewhere) {
  constexpr int kShoulder = static_cast<int>(engine::PadButton::RightShoulder);
  // The last argument is the extra button, held apart from the button slot that Bind changes.
  bindings.Add("Run", {{"Run", 1.0f}}, 0, {{keys::kLeftShift, keys::kNone}, kB}, kShoulder);
  // Looks the values up again on each call, so it sees the bindings as they are at that moment.
  const auto runs = [this](int button) { return bindings.Values({}, {button})["Run"] == 1.0f; };
  EXPECT_TRUE(runs(kB));
  EXPECT_TRUE(runs(kShoulder));
  bindings.Bind("Run", Slot::Button, kA);  // Jump's button: a clash the player sees
  EXPECT_TRUE(runs(kShoulder)) << "the extra stays beside the action's own button";
  bindings.Bind("MenuLeft", Slot::Button, kShoulder);
  EXPECT_TRUE(runs(kShoulder)) << "a menu action is used at other times";
  bindings.Bind("Jump", Slot::Button, kShoulder);
  EXPECT_FALSE(runs(kShoulder)) << "jump took it";
  EXPECT_EQ(bindings.Values({}, {kShoulder})["Jump"], 1.0f);
  // Jump has left button A for the shoulder, so its earlier clash with Run on A is gone too.
  // Submit also uses A, but in the other group.
  EXPECT_EQ(bindings.Clashes().size(), 0u) << "an extra button never clashes";
  // Jump returns to A, so the shoulder button is free for Run again.
  bindings.ResetAll();
  EXPECT_TRUE(runs(kShoulder));
}

TEST_F(InputBindingsTest, ClashesAreWithinAGroupOnly) {
  // Down and Jump both have an empty second key, and Left, Right and Down have no button. Empty
  // slots in one group must not count as shared.
  EXPECT_TRUE(bindings.Clashes().empty()) << "Left and MenuLeft share keys, Jump and Submit a button, in two groups";
  bindings.Bind("Jump", Slot::Key2, keys::kD);  // Right's second key
  bindings.Bind("Down", Slot::Button, kA);      // Jump's button
  const std::vector<InputBindings::Clash> clashes = bindings.Clashes();
  ASSERT_EQ(clashes.size(), 2u);
  EXPECT_FALSE(clashes[0].button);
  EXPECT_EQ(clashes[0].code, keys::kD);
  // The action that was added earlier comes first, whichever of the two was bound last.
  EXPECT_EQ(clashes[0].first, "Right");
  EXPECT_EQ(clashes[0].second, "Jump");
  EXPECT_TRUE(clashes[1].button);
  EXPECT_EQ(clashes[1].first, "Down");
  EXPECT_EQ(clashes[1].second, "Jump");
  // A clash shows from both of its sides, but just for the slot concerned: Right's first key stays
  // clear.
  EXPECT_TRUE(bindings.Clashes("Jump", Slot::Key2));
  EXPECT_TRUE(bindings.Clashes("Right", Slot::Key2));
  EXPECT_FALSE(bindings.Clashes("Right", Slot::Key1));
  EXPECT_TRUE(bindings.Clashes("Down", Slot::Button));
  EXPECT_FALSE(bindings.Clashes("Submit", Slot::Button));
}

TEST_F(InputBindingsTest, OnlyChoicesAreStoredAndBadStoredValuesKeepTheDefault) {
  engine::MemorySettingsStore settings;
  // A setting that is not a binding; it has to come through saving and resetting untouched.
  settings.SetInt("Coin", 7);
  bindings.Bind("Jump", Slot::Key1, keys::kW);
  // Clearing a slot is a choice as well, so it is stored, as -1 for a button and 0 for a key.
  // Leaving it out would bring the default back on the next load.
  bindings.Bind("Jump", Slot::Button, engine::kNoPadButton);  // cleared
  bindings.Bind("Left", Slot::Key2, keys::kNone);
  bindings.Bind("Left", Slot::Key1, 300);  // not a key: nothing changes
  // No action has this name, so nothing is bound and nothing is stored for it.
  bindings.Bind("Fly", Slot::Key1, keys::kW);
  bindings.Save(settings);
  // Three slots differ from their defaults and give three entries. Left's first key was refused
  // above, so it has none.
  EXPECT_EQ(settings.Values(), (engine::SettingsValues{
                                   {"BindJumpKey1", keys::kW}, {"BindJumpPad", -1}, {"BindLeftKey2", 0}, {"Coin", 7}}));

  InputBindings loaded;
  loaded.Add("Jump", {{"Jump", 1.0f}}, 0, {{keys::kSpace, keys::kNone}, kA});
  loaded.Add("Left", {{"Horizontal", -1.0f}}, 0, {{keys::kLeft, keys::kA}, engine::kNoPadButton});
  // Right gets a real default button here, so falling back to the default can be told apart from
  // ending up with no button.
  loaded.Add("Right", {{"Horizontal", 1.0f}}, 0, {{keys::kRight, keys::kD}, kB});
  settings.SetInt("BindRightKey1", 999);  // neither a key
  settings.SetInt("BindRightPad", 17);    // nor a button
  loaded.Load(settings);
  EXPECT_EQ(loaded.Find("Jump")->current, (Binding{{keys::kW, keys::kNone}, engine::kNoPadButton}));
  EXPECT_EQ(loaded.Find("Left")->current, (Binding{{keys::kLeft, keys::kNone}, engine::kNoPadButton}));
  // A bad stored value affects its own slot alone and leaves the default there.
  EXPECT_EQ(loaded.Find("Right")->current, loaded.Find("Right")->defaults);

  loaded.ResetAll();
  // Saving defaults removes the stored entries, including the two bad ones, so old values cannot
  // return on a later load.
  loaded.Save(settings);
  EXPECT_EQ(settings.Values(), (engine::SettingsValues{{"Coin", 7}}));
}

}  // namespace
