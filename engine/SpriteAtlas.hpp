#pragma once

// The art manifest: every sprite frame of the game's sheets and the animation clips made of
// them, by name. Plain text, one entry per line, '#' starts a comment:
//
//   frame <name> <sheet.png> <x> <y> <w> <h> <pivotX> <pivotY> <pixelsPerUnit>
//   anim  <name> <fps> <loop 0|1> <frame names...>
//
// x, y, w, h are the frame's rectangle in the sheet, pixels from its top left; the pivot is
// in pixels from the frame's top left (it may lie outside the frame). Sheets are plain file
// names in the manifest's own folder. An animation may name frames listed after it.

#include <map>
#include <string>
#include <string_view>

#include "engine/Animator.hpp"
#include "engine/Sprite.hpp"
#include "tmx/Result.hpp"

namespace engine {

class Resources;

class SpriteAtlas final {
 public:
  /// Where the game's manifest lives in the assets folder.
  static constexpr std::string_view kManifest = "Sprites/sprites.txt";

  /// Parses a manifest; `fileName` is its path relative to the assets folder, used in
  /// messages and as the folder of its sheets. On failure the error names the line and what is
  /// wrong ("FILE:LINE: what").
  static tmx::Result<SpriteAtlas> Parse(std::string_view text, std::string_view fileName);
  /// Reads and parses a manifest of the assets folder; a missing file is an error too.
  static tmx::Result<SpriteAtlas> Load(const Resources& resources, std::string_view manifest = kManifest);

  /// The frame of that name (its sheet relative to the assets folder), or nullptr.
  const Sprite* FindFrame(std::string_view name) const;
  /// The clip of that name, its frames resolved, or nullptr.
  const AnimationClip* FindClip(std::string_view name) const;
  const std::map<std::string, Sprite, std::less<>>& Frames() const { return _frames; }
  const std::map<std::string, AnimationClip, std::less<>>& Clips() const { return _clips; }

 private:
  std::map<std::string, Sprite, std::less<>> _frames;
  std::map<std::string, AnimationClip, std::less<>> _clips;
};

}  // namespace engine
