/*
 * Drives AdmobAdManager and SimulatedAdSdk through an engine world frame by frame and judges them
 * by the log, the reward callback and the buttons of the video overlay. A test calls Start, which
 * loads "Home" and configures manager and SDK before the first frame, then steps with Frames or
 * FramesUntil and asks for a video with ShowVideoReward. Waits are counted in frames of 1/60 s, so
 * the reload delay of 0.5 s is 30 frames, and checks after 25 frames fall just before it. The log
 * is shared by all steps of a test, so counts run from its start or from the last log.Clear().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Ui.hpp"
#include "engine/World.hpp"
#include "game/ads/AdmobAdManager.hpp"
#include "game/ads/AdVideoOverlay.hpp"
#include "game/ads/SimulatedAdSdk.hpp"

// Every test here runs the SDK's worker thread; the suite names carry "Thread" so that the
// thread-sanitizer run takes them in.
namespace {

using engine::LogLevel;
using Timing = ads::SimulatedAdSdk::Timing;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kVideoFrames = static_cast<int>(ads::SimulatedAdSdk::kVideoSeconds * 60);
// These points must lie inside the overlay's buttons, which the tests find by position; moving the
// buttons means moving the points.
constexpr engine::Vec2 kCloseButton{1220.0f, 56.0f};
constexpr engine::Vec2 kLearnMoreButton{1090.0f, 630.0f};

// A world whose scenes "Home" and "Game" each build an ad manager, as the real scenes do; the
// SDK counts frames, as everywhere but in a player's window.
class RewardedVideoThreaded : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene : {"Home", "Game"}) {
      // The scene reads rewardId when it is loaded, not when it is registered here.
      world.RegisterScene(scene, [this](engine::World& w) {
        AdmobAdManager::Create(w).GetComponent<AdmobAdManager>()->rewardId = rewardId;
      });
    }
  }

  // Loads "Home"; what Configure sets up happens before the manager's first start.
  template <class Configure>
  void Start(Configure configure) {
    world.LoadScene("Home");
    manager = AdmobAdManager::Instance(world);
    ASSERT_NE(manager, nullptr);
    sdk = manager->Owner().GetComponent<ads::SimulatedAdSdk>();
    // No frame has run yet, so settings such as failLoads and isTest already apply to the first
    // load.
    configure(*manager, *sdk);
  }
  void Start() {
    Start([](AdmobAdManager&, ads::SimulatedAdSdk&) {});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  // Runs frames until a line with `text` is logged; false when it does not come in `limit`.
  bool FramesUntil(std::string_view text, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      // Looks before it steps, so a line already in the log ends the wait at once; clear the log
      // first to wait for a repeat.
      if (Count(text) > 0) return true;
      world.Frame(kFrame);
    }
    return Count(text) > 0;
  }
  int Count(std::string_view text) const {
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const auto& line : log.Lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  // The texts from the first line containing `from` on.
  std::vector<std::string> LinesFrom(std::string_view from) const {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) {
      // Only the first line taken has to match; after it every line is kept, so a comparison also
      // catches unexpected ones. Without a match the result is empty.
      if (texts.empty() && line.text.find(from) == std::string::npos) continue;
      texts.push_back(line.text);
    }
    return texts;
  }
  bool CanShow() const { return manager->rewardedAd && sdk->CanShowAd(*manager->rewardedAd); }

  // What a finger on the canvas would press: the front-most active button there.
  engine::Button* ButtonAt(engine::Vec2 point) {
    engine::Button* found = nullptr;
    world.ForEachActive<engine::Button>([&](engine::Button& button) {
      // With equal orders the button visited later wins. Only buttons are looked at, so a panel or
      // image in front does not hide one here.
      if (button.rect.Contains(point) && (!found || button.order >= found->order)) found = &button;
    });
    return found;
  }
  bool OverlayShowing() { return ButtonAt(kCloseButton) != nullptr; }

  // Declared before the world, so it is capturing before the world exists and still there while
  // the world is torn down.
  engine::LogCapture log;
  engine::World world;
  std::string rewardId = "live-unit/rewarded";
  // Not owned: the manager and its SDK belong to the world, and these pointers are good only until
  // that object is destroyed. Start sets them again.
  AdmobAdManager* manager = nullptr;
  ads::SimulatedAdSdk* sdk = nullptr;
  int rewards = 0;
  // Starts as the id of no thread, so it can equal the test's thread only once the callback has
  // run there.
  std::thread::id rewardThread;
};

TEST_F(RewardedVideoThreaded, WatchedToTheEndTheRewardRunsOnTheMainLoopAndTheNextVideoLoads) {
  Start();
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  ASSERT_TRUE(CanShow());

  manager->ShowVideoReward([this] {
    ++rewards;
    rewardThread = std::this_thread::get_id();
  });
  Frames(3);
  EXPECT_TRUE(OverlayShowing());
  EXPECT_FALSE(CanShow()) << "a shown video cannot be shown again";
  ASSERT_NE(ButtonAt(kLearnMoreButton), nullptr);
  ButtonAt(kLearnMoreButton)->Click();
  // With the three frames above, this stops 57 frames short of the video's length.
  Frames(kVideoFrames - 60);
  EXPECT_EQ(rewards, 0) << "no reward before the end of the video";
  ASSERT_TRUE(FramesUntil("Reward Video Completed", 120));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardThread, std::this_thread::get_id());
  Frames(2);
  EXPECT_FALSE(OverlayShowing());

  // The whole log from the request to the close, in order: the click does not end the video, and
  // the reward comes before the close.
  const std::vector<std::string> expected = {
      "Show Reward Ad Video",
      "Rewarded ad full screen content opened.",
      "Rewarded ad recorded an impression.",
      "Rewarded ad paid 1500 USD.",
      "Rewarded ad was clicked.",
      "Rewarded ad rewarded the user. Type: Reward, amount: 1.",
      "Reward Video Completed",
      "Rewarded ad full screen content closed.",
  };
  EXPECT_EQ(LinesFrom("Show Reward Ad Video"), expected);
  // The manager logs completion at error level although nothing has failed; the SDK's reward line
  // is at info level.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Reward Video Completed"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded ad rewarded the user."));

  // The next video loads 0.5 s later, and the reward is not given twice.
  Frames(25);
  EXPECT_EQ(Count("Loading the rewarded ad."), 1);
  ASSERT_TRUE(FramesUntil("Loading the rewarded ad.", 20));
  // "house ad 2" names the second video to load, which tells it from the first in the same log.
  ASSERT_TRUE(FramesUntil("house ad 2", 60));
  EXPECT_TRUE(CanShow());
  EXPECT_EQ(rewards, 1);
}

// Closing early, with a finger on the close button or with the keys (up from "Learn more" to
// the close button, then Enter).
class RewardedVideoThreadedClose : public RewardedVideoThreaded, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedVideoThreadedClose, ClosedEarlyGivesNoRewardAndTheNextRequestReloads) {
  const bool byKeys = GetParam();
  engine::Input& input = world.GetInput();
  // The menu keys are declared before the test presses them by name below.
  for (std::string_view key : engine::MenuKeys::kAll) input.DeclareButton(std::string(key));
  Start();
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  manager->ShowVideoReward([this] { ++rewards; });
  Frames(kVideoFrames / 2);
  ASSERT_NE(ButtonAt(kCloseButton), nullptr);
  if (byKeys) {
    // Each pair is held for one frame: up, released, submit, released. The frames with both keys
    // off end one press before the next begins.
    for (const auto& [up, submit] : {std::pair{true, false}, {false, false}, {false, true}, {false, false}}) {
      input.SetButton("MenuUp", up);
      input.SetButton("Submit", submit);
      Frames(1);
    }
  } else {
    ButtonAt(kCloseButton)->Click();
  }
  ASSERT_TRUE(FramesUntil("Rewarded ad full screen content closed.", 10));
  EXPECT_EQ(Count("Rewarded ad was clicked."), 0);
  // Long enough for the video to have ended twice over, so a reward merely delayed by the close
  // would show up.
  Frames(2 * kVideoFrames);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Count("Reward Video Completed"), 0);
  EXPECT_FALSE(OverlayShowing());
  EXPECT_FALSE(CanShow()) << "closing leaves no video ready";
  EXPECT_EQ(Count("Loading the rewarded ad."), 1) << "a close alone loads nothing";

  // Without this the first load's lines would satisfy the counts and waits below.
  log.Clear();
  manager->ShowVideoReward([this] { ++rewards; });
  // No frame runs between the request and this check: the refusal is logged within the call
  // itself.
  EXPECT_EQ(LinesFrom("Show Reward Ad Video"),
            (std::vector<std::string>{"Show Reward Ad Video", "VIDEO IS NOT READY"}));
  Frames(25);
  EXPECT_EQ(Count("Loading the rewarded ad."), 0) << "the reload waits 0.5 s";
  ASSERT_TRUE(FramesUntil("Loading the rewarded ad.", 20));
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  EXPECT_TRUE(CanShow());
  EXPECT_EQ(rewards, 0);
}

// The parameter false is the finger and true the keys; the names keep the two apart in the test
// output.
INSTANTIATE_TEST_SUITE_P(FingerOrKeys, RewardedVideoThreadedClose, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Keys" : "Finger"; });

TEST_F(RewardedVideoThreaded, FailedLoadIsLoggedAndNotRetriedUntilTheNextRequest) {
  Start([](AdmobAdManager&, ads::SimulatedAdSdk& sdk) { sdk.failLoads = true; });
  ASSERT_TRUE(FramesUntil("Rewarded ad failed to load an ad with error : No fill."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : No fill."));
  // Five seconds, ten times the reload delay, without a second attempt.
  Frames(300);
  EXPECT_EQ(Count("Loading the rewarded ad."), 1);
  EXPECT_FALSE(manager->rewardedAd);

  // Cleared so that the failure awaited below is that of the second load.
  log.Clear();
  manager->ShowVideoReward([this] { ++rewards; });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VIDEO IS NOT READY"));
  ASSERT_TRUE(FramesUntil("Rewarded ad failed to load"));
  EXPECT_EQ(Count("Loading the rewarded ad."), 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedVideoThreaded, FailedToOpenLoadsAgainAtOnce) {
  Start([](AdmobAdManager&, ads::SimulatedAdSdk& sdk) { sdk.failOpens = true; });
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  manager->ShowVideoReward([this] { ++rewards; });
  ASSERT_TRUE(FramesUntil("Rewarded ad failed to open full screen content with error : ", 10));
  // Index 1 is the line straight after the failure, so nothing may be logged in between; at()
  // throws if there is no such line.
  EXPECT_EQ(LinesFrom("Rewarded ad failed to open").at(1), "Loading the rewarded ad.") << "at once, not 0.5 s later";
  EXPECT_FALSE(OverlayShowing());
  ASSERT_TRUE(FramesUntil("house ad 2"));
  // The reward of a video that never opened must not turn up later, even after the next one has
  // loaded.
  Frames(2 * kVideoFrames);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedVideoThreaded, RequestWhilePausedReloadsOnlyAfterTheGameResumes) {
  Start([](AdmobAdManager&, ads::SimulatedAdSdk& sdk) { sdk.failLoads = true; });
  ASSERT_TRUE(FramesUntil("Rewarded ad failed to load"));
  // The next load would now succeed, so only the stopped clock can hold it back.
  sdk->failLoads = false;

  world.GetTime().SetTimeScale(0.0f);  // the continue offer holds the game
  manager->ShowVideoReward([this] { ++rewards; });
  // Ten seconds of frames at time scale zero, during which the 0.5 s wait must not advance.
  Frames(600);
  EXPECT_EQ(Count("Loading the rewarded ad."), 1) << "no reload while the game stands still";

  world.GetTime().SetTimeScale(1.0f);
  // The wait starts counting at the resume: the 600 frames before it add nothing, so 25 more are
  // still too few.
  Frames(25);
  EXPECT_EQ(Count("Loading the rewarded ad."), 1);
  ASSERT_TRUE(FramesUntil("Loading the rewarded ad.", 20));
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  EXPECT_TRUE(CanShow());
}

TEST_F(RewardedVideoThreaded, PausedGameStillPlaysTheVideoToItsReward) {
  Start();
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  world.GetTime().SetTimeScale(0.0f);
  manager->ShowVideoReward([this] { ++rewards; });
  // Unlike the reload delay, the video ignores the time scale: it has its normal length and ten
  // frames to spare.
  ASSERT_TRUE(FramesUntil("Reward Video Completed", kVideoFrames + 10));
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideoThreaded, SecondManagerRemovesItselfAndTheFirstKeepsItsVideo) {
  Start();
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
  // Kept to check that it is the very same ad afterwards, not merely another one that is ready.
  const auto ready = manager->rewardedAd;

  world.LoadScene("Game");
  // Time for the copy built by "Game" to remove itself, and for a load of its own to show in the
  // log if it started one.
  Frames(120);
  EXPECT_EQ(AdmobAdManager::Instance(world), manager);
  int managers = 0;
  world.ForEachActive<AdmobAdManager>([&](AdmobAdManager&) { ++managers; });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(Count("Loading the rewarded ad."), 1) << "the copy never loads";
  EXPECT_EQ(manager->rewardedAd, ready);
  EXPECT_TRUE(CanShow());

  manager->ShowVideoReward([this] { ++rewards; });
  ASSERT_TRUE(FramesUntil("Reward Video Completed", kVideoFrames + 10));
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideoThreaded, TestModeNeverUsesTheRewardId) {
  struct Case {
    bool isTest;
    std::string_view unit;
  };
  for (const Case& c : {Case{true, ads::SimulatedAdSdk::kTestRewardedAdUnit}, Case{false, "live-unit/rewarded"}}) {
    SCOPED_TRACE(c.isTest ? "test" : "published");
    log.Clear();
    // There is no manager on the first pass. On the second, the old one has to be gone before
    // Start, or the new one would be the copy that removes itself; the frame after this lets the
    // removal happen.
    if (manager) world.Destroy(manager->Owner());
    Frames(1);
    Start([&](AdmobAdManager& m, ads::SimulatedAdSdk&) { m.isTest = c.isTest; });
    ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
    // An empty callback is enough here, since only the loads matter: the video plays to its end
    // and the next one is loaded.
    manager->ShowVideoReward({});  // a reload, after the first load
    Frames(kVideoFrames + 60);
    ASSERT_TRUE(FramesUntil("house ad 2"));
    // One line for each of the two loads; clearing the log at the top of the loop keeps the cases
    // apart.
    EXPECT_EQ(Count(c.unit), 2);
    if (c.isTest) {
      EXPECT_EQ(Count("live-unit"), 0);
    }
  }
}

TEST_F(RewardedVideoThreaded, TheSdkAnswersOnItsOwnThread) {
  Start();
  // Plain variables written on the worker's thread: they may be read only after Frames has taken
  // the hand-over, as an earlier read would race with the write.
  std::thread::id answeredOn;
  bool answered = false;
  sdk->Initialize([&](const ads::InitializationStatus&) {
    answeredOn = std::this_thread::get_id();
    answered = true;
  });
  Frames(30);  // each frame waits for the worker's hand-over
  ASSERT_TRUE(answered);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(RewardedVideoThreaded, WithoutThreadsTheSdkAnswersOnTheMainLoop) {
  Start([](AdmobAdManager&, ads::SimulatedAdSdk& sdk) { sdk.timing = Timing::MainLoopFrames; });
  std::thread::id answeredOn;
  // A counter rather than a flag, so that a second answer to the same call would fail the test.
  int answers = 0;
  sdk->Initialize([&](const ads::InitializationStatus&) {
    answeredOn = std::this_thread::get_id();
    ++answers;
  });
  Frames(30);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  ASSERT_TRUE(FramesUntil("Rewarded ad loaded with response : "));
}

TEST_F(RewardedVideoThreaded, TwoRunsTakeInTheSameAnswersAtTheSameFrames) {
  // Captures nothing and builds its own log and world, so a run depends only on its two arguments.
  // The inner scope ends the world while its log capture still exists.
  const auto run = [](bool closeEarly, Timing timing) {
    engine::LogCapture capture;
    std::vector<std::pair<std::uint64_t, std::string>> seen;
    {
      engine::World w;
      w.RegisterScene("Home", [](engine::World& world) { AdmobAdManager::Create(world); });
      w.LoadScene("Home");
      AdmobAdManager* m = AdmobAdManager::Instance(w);
      m->Owner().GetComponent<ads::SimulatedAdSdk>()->timing = timing;
      std::size_t taken = 0;
      for (int frame = 0; frame < 600; ++frame) {
        // Requests and closes come at fixed frames, so any difference between runs must come from
        // when the answers are taken in.
        if (frame == 60) m->ShowVideoReward({});
        if (frame == 120 && closeEarly) {
          w.ForEachActive<engine::Button>([](engine::Button& b) {
            if (b.rect.Contains(kCloseButton)) b.Click();
          });
        }
        w.Frame(kFrame);
        // Takes only the lines added since the last pass and stamps them with the frame count
        // after the step; the request's own lines, logged just before it, get that same number.
        for (; taken < capture.Lines().size(); ++taken)
          seen.emplace_back(w.GetTime().FrameCount(), capture.Lines()[taken].text);
      }
    }
    return seen;
  };
  for (bool closeEarly : {false, true}) {
    const auto first = run(closeEarly, Timing::EngineFrames);
    // Guards against two empty or cut-off logs passing as equal.
    EXPECT_GE(first.size(), 7u);
    EXPECT_EQ(first, run(closeEarly, Timing::EngineFrames));
    // A page without threads takes them in at the same frames.
    EXPECT_EQ(first, run(closeEarly, Timing::MainLoopFrames));
  }
}

TEST_F(RewardedVideoThreaded, RealTimeAnswersReachTheMainLoop) {
  Start([](AdmobAdManager&, ads::SimulatedAdSdk& sdk) { sdk.timing = Timing::RealTime; });
  // The worker answers on its own clock; frames only take the answers in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The deadline runs on the real clock, so an answer that never comes fails the test instead of
  // hanging it. The sleep gives the worker time, as stepping frames does not hurry it.
  while (!CanShow() && std::chrono::steady_clock::now() < deadline) {
    world.Frame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(CanShow());
  // Exactly two lines from the start of loading on, so the load was neither repeated nor followed
  // by anything else.
  EXPECT_EQ(LinesFrom("Loading").size(), 2u);
}

}  // namespace
