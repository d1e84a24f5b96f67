/*
 * Checks how many fixed-length game frames are due when display turns of varying length are fed to
 * a pacer, which carries the unused time from one turn to the next.
 */
#include "platform/FramePacer.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Frames due over `seconds` of turns `turn` seconds apart.
int FramesOver(FramePacer& pacer, double seconds, double turn) {
  int frames = 0;
  // The small margin keeps rounding in the summed `t` from adding a turn at the end.
  for (double t = 0.0; t < seconds - 1e-9; t += turn) frames += pacer.Advance(turn, kFrame);
  return frames;
}

TEST(FramePacer, RunsSixtyFramesASecondWhateverTheDisplayRate) {
  struct Case {
    const char* name;
    double refreshHz;
  };
  const Case cases[] = {{"60 Hz", 60}, {"144 Hz", 144}, {"120 Hz", 120}, {"75 Hz", 75}, {"30 Hz", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer;
    EXPECT_NEAR(FramesOver(pacer, 10.0, 1.0 / c.refreshHz), 600, 1);
  }
}

TEST(FramePacer, JitterAroundAFrameNeverDropsOrDoublesOne) {
  FramePacer pacer;
  // These six turns add up to 0.0995 s, not the 0.1 s of six frames. Plain accumulation would fall
  // 0.05 s, or three frames, behind over 600 turns and return 0 on some of them.
  const double turns[] = {0.0163, 0.0171, 0.0166, 0.0159, 0.0174, 0.0162};
  for (int i = 0; i < 600; ++i) EXPECT_EQ(pacer.Advance(turns[i % 6], kFrame), 1) << "turn " << i;
}

TEST(FramePacer, AStallCostsAtMostTheFrameCapAndNothingIsOwedAfterAReset) {
  FramePacer pacer;
  EXPECT_EQ(pacer.Advance(5.0, kFrame), 6);  // 0.1 s of catching up, not 300 frames
  EXPECT_LT(pacer.Owed(), kFrame);
  EXPECT_EQ(pacer.Advance(-1.0, kFrame), 0);
  EXPECT_EQ(pacer.Advance(std::numeric_limits<double>::quiet_NaN(), kFrame), 0);
  pacer.Advance(0.01, kFrame);
  pacer.Reset();
  EXPECT_EQ(pacer.Owed(), 0.0);
  // Without the reset the two turns of 0.01 s would add up to 0.02 s, enough for a frame.
  EXPECT_EQ(pacer.Advance(0.01, kFrame), 0);
  EXPECT_EQ(pacer.Advance(0.0, 0.0), 0);
}

}  // namespace
}  // namespace platform
