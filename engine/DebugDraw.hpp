#pragma once

#include <vector>

#include "engine/Math.hpp"

namespace engine {

/// Debug lines for the development view (--debug-draw). When off, nothing is kept, so drawing
/// calls cost nothing and never change play. Lines live for the frame they were drawn in.
class DebugDraw final {
 public:
  struct Line {
    Vec2 from;
    Vec2 to;
    Color color;
  };

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  void DrawLine(Vec2 from, Vec2 to, Color color) {
    if (_enabled) _lines.push_back({from, to, color});
  }
  const std::vector<Line>& Lines() const { return _lines; }
  void Clear() { _lines.clear(); }

 private:
  bool _enabled = false;
  std::vector<Line> _lines;
};

}  // namespace engine
