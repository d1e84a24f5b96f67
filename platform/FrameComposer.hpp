#pragma once

namespace engine {
class World;
}

namespace platform {

class BitmapFont;
struct DrawList;

/// Fills `list` (its letterbox set) with everything one frame of the window shows, in drawing
/// order: the world, then the UI widgets, the on-screen controls among them when
/// `touchControls` (labels only with a font).
void ComposeFrame(engine::World& world, const BitmapFont* font, DrawList& list, bool touchControls);

}  // namespace platform
