/*
 * Sends the same draw list through the world drawer, then the UI drawer; the font may be null.
 */
#include "platform/FrameComposer.hpp"

#include "platform/UiDrawer.hpp"
#include "platform/WorldDrawer.hpp"

namespace platform {

void ComposeFrame(engine::World& world, const BitmapFont* font, DrawList& list, bool touchControls) {
  DrawWorld(world, list);
  DrawUi(world, font, list, touchControls);
}

}  // namespace platform
