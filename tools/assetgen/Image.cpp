/*
 * Composites and enlarges true-colour pictures. Blit passes each covered pixel through Over, which
 * blends straight-alpha colours in integer arithmetic, and Scaled repeats pixels without
 * smoothing.
 */
#include "tools/assetgen/Image.hpp"

namespace assetgen {

Image::Image(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, fill) {}

namespace {

Rgba Over(Rgba dst, Rgba src) {
  if (src.a == 255 || dst.a == 0) return src;
  if (src.a == 0) return dst;
  // Past the early returns the source alpha is at least 1, so oa is never zero as a divisor.
  // Source 200 at alpha 128 over an opaque 100 gives da = 127, oa = 255 and (25600 + 12700 + 127)
  // / 255 = 150; adding oa / 2 rounds to nearest.
  const int sa = src.a;
  const int da = dst.a * (255 - sa) / 255;
  const int oa = sa + da;
  auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da + oa / 2) / oa); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<std::uint8_t>(oa)};
}

}  // namespace

void Image::Blit(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.Height(); ++sy) {
    for (int sx = 0; sx < src.Width(); ++sx) {
      if (!Contains(x + sx, y + sy)) continue;
      Set(x + sx, y + sy, Over(At(x + sx, y + sy), src.At(sx, sy)));
    }
  }
}

Image Image::Scaled(int factor) const {
  Image out(_width * factor, _height * factor);
  for (int y = 0; y < out.Height(); ++y) {
    // With factor 2, output column 5 reads source column 2.
    for (int x = 0; x < out.Width(); ++x) out.Set(x, y, At(x / factor, y / factor));
  }
  return out;
}

}  // namespace assetgen
