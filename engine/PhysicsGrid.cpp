/*
 * Keeps shape indices in a grid of square cells, each cell a linked list threaded through one
 * shared node array. Insert checks the box, grows the grid when its cells fall outside, then links
 * one node per covered cell; Remove finds those cells again from the stored box and puts the nodes
 * on a free list. RayCast runs Tidy once enough nodes have been linked, which makes the lists
 * contiguous again.
 */
#include "engine/PhysicsGrid.hpp"

namespace engine {

RestingGrid::Range RestingGrid::RangeOf(const b2AABB& box) {
  // Both ends are inclusive, so a box from 0 to 2 on an axis takes cells 0 and 1.
  return {CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
}

bool RestingGrid::Covers(const Range& r) const {
  // With no cells yet this fails for every range, so the first insertion goes through Grow.
  return r.x0 >= _x0 && r.y0 >= _y0 && r.x1 < _x0 + _width && r.y1 < _y0 + _height;
}

// Makes room for `r` and what the members take (with half as much again on each side, so that
// a level built piece by piece grows the grid a few times only) and places every member again.
bool RestingGrid::Grow(const Range& r) {
  const bool first = _members.empty();
  const std::int64_t x0 = first ? r.x0 : std::min(_used.x0, r.x0);
  const std::int64_t y0 = first ? r.y0 : std::min(_used.y0, r.y0);
  const std::int64_t x1 = first ? r.x1 : std::max(_used.x1, r.x1);
  const std::int64_t y1 = first ? r.y1 : std::max(_used.y1, r.y1);
  // Cells 0 to 9 give a pad of 10 / 2 + 8 = 13, hence a width of 36 starting at -13.
  const std::int64_t padX = (x1 - x0 + 1) / 2 + 8;
  const std::int64_t padY = (y1 - y0 + 1) / 2 + 8;
  const std::int64_t width = x1 - x0 + 1 + 2 * padX;
  const std::int64_t height = y1 - y0 + 1 + 2 * padY;
  // Checked in 64 bits before any member changes, so a refusal leaves the grid as it was.
  if (width * height > kMaxCells || x0 - padX < INT32_MIN / 2 || x1 + padX > INT32_MAX / 2 ||
      y0 - padY < INT32_MIN / 2 || y1 + padY > INT32_MAX / 2) {
    return false;
  }
  _x0 = static_cast<int>(x0 - padX);
  _y0 = static_cast<int>(y0 - padY);
  _width = static_cast<int>(width);
  _height = static_cast<int>(height);
  _heads.assign(static_cast<std::size_t>(width * height), -1);
  _nodes.clear();
  _freeNode = -1;
  for (const int shape : _members) Link(shape, RangeOf(_slots[static_cast<std::size_t>(shape)].box));
  return true;
}

void RestingGrid::Tidy() {
  std::vector<Node> tidy;
  tidy.reserve(_nodes.size());
  for (int& head : _heads) {
    const int first = static_cast<int>(tidy.size());
    for (int n = head; n >= 0; n = _nodes[static_cast<std::size_t>(n)].next) {
      // `next` names the slot the following push will fill; the last node of the cell is corrected
      // below.
      tidy.push_back({_nodes[static_cast<std::size_t>(n)].shape, static_cast<int>(tidy.size()) + 1});
    }
    if (static_cast<int>(tidy.size()) == first) continue;
    tidy.back().next = -1;
    head = first;
  }
  _nodes = std::move(tidy);
  // Only linked nodes were copied, so the old free list has nothing left to point to.
  _freeNode = -1;
  _untidy = 0;
}

void RestingGrid::Link(int shape, const Range& r) {
  _untidy += static_cast<std::size_t>(r.x1 - r.x0 + 1) * static_cast<std::size_t>(r.y1 - r.y0 + 1);
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      int& head = Head(x, y);
      int node;
      if (_freeNode >= 0) {
        node = _freeNode;
        _freeNode = _nodes[static_cast<std::size_t>(node)].next;
        _nodes[static_cast<std::size_t>(node)] = {shape, head};
      } else {
        node = static_cast<int>(_nodes.size());
        _nodes.push_back({shape, head});
      }
      head = node;
    }
  }
}

bool RestingGrid::Insert(int shape, const b2AABB& box) {
  if (!std::isfinite(box.lowerBound.x + box.lowerBound.y + box.upperBound.x + box.upperBound.y)) return false;
  if (std::abs(box.lowerBound.x) > 1e8f || std::abs(box.lowerBound.y) > 1e8f || std::abs(box.upperBound.x) > 1e8f ||
      std::abs(box.upperBound.y) > 1e8f) {
    return false;
  }
  const Range r = RangeOf(box);
  // 64 by 64 cells just passes; 65 by 64, or 4160, does not.
  if (std::int64_t{r.x1 - r.x0 + 1} * std::int64_t{r.y1 - r.y0 + 1} > kMaxCellsPerShape) return false;
  // Grow must run before the shape joins `_members`, or it would be linked twice.
  if (!Covers(r) && !Grow(r)) return false;
  const auto index = static_cast<std::size_t>(shape);
  if (index >= _slots.size()) _slots.resize(index + 1);
  _slots[index].box = box;
  _slots[index].memberAt = static_cast<int>(_members.size());
  _used = _members.empty() ? r
                           : Range{std::min(_used.x0, r.x0), std::min(_used.y0, r.y0), std::max(_used.x1, r.x1),
                                   std::max(_used.y1, r.y1)};
  _members.push_back(shape);
  Link(shape, r);
  return true;
}

// The shape must be in the grid: its `memberAt` is used as an index unchecked.
void RestingGrid::Remove(int shape) {
  const auto index = static_cast<std::size_t>(shape);
  const int at = _slots[index].memberAt;
  const Range r = RangeOf(_slots[index].box);
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      // `link` points at the head or at the previous node's `next`, so one write unlinks either
      // way.
      for (int* link = &Head(x, y); *link >= 0; link = &_nodes[static_cast<std::size_t>(*link)].next) {
        Node& node = _nodes[static_cast<std::size_t>(*link)];
        if (node.shape != shape) continue;
        const int freed = *link;
        *link = node.next;
        node.next = _freeNode;
        _freeNode = freed;
        break;
      }
    }
  }
  _slots[static_cast<std::size_t>(_members.back())].memberAt = at;
  _members[static_cast<std::size_t>(at)] = _members.back();
  _members.pop_back();
  // Comes last because, when the shape is itself the last member, the swap above has just written
  // its `memberAt`.
  _slots[index].memberAt = -1;
}

}  // namespace engine
