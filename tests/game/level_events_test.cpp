// The level's events: each listener hears them in the order it began to listen, and only while
// its component lives.

#include "game/core/LevelEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.hpp"

namespace {

struct Journal {
  std::vector<std::string> lines;
};

class Listener final : public engine::Component {
 public:
  Listener(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void Hearts(int hearts) { _journal.lines.push_back(_name + " " + std::to_string(hearts)); }

 private:
  Journal& _journal;
  std::string _name;
};

TEST(LevelEvents, ListenersHearInTheirOrderWhileTheyLive) {
  engine::World world;
  Journal journal;
  LevelEvent<int> hearts;
  auto& first = world.CreateObject("first").AddComponent<Listener>(journal, "first");
  auto& second = world.CreateObject("second").AddComponent<Listener>(journal, "second");
  hearts.Listen(second, &Listener::Hearts);
  hearts.Listen(first, &Listener::Hearts);
  hearts.Raise(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"second 2", "first 2"}));

  journal.lines.clear();
  world.Destroy(second.Owner());
  world.Frame(0.0f);
  hearts.Raise(1);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"first 1"}) << "the destroyed one hears nothing";
}

// A listener that makes others listen while the event is raised: the list grows (and moves)
// under the raise, and the new ones, last in the order, hear this raise too.
TEST(LevelEvents, AListenerMayMakeAnotherListenMeanwhile) {
  engine::World world;
  Journal journal;
  LevelEvent<int> hearts;
  auto& late = world.CreateObject("late").AddComponent<Listener>(journal, "late");
  struct Recruiter final : engine::Component {
    LevelEvent<int>* event = nullptr;
    Listener* late = nullptr;
    void Hear(int) {
      for (int i = 0; i < 8; ++i) event->Listen(*late, &Listener::Hearts);
    }
  };
  auto& recruiter = world.CreateObject("recruiter").AddComponent<Recruiter>();
  recruiter.event = &hearts;
  recruiter.late = &late;
  hearts.Listen(recruiter, &Recruiter::Hear);
  hearts.Raise(3);
  EXPECT_EQ(journal.lines, std::vector<std::string>(8, "late 3"));
}

}  // namespace
