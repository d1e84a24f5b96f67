/*
 * Feeds the states of a keyboard and a controller through one InputFeed into an Input, then
 * removes the controller and applies again to see its share let go.
 */
#include "platform/InputFeed.hpp"

#include <gtest/gtest.h>

#include "engine/Input.hpp"

namespace platform {
namespace {

TEST(InputFeed, MergesDevicesByTheFurthestAxisAndAnyHeldButton) {
  engine::Input input;
  for (const char* axis : {"Horizontal", "Vertical"}) input.DeclareAxis(axis);
  for (const char* button : {"Jump", "Run", "Down", "Fire"}) input.DeclareButton(button);  // no "Pause"
  InputFeed feed;
  // "Pause" is held here but never declared, so Apply has to cope with a name the Input lacks. On
  // "Horizontal" -1 beats 0.4 by magnitude.
  const DeviceState keyboard{{"Horizontal", -1.0f}, {"Jump", 1.0f}, {"Pause", 1.0f}, {"Run", 0.0f}};
  const DeviceState stick{{"Horizontal", 0.4f}, {"Vertical", -0.7f}, {"Run", 1.0f}};
  feed.Set(InputFeed::kKeyboard, keyboard);
  feed.Set(InputFeed::kFirstController + 3, stick);
  feed.Apply(input);
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(input.GetAxis("Vertical"), -0.7f);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Run"));
  EXPECT_FALSE(input.GetButton("Fire"));
  feed.Remove(InputFeed::kFirstController + 3);  // unplugged
  feed.Apply(input);
  EXPECT_FALSE(input.GetButton("Run"));
  EXPECT_TRUE(input.GetButtonUp("Run"));
  // No remaining device names "Vertical", yet the second Apply must bring it back to zero.
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace platform
