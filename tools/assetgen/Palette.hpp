#pragma once

#include <array>
#include <optional>
#include <string>

#include "tools/assetgen/Image.hpp"
#include "tools/assetgen/TextFile.hpp"

namespace assetgen {

/// The one colour table all pixel art is written in: each colour has a one-character key.
/// The key '.' is always transparent.
class Palette {
 public:
  static constexpr char kTransparent = '.';

  /// Reads lines "KEY #RRGGBB[AA] [name]"; a key may be any printable character but '.', '#'.
  static Palette Parse(TextFile& file);

  bool Has(char key) const { return key == kTransparent || _colors[Slot(key)].has_value(); }
  /// The colour of a known key (transparent for '.').
  Rgba Color(char key) const { return key == kTransparent ? Rgba{} : _colors[Slot(key)].value_or(Rgba{}); }
  /// Throws at `pos` when `key` is not in the palette; `what` says where it was used.
  void Check(const SourcePos& pos, char key, const std::string& what) const;
  int Size() const;

 private:
  static std::size_t Slot(char key) { return static_cast<unsigned char>(key); }
  std::array<std::optional<Rgba>, 256> _colors{};
};

}  // namespace assetgen
