// Down a pipe into the bonus area and back, the finish, and the player in the run's summary.

#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/JsonLine.hpp"
#include "engine/Renderer.hpp"
#include "game/level/BackgroundManager.hpp"
#include "game/menu/AudioManager.hpp"
#include "game/player/CameraController.hpp"
#include "player_fixture.hpp"

namespace player_test {
namespace {

// Drawing order tells whether the pipe hides the player: it is -1 during a slide and 1 once the
// slide is over.
int SortingOrder(const Playground& p) { return p.player->Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder; }

// The picture of the background's far layer.
std::string FarBackground(const Playground& p) {
  // The layer is kept as a handle, so the object has to be resolved through the world before its
  // sprite sheet can be compared.
  const BackgroundManager& b = *p.Registry()._background;
  return b.GetWorld().Resolve(b.layerBg[0])->sprite.sheet;
}

// The view's width is needed because the camera's position is its centre: a view whose left edge
// is at L has its centre at L + width / 2.
float ViewWidth(const Playground& p) { return p.Registry()._camera->CameraBounds.Size().x; }
float CameraX(const Playground& p) { return p.Registry()._camera->GetTransform().Position().x; }

TEST(PlayerPipe, DownAtAnEnterMarkerSlidesIntoTheBonusAreaAndTheExitLeadsBack) {
  Playground p;
  AudioManager& audio = *AudioManager::Instance(*p.world);
  const std::string levelBackground = FarBackground(p);
  const float cameraY = p.Registry()._camera->GetTransform().Position().y;

  p.player->GoEnter();  // away from any marker
  EXPECT_FALSE(p.player->goThrough);

  p.StandAt(100.3f);
  ASSERT_TRUE(p.player->canGoThrough);
  EXPECT_EQ(p.player->posXGoThrough, 100.0f);
  // Empties the queue of sounds, so that the single one-shot expected below can come from nothing
  // but GoEnter.
  audio.characterSound->TakeOneShots();
  const float y = p.At().y;
  p.player->GoEnter();
  EXPECT_TRUE(p.player->goThrough);
  ASSERT_EQ(audio.characterSound->PendingOneShots().size(), 1u);
  EXPECT_EQ(audio.characterSound->PendingOneShots()[0].clip, audio.characterGoDown);
  EXPECT_EQ(SortingOrder(p), -1) << "behind the pipe";
  EXPECT_EQ(p.At().x, 100.0f) << "centred on the pipe at once";

  // The stick is released again halfway down. Still held at the end, it would walk the player away
  // from the fall point once requests count again, and the x check there allows just 1e-4.
  p.player->SetHorizontalMove(1.0f);  // ignored while sliding
  p.Seconds(1.0);
  EXPECT_NEAR(p.At().x, 100.0f, 1e-4f);
  // The slide covers 5 units a second, 10 in its two seconds. A frame of 0.02 s moves 0.1, so the
  // tolerance of 0.15 forgives one frame more or less.
  EXPECT_NEAR(p.At().y, y - 5.0f, 0.15f) << "halfway down after a second";
  EXPECT_TRUE(p.player->goThrough);
  p.player->SetHorizontalMove(0.0f);
  // With the second already run this makes 2.02 s, one frame past the end of the slide.
  p.Seconds(1.02);

  // In the bonus area: at its fall point, with its music and background, the camera's view
  // starting 3.8 left of the fall point and following again (the area is wider than a view).
  EXPECT_FALSE(p.player->goThrough);
  EXPECT_EQ(SortingOrder(p), 1);
  EXPECT_NEAR(p.At().x, p.Level().fallPosition.x, 1e-4f);
  EXPECT_EQ(audio.mainMusic->clip, audio.bonusMusicMfx);
  EXPECT_NE(FarBackground(p), levelBackground);
  // The fall point is at x = 160, so the view's left edge belongs at 156.2 and its centre half a
  // width further right.
  EXPECT_NEAR(CameraX(p), 160.0f + ViewWidth(p) * 0.5f - 3.8f, 1e-3f);
  EXPECT_EQ(p.Registry()._camera->GetTransform().Position().y, cameraY);
  EXPECT_TRUE(p.Registry()._camera->FollowsPlayer);
  p.Settle();
  EXPECT_NEAR(p.Feet(), kFloorTop, 1e-3f);

  // Out through the exit pipe: 5 above the level's spawn marker, the level's music and look.
  p.StandAt(185.0f);
  ASSERT_TRUE(p.player->canGoThrough);
  p.player->GoEnter();
  p.Seconds(2.04);
  EXPECT_FALSE(p.player->goThrough);
  EXPECT_NEAR(p.At().x, 104.0f, 1e-4f);
  // The drop to the floor may already have begun in the last frames of the 2.04 s, hence the wider
  // tolerance in y than in x.
  EXPECT_NEAR(p.At().y, p.Level().spawnPosition.y + 5.0f, 0.1f);
  EXPECT_EQ(audio.mainMusic->clip, audio.mainMusicMfx);
  EXPECT_EQ(FarBackground(p), levelBackground);
  EXPECT_NEAR(CameraX(p), 104.0f + ViewWidth(p) * 0.5f - 3.8f, 1e-3f);
  EXPECT_TRUE(p.Registry()._camera->FollowsPlayer);
  p.Settle();
  EXPECT_NEAR(p.Feet(), kFloorTop, 1e-3f);
  EXPECT_FALSE(p.player->IsDead());
}

TEST(PlayerPipe, ABonusAreaNarrowerThanTheViewKeepsTheCameraStill) {
  Playground p;
  // The level as built from a map whose bonus area starts 6 units from the spawn marker.
  LevelBuilt narrow = p.Level().Built();
  // The spawn marker is at x = 104, so 110 leaves 6 units. The change is made to a copy and
  // reaches the game through the raised event; p.Level() still holds the old fall point, which is
  // why the check below uses the literal 110.
  narrow.fallPosition = {110.0f, -4.0f, 0.0f};
  p.Registry().events.levelBuilt.Raise(narrow);
  p.StandAt(100.0f);
  p.player->GoEnter();
  p.Seconds(2.04);
  EXPECT_NEAR(p.At().x, 110.0f, 1e-4f);
  EXPECT_FALSE(p.Registry()._camera->FollowsPlayer);
}

TEST(PlayerPipe, ASlideEndsEvenIfTheCameraHasGone) {
  Playground p;
  p.StandAt(100.0f);
  p.player->GoEnter();
  // The camera goes after the slide has started, so it is missing exactly when the end of the
  // slide would place it. The slide must still finish and give control back.
  p.world->Destroy(p.Registry()._camera->Owner());
  p.Seconds(2.04);
  EXPECT_FALSE(p.player->goThrough);
}

TEST(PlayerPipe, LeavingTheMarkerForgetsIt) {
  Playground p;
  p.StandAt(100.0f);
  ASSERT_TRUE(p.player->canGoThrough);
  // Three units to the left is outside the marker, which has to clear canGoThrough; otherwise
  // GoEnter would start a slide on open floor.
  p.StandAt(97.0f);
  EXPECT_FALSE(p.player->canGoThrough);
  p.player->GoEnter();
  EXPECT_FALSE(p.player->goThrough);
}

TEST(PlayerPipe, ASecondDownDuringTheSlideKeepsTheFrameWorkSuspendedUntilItEnds) {
  Playground p;
  p.StandAt(100.0f);
  p.player->GoEnter();
  p.Frames(3);
  ASSERT_TRUE(p.player->canGoThrough) << "still at the marker";
  // Starts a second slide 3 frames behind the first, so the two end 3 frames apart.
  p.player->GoEnter();
  const AudioManager& audio = *AudioManager::Instance(*p.world);
  // The change of music marks the end of the first slide, since goThrough stays true for the
  // second. The limit of 200 frames is 4 s, twice the length of a slide, and keeps a failure from
  // looping forever.
  int frames = 0;
  while (audio.mainMusic->clip != audio.bonusMusicMfx && frames++ < 200) p.Frames(1);
  ASSERT_LT(frames, 200) << "the first slide ends in the bonus area";
  EXPECT_TRUE(p.player->goThrough) << "the second slide has not ended";
  // Ten frames are more than the 3 by which the second slide lags.
  p.Frames(10);
  EXPECT_FALSE(p.player->goThrough);
  EXPECT_EQ(p.At().x, p.Level().fallPosition.x) << "the second slide ends there too";
}

TEST(PlayerFinish, TheFinishRemovesThePlayerAndStopsItsTimers) {
  Playground p;
  p.player->GetShield();
  p.player->FinishLevel();
  EXPECT_FALSE(p.player->Owner().IsActiveSelf());
  // One second longer than the shield's twenty, so a routine that was still running would have
  // cleared hasShield by now.
  p.Seconds(21.0);
  EXPECT_TRUE(p.player->hasShield) << "its routines stopped with it";
  EXPECT_EQ(p.world->FindWithTag("Player"), nullptr);
}

TEST(PlayerSummary, NamesTheFormAndTheState) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas in the table captures
    // anything.
    void (*act)(CharacterBehavior&);
    const char* form;
    const char* state;
  };
  const Case cases[] = {
      {"at the start", [](CharacterBehavior&) {}, "normal", "alive"},
      {"with a mushroom", [](CharacterBehavior& c) { c.GetMushRoom(); }, "mushroom", "alive"},
      {"with a flower", [](CharacterBehavior& c) { c.GetFlower(); }, "flower", "alive"},
      {"dead", [](CharacterBehavior& c) { c.Kill(); }, "normal", "dead"},
      {"finished", [](CharacterBehavior& c) { c.FinishLevel(); }, "normal", "finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playground p;
    c.act(*p.player);
    engine::JsonLine summary;
    // No frame runs between the action and the summary, so the form must be reported at once,
    // without waiting for the one-second change of look. The finished player is inactive by now
    // and still has to be described.
    scenes::AddSummary(*p.world, summary);
    const std::string line = summary.Str();
    EXPECT_NE(line.find(std::string("\"form\":\"") + c.form + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("\"state\":\"") + c.state + "\""), std::string::npos) << line;
    // Three hearts even for the dead player: Kill acts on the player alone, while a heart is taken
    // when the death goes through the level manager.
    EXPECT_NE(line.find("\"hearts\":3"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace player_test
