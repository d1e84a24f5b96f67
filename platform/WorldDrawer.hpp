#pragma once

#include "engine/Renderer.hpp"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace platform {

struct DrawList;
struct Letterbox;
class ViewProjection;

/// The camera the view shows: the first active camera on an object tagged "MainCamera",
/// else the first active camera; nullptr when there is none.
const engine::Camera* MainCamera(engine::World& world);

/// Adds the world as the main camera sees it to `list` (whose letterbox is set), in the world
/// picture it sizes for that letterbox: tile meshes and sprites back to front by sorting layer
/// and order (creation order among equals), then particles, then the debug lines. Sprites and
/// the camera are drawn where the physics steps move them, blended between the last two steps
/// by the time since the last one. Off-screen pieces are left out. Without a camera nothing is
/// added.
void DrawWorld(engine::World& world, DrawList& list);

/// The cells of a tile layer whose pictures may show in `box`, the world mapped onto it by
/// `projection`: the only cells DrawWorld looks at, so a layer costs what is in view however
/// large it is. Empty for a layer without tiles or one flattened to a line.
engine::TileMeshRenderer::CellRect TileCellsInView(const engine::TileMeshRenderer& layer,
                                                   const ViewProjection& projection, const Letterbox& box);

}  // namespace platform
