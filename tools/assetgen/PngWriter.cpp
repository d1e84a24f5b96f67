/*
 * Saves an Image as a PNG file through libpng. WritePng flattens the pixels into bytes, builds the
 * row pointers and owns the file handle, while Encode makes the libpng calls and reports success
 * as a bool. That split lets WritePng close the file on success and failure alike before it
 * throws.
 */
#include "tools/assetgen/PngWriter.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Replaces libpng's default warning handler, which prints to stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

/// The libpng calls, kept free of C++ objects with destructors because libpng reports errors
/// by longjmp. Returns false on any failure.
bool Encode(std::FILE* file, png_uint_32 width, png_uint_32 height, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error in the calls below jumps back here with a nonzero result and takes the cleanup
  // path. png and info are not changed after setjmp, so their values are still valid after the
  // jump.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::vector<png_byte> bytes;
  bytes.reserve(image.Pixels().size() * 4);
  for (Rgba c : image.Pixels()) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height()));
  // The pointers lead into `bytes`, so it must be complete before they are taken and stay alive
  // until Encode returns. For a picture 10 pixels wide, row 3 starts at byte 3 * 10 * 4 = 120.
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = bytes.data() + y * static_cast<std::size_t>(image.Width()) * 4;

  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) throw std::runtime_error(path.string() + ": cannot write the file");
  const bool ok = Encode(file, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), rows);
  // Buffered data may not reach the disk until the close, so a failed fclose counts as a failed
  // write too.
  const bool closed = std::fclose(file) == 0;
  if (!ok || !closed) throw std::runtime_error(path.string() + ": PNG encoding failed");
}

}  // namespace assetgen
