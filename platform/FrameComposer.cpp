#include "platform/FrameComposer.hpp"

#include "platform/TouchControls.hpp"
#include "platform/UiDrawer.hpp"
#include "platform/WorldDrawer.hpp"

namespace platform {

void ComposeFrame(engine::World& world, const BitmapFont* font, const TouchControls* controls, DrawList& list) {
  DrawWorld(world, list);
  DrawUi(world, font, list);
  if (controls) controls->Draw(list);
}

}  // namespace platform
