/*
 * Turns what the main camera sees into quads and lines in a DrawList. DrawWorld sizes list.picture
 * before anything else, because the projection is built from its area and the Emitter culls
 * against it. The visible renderers are then sorted and handed to DrawSprite or DrawTiles, which
 * split each world matrix into an angle, sizes and flips. Every sprite, tile and particle ends in
 * Emitter::Add, which projects it and appends it to list.world, so the order of the calls is the
 * order of the quads.
 */
#include "platform/WorldDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Renderer.hpp"
#include "engine/World.hpp"
#include "platform/DrawList.hpp"
#include "platform/ViewProjection.hpp"

namespace platform {
namespace {

using engine::Vec2;

// One picture placed in the world: its centre, its size along its own axes (world units) and
// how it turns and flips on screen.
struct Placement {
  Vec2 center;
  Vec2 size;
  float angle;
  bool flipH;
  bool flipV;
};

// Keeps references to the projection and the list, so both must outlive it; list.picture must be
// set before the first Add.
class Emitter {
 public:
  Emitter(const ViewProjection& projection, DrawList& list, float blend)
      : _projection(projection), _list(list), _blend(blend) {}

  /// How far through the physics step the picture is drawn (see Transform::DrawnWorldMatrix).
  float Blend() const { return _blend; }

  void Add(const engine::Sprite& sprite, const Placement& p, engine::Color color) {
    DrawQuad q;
    q.sheet = sprite.sheet;
    q.sourceX = sprite.x;
    q.sourceY = sprite.y;
    q.sourceWidth = sprite.width;
    q.sourceHeight = sprite.height;
    const Vec2 center = _projection.ToOutput(p.center);
    const Vec2 size = p.size * _projection.PixelsPerUnit();
    if (!OnScreen(center, size)) return;
    if (p.angle == 0.0f) {
      // Whole-pixel edges, so neighbouring tiles meet without seams or overlaps.
      q.x = std::round(center.x - 0.5f * size.x);
      q.y = std::round(center.y - 0.5f * size.y);
      // The edges are rounded, not the size: a tile from 10.4 to 26.7 gets x 10 and width 27 - 10
      // = 17, and its neighbour, starting at 26.7, begins at 27.
      q.width = std::round(center.x + 0.5f * size.x) - q.x;
      q.height = std::round(center.y + 0.5f * size.y) - q.y;
    } else {
      q.x = center.x - 0.5f * size.x;
      q.y = center.y - 0.5f * size.y;
      q.width = size.x;
      q.height = size.y;
    }
    q.angle = p.angle;
    q.flipH = p.flipH;
    q.flipV = p.flipV;
    q.color = color;
    _list.world.push_back(q);
  }

 private:
  // Half of width plus height is never less than half the diagonal: a 30 by 40 picture reaches 35
  // where its corners need 25. A picture that only touches the edge counts as outside.
  bool OnScreen(Vec2 center, Vec2 size) const {
    const Letterbox box = _list.picture.Area();
    const float reach = 0.5f * (std::abs(size.x) + std::abs(size.y));  // covers any rotation
    return center.x + reach > static_cast<float>(box.x) && center.x - reach < static_cast<float>(box.x + box.width) &&
           center.y + reach > static_cast<float>(box.y) && center.y - reach < static_cast<float>(box.y + box.height);
  }

  const ViewProjection& _projection;
  DrawList& _list;
  float _blend;
};

engine::Color Tinted(engine::Color color, const engine::Renderer& r) {
  // White as the fallback leaves the renderer's own colour unchanged when the material has none.
  return color * r.material.ColorOr(engine::Color::White());
}

void DrawSprite(const engine::SpriteRenderer& r, Emitter& out) {
  const engine::Sprite& sprite = r.Shown();
  if (sprite.IsEmpty()) return;
  const engine::Mat4 m = r.GetTransform().DrawnWorldMatrix(out.Blend());
  const auto basis = ScreenBasis::FromMatrix(m);
  if (!basis) return;
  const Vec2 size = sprite.WorldSize();
  // Flipping mirrors the picture about its pivot, like a negative scale would.
  const Vec2 mirror(r.flipX ? -1.0f : 1.0f, r.flipY ? -1.0f : 1.0f);
  // The offset from the pivot to the picture's centre: a 2 by 4 sprite with pivot (0.5, 0) gives
  // (0, 2), and flipY makes it (0, -2), so the picture hangs below the pivot.
  const Vec2 local = (Vec2(0.5f) - sprite.pivot) * size * mirror;
  const Vec2 center(m * glm::vec4(local, 0.0f, 1.0f));
  // The size takes the scale without its sign and the sign becomes a flip, so a negative scale and
  // a set flip on the same axis cancel out.
  const Placement p{center, size * glm::abs(Vec2(basis->scaleX, basis->scaleY)), basis->angle,
                    (basis->scaleX < 0.0f) != r.flipX, (basis->scaleY < 0.0f) != r.flipY};
  out.Add(sprite, p, Tinted(r.color, r));
}

void DrawTiles(const engine::TileMeshRenderer& r, const ViewProjection& projection, const Letterbox& box,
               Emitter& out) {
  const engine::TileMeshRenderer::CellRect cells = TileCellsInView(r, projection, box);
  // This must be the same matrix TileCellsInView uses, or the cells picked there would not be the
  // ones placed here. It is not blended between steps, unlike a sprite's.
  const engine::Mat4 m = r.GetTransform().WorldMatrix();
  const auto basis = ScreenBasis::FromMatrix(m);
  if (!basis) return;
  const Vec2 scale = glm::abs(Vec2(basis->scaleX, basis->scaleY));
  // One negative scale mirrors the layer; two amount to a half turn, which keeps the direction of
  // a tile's own turn.
  const bool mirrored = (basis->scaleX < 0.0f) != (basis->scaleY < 0.0f);
  const engine::Color color = Tinted(r.tint, r);
  r.ForEachTile(cells, [&](const engine::TileMeshRenderer::Tile& tile) {
    const TileOrientation o = TileOrientation::FromFlags(tile.cell.flipX, tile.cell.flipY, tile.cell.flipDiagonal);
    // The picture hangs from the cell's bottom-left corner, (column, -row - 1); a quarter
    // turn swaps its width and height on the grid.
    const bool quarter = o.angle != 0.0f;
    const Vec2 picture = tile.sprite.WorldSize();
    // A 1 by 2 picture on a quarter turn covers 2 by 1 on the grid, so its centre lies (1, 0.5)
    // from the corner. Its width then runs along the grid's y axis, which is why the scale is
    // swapped below as well.
    const Vec2 onGrid = quarter ? Vec2(picture.y, picture.x) : picture;
    const Vec2 corner(static_cast<float>(tile.column), -static_cast<float>(tile.row) - 1.0f);
    const Vec2 center(m * glm::vec4(corner + 0.5f * onGrid, 0.0f, 1.0f));
    // A mirror turns the tile's own quarter turn the other way.
    const Placement p{center, picture * (quarter ? Vec2(scale.y, scale.x) : scale),
                      basis->angle + (mirrored ? -o.angle : o.angle), (basis->scaleX < 0.0f) != o.flipH,
                      (basis->scaleY < 0.0f) != o.flipV};
    out.Add(tile.sprite, p, color);
  });
}

void DrawParticles(const engine::ParticleEffect& effect, Emitter& out) {
  // Static because `dot` refers to it. The drawn size comes from effect.size, whichever sprite is
  // used.
  static const engine::Sprite kSquare{"", 0, 0, 1, 1};
  const engine::Sprite& dot = effect.sprite.IsEmpty() ? kSquare : effect.sprite;
  effect.ForEachParticle([&](const engine::ParticleEffect::Particle& particle) {
    engine::Color color = effect.color;
    color.a *= particle.alpha;
    out.Add(dot, Placement{particle.position, Vec2(effect.size), 0.0f, false, false}, color);
  });
}

}  // namespace

engine::TileMeshRenderer::CellRect TileCellsInView(const engine::TileMeshRenderer& layer,
                                                   const ViewProjection& projection, const Letterbox& box) {
  const engine::Mat4 m = layer.GetTransform().WorldMatrix();
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const engine::TileMeshRenderer::CellRect extent = layer.Extent();
  // A zero determinant means the layer is flattened to a line; it would also be the divisor below.
  if (det == 0.0f || extent.IsEmpty()) return {};
  // The letterbox's corners on the layer's grid.
  Vec2 low(INFINITY), high(-INFINITY);
  for (const Vec2 corner : {Vec2(box.x, box.y), Vec2(box.x + box.width, box.y), Vec2(box.x, box.y + box.height),
                            Vec2(box.x + box.width, box.y + box.height)}) {
    const Vec2 d = projection.ToWorld(corner) - Vec2(m[3]);
    // Undoes the layer's matrix: with a scale of 2, det is 4 and an offset of (6, -4) becomes (3,
    // -2). Taking the extremes of all four corners also covers a turned layer, at the price of
    // some cells out of view.
    const Vec2 local((m[1][1] * d.x - m[1][0] * d.y) / det, (m[0][0] * d.y - m[0][1] * d.x) / det);
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  // Cell (column, row) covers x column..column + 1 and y -row - 1..-row on the grid, and its
  // picture up to `reach` cells right and up from the cell's bottom-left corner.
  const float reach = layer.Reach();
  const auto clamp = [](float v, int lo, int hi) {  // within the extent, so the cast cannot overflow
    // The margin of one keeps a view beside the layer empty: with columns 0 to 9, a view of 50 to
    // 60 becomes 10 to 10, whereas clamping to 9 would pick up the last column.
    return static_cast<int>(std::clamp(v, static_cast<float>(lo) - 1.0f, static_cast<float>(hi) + 1.0f));
  };
  // Rounded outwards. With reach 1, low (2.3, -5.2) and high (6.7, -1.4), this gives columns 1 to
  // 7 and rows 0 to 6 before clamping; rows grow downwards, so the top of the view sets the first
  // row.
  return {clamp(std::floor(low.x - reach), extent.minColumn, extent.maxColumn),
          clamp(std::floor(-high.y - 1.0f), extent.minRow, extent.maxRow),
          clamp(std::ceil(high.x), extent.minColumn, extent.maxColumn),
          clamp(std::ceil(reach - 1.0f - low.y), extent.minRow, extent.maxRow)};
}

const engine::Camera* MainCamera(engine::World& world) {
  if (const engine::GameObject* tagged = world.FindWithTag("MainCamera")) {
    const auto* camera = tagged->GetComponent<engine::Camera>();
    // A tagged object whose camera is missing or switched off does not end the search; the first
    // active camera is used instead.
    if (camera && camera->IsActiveAndEnabled()) return camera;
  }
  const engine::Camera* first = nullptr;
  world.ForEachActive<engine::Camera>([&](const engine::Camera& camera) {
    if (!first) first = &camera;
  });
  return first;
}

void DrawWorld(engine::World& world, DrawList& list) {
  const engine::Camera* camera = MainCamera(world);
  if (!camera) return;
  const float blend = world.GetTime().StepBlend();
  // The camera is blended by the same fraction as the sprites, so that both are shown at the same
  // moment between two steps.
  const engine::Bounds view = camera->ViewBoundsAt(engine::Vec2(camera->GetTransform().DrawnPosition(blend)));
  list.picture = WorldPicture::For(view.Size(), list.letterbox);
  const ViewProjection projection(view, list.picture.Area());
  Emitter out(projection, list, blend);

  struct Entry {
    std::int64_t key;
    const engine::Renderer* renderer;
  };
  std::vector<Entry> entries;
  world.ForEachActive<engine::Renderer>([&](const engine::Renderer& r) {
    if (r.visible) entries.push_back({r.SortKey(), &r});
  });
  // Must stay stable: renderers with equal keys keep the order in which they were visited.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& e : entries) {
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(e.renderer)) {
      DrawSprite(*sprite, out);
    } else if (const auto* tiles = dynamic_cast<const engine::TileMeshRenderer*>(e.renderer)) {
      DrawTiles(*tiles, projection, list.picture.Area(), out);
    }
  }
  // Particles are added after the whole sorted list, so sorting layers have no effect on them.
  world.ForEachActive<engine::ParticleEffect>(
      [&](const engine::ParticleEffect& effect) { DrawParticles(effect, out); });

  for (const engine::DebugDraw::Line& line : world.GetDebugDraw().Lines()) {
    list.lines.push_back({projection.ToOutput(line.from), projection.ToOutput(line.to), line.color});
  }
}

}  // namespace platform
