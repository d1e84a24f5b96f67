/*
 * Keeps the cost of recent loop turns in a ring and, on request, joins their averages to the run
 * summary as JSON text. AfterTurn only records; the sums and the walks over active controls and
 * buttons happen in Describe, so nothing is averaged until the status is read. Rectangles are
 * written as arrays of x, y, width and height.
 */
#include "app/PageStatus.hpp"

#include <algorithm>

#include "app/HeadlessRunner.hpp"
#include "engine/JsonLine.hpp"
#include "engine/TouchControl.hpp"
#include "engine/World.hpp"
#include "platform/BrowserPage.hpp"

namespace app {

namespace {

std::string RectJson(const engine::UiRect& r) {
  return "[" + engine::JsonNumber(r.x) + "," + engine::JsonNumber(r.y) + "," + engine::JsonNumber(r.width) + "," +
         engine::JsonNumber(r.height) + "]";
}

}  // namespace

void PageStatus::AfterTurn(const platform::TurnCost& cost) {
  platform::MarkFirstFrame();
  // A turn that stepped no frame takes no slot, so idle turns don't skew the averages.
  if (cost.frames == 0) return;
  _turns[_next] = cost;
  _next = (_next + 1) % kTurns;
  _filled = std::min(_filled + 1, kTurns);
}

std::string PageStatus::Describe(engine::World& world, bool controlsShown) const {
  platform::TurnCost sum;
  // Until the ring wraps, only the first _filled slots hold turns; their order does not matter to
  // a sum.
  for (std::size_t i = 0; i < _filled; ++i) {
    sum.frames += _turns[i].frames;
    sum.frameSeconds += _turns[i].frameSeconds;
    sum.turnSeconds += _turns[i].turnSeconds;
  }
  engine::JsonLine status = RunSummary(world);
  const engine::UiScreen& screen = world.GetScreen();
  status.AddRaw("controls", ControlsJson(world))
      .Add("controlsShown", controlsShown)
      .AddRaw("buttons", ButtonsJson(world))
      .AddRaw("screen", "{\"area\":" + RectJson(screen.area) + ",\"safe\":" + RectJson(screen.safe) + "}");
  if (sum.frames > 0) {
    // frameMs divides by frames, turnMs by turns: two turns of 1 and 3 frames, with 0.012 s in
    // frames and 0.024 s in all, give 3 and 12.
    status.Add("frameMs", 1000.0 * sum.frameSeconds / sum.frames)
        .Add("turnMs", 1000.0 * sum.turnSeconds / static_cast<double>(_filled));
  }
  return status.Str();
}

std::string PageStatus::ControlsJson(const engine::World& world) {
  std::string json;
  world.ForEachActive<engine::TouchControl>([&json](const engine::TouchControl& control) {
    engine::JsonLine feeds;
    for (const engine::TouchControl::Feed& feed : control.feeds) feeds.Add(feed.name, static_cast<double>(feed.value));
    engine::JsonLine entry;
    entry.Add("name", control.Owner().Name()).AddRaw("rect", RectJson(control.rect)).AddRaw("feeds", feeds.Str());
    json += (json.empty() ? "" : ",") + entry.Str();
  });
  return "[" + json + "]";
}

std::string PageStatus::ButtonsJson(const engine::World& world) {
  std::string json;
  world.ForEachActive<engine::Button>([&json](const engine::Button& button) {
    if (!button.interactable) return;
    engine::JsonLine entry;
    entry.Add("name", button.Owner().Name()).AddRaw("rect", RectJson(button.rect));
    json += (json.empty() ? "" : ",") + entry.Str();
  });
  return "[" + json + "]";
}

}  // namespace app
