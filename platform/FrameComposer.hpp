#pragma once

namespace engine {
class World;
}

namespace platform {

class BitmapFont;
class TouchControls;
struct DrawList;

/// Fills `list` (its letterbox set) with everything one frame of the window shows, in drawing
/// order: the world, the UI widgets (labels only with a font), then the on-screen controls
/// when given.
void ComposeFrame(engine::World& world, const BitmapFont* font, const TouchControls* controls, DrawList& list);

}  // namespace platform
