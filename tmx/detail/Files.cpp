/*
 * Turns the references written in map files into normalised root-relative paths, and reads or
 * probes the files behind them. Resolve works on strings alone, and paths in the form it returns
 * are what Read and Exists expect. Those two use the callbacks in the options when set; otherwise
 * Locate finds the canonical file on disk, in the root first and then in the fallback root. The
 * canonical roots are worked out on the first Locate and kept in _roots for later calls.
 */
#include "tmx/detail/Files.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "tmx/Limits.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

namespace fs = std::filesystem;

// Fills in the message alone; LoadExternal takes just that and reports it at the node that named
// the file.
LoadError Problem(std::string message) { return LoadError{{}, 0, 0, std::move(message)}; }

bool IsAbsolute(std::string_view path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  // "C:..." is absolute on the platforms our maps travel to, so refuse it everywhere.
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// Compares whole path components, so with root /maps the path /maps2/a is outside although the
// strings share a prefix. Both paths must be canonical already, or a ".." or symlink would defeat
// the comparison.
bool IsInside(const fs::path& root, const fs::path& path) {
  auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

Files::Files(const LoadOptions& options) : _options(options) {}

std::optional<std::string> Files::Resolve(std::string_view from, std::string_view reference, std::string& error) {
  if (reference.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  if (reference.find('\0') != std::string_view::npos || IsAbsolute(reference)) {
    error = "absolute path '" + PrintablePath(reference) + "' is not allowed";
    return std::nullopt;
  }
  // The parts are views into `from` and `reference`, joined into a string of their own only at the
  // end.
  std::vector<std::string_view> parts;
  auto split = [&parts](std::string_view text) {
    while (!text.empty()) {
      std::size_t cut = text.find_first_of("/\\");
      std::string_view part = text.substr(0, cut);
      // From "maps/a/level.tmx", "../tiles/x.tsx" starts with maps, a; ".." drops a, giving
      // "maps/tiles/x.tsx". A third ".." in a row would find the list empty and fail.
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    }
    return true;
  };
  std::size_t slash = from.find_last_of('/');
  split(slash == std::string_view::npos ? std::string_view{} : from.substr(0, slash));
  if (!split(reference)) {
    error = "path '" + PrintablePath(reference) + "' leads outside the root folder";
    return std::nullopt;
  }
  // Reached by "." or "tiles/.." written in a file of the root folder itself.
  if (parts.empty()) {
    error = "path '" + PrintablePath(reference) + "' names no file";
    return std::nullopt;
  }
  std::string joined;
  for (std::string_view part : parts) {
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return joined;
}

Result<fs::path> Files::Locate(const std::string& path) const {
  std::error_code ec;
  if (!_roots) {
    // Canonical once; a folder that does not exist stays empty.
    _roots.emplace();
    (*_roots)[0] = fs::canonical(_options.root.empty() ? fs::current_path(ec) : _options.root, ec);
    if (ec) (*_roots)[0].clear();
    if (!_options.fallbackRoot.empty()) {
      (*_roots)[1] = fs::canonical(_options.fallbackRoot, ec);
      if (ec) (*_roots)[1].clear();
    }
  }
  const fs::path& root = (*_roots)[0];
  if (root.empty()) return Problem("the root folder does not exist");
  // Resolves symlinks and needs the file to exist, so IsInside judges the real location.
  fs::path full = fs::canonical(root / fs::path(path), ec);
  // Only a missing file moves on to the fallback root; other errors, and links leading out of the
  // root, are final.
  if (ec == std::errc::no_such_file_or_directory && !(*_roots)[1].empty()) {
    // Missing beside the map: the shared folder's file of that name, which must stay inside it.
    std::error_code fallbackError;
    fs::path shared = fs::canonical((*_roots)[1] / fs::path(path), fallbackError);
    if (fallbackError) return Problem(ec.message() + ", here or in " + (*_roots)[1].generic_string());
    if (!IsInside((*_roots)[1], shared)) return Problem("a symlink leads outside " + (*_roots)[1].generic_string());
    full = std::move(shared);
    ec.clear();
  } else if (ec) {
    return Problem(ec.message());
  } else if (!IsInside(root, full)) {
    return Problem("a symlink leads outside the root folder");
  }
  if (!fs::is_regular_file(full, ec)) return Problem("not a regular file");
  return full;
}

Result<std::string> Files::Read(const std::string& path) const {
  std::string bytes;
  if (_options.readFile) {
    Result<std::string> read = _options.readFile(path);
    if (!read) return Problem(read.Error().message);
    bytes = std::move(read).Value();
  } else {
    Result<fs::path> full = Locate(path);
    if (!full) return full.Error();
    std::error_code ec;
    std::uintmax_t size = fs::file_size(*full, ec);
    if (ec) return Problem(ec.message());
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > kMaxFileBytes) return Problem("file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(*full, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the fail state, so a file that shrank after its size was taken is an
    // error, as is one that did not open.
    if (!in) return Problem("read failed");
  }
  // The first size check for bytes that came from the callback.
  if (bytes.size() > kMaxFileBytes) return Problem("file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  return bytes;
}

// Independent of readFile: setting only one callback leaves the other operation on the disk.
bool Files::Exists(const std::string& path) const {
  if (_options.fileExists) return _options.fileExists(path);
  return Locate(path).Ok();
}

}  // namespace tmx::detail
