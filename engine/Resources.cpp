/*
 * Turns resource names into texts and paths, looking in added texts, mounted folders and the
 * assets folder. Names are checked as strings first, then Places lists where a path may lie,
 * mounted copies ahead of root's own. Find searches by bare name over subfolders and extensions
 * for LoadText, Has and FileOf, while Resolve takes an exact relative path and is the one lookup
 * that uses a mount's fallback. Links can lead anywhere, so ReadFile and Resolve compare real
 * paths with the real folder before giving a result.
 */
#include "engine/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "engine/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In the order tried: a name that already spells out its extension matches first.
constexpr std::string_view kExtensions[] = {"", ".txt", ".tmx"};
// Long names are cut in log lines so a hostile name cannot flood the log.
constexpr std::size_t kMaxLoggedName = 80;

void Warn(std::string_view name, std::string_view what) {
  std::string shown(name.substr(0, kMaxLoggedName));
  if (name.size() > kMaxLoggedName) shown += "...";
  LogWarning("resources: [" + shown + "] " + std::string(what));
}

// Why `name` may not be used as a path under root, or empty when it may. Control bytes are
// refused (rather than escaped) so that the warning can show the name as it is.
std::string UnsafeReason(std::string_view name) {
  if (name.empty()) return "empty name";
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would count as below
    // 0x20.
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return "control byte at offset " + std::to_string(i);
  }
  if (name.find('\\') != std::string_view::npos) return "contains a backslash";
  if (name.front() == '/') return "absolute path";
  // Compares whole components: "a..b" is allowed, "a/../b" is not.
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return "contains '..'";
  }
  return {};
}

// True when `path` lies strictly below `folder`; both absolute and normalised.
bool IsBelow(const fs::path& folder, const fs::path& path) {
  // Goes component by component, so /data/maps2 is not below /data/maps, as a plain string prefix
  // test would claim.
  const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return f == folder.end() && p != path.end();
}

// `path` with every link of its existing part resolved; the rest is only normalised.
std::optional<fs::path> RealPath(const fs::path& path) {
  std::error_code error;
  // Absolute first: weakly_canonical leaves a relative path relative when none of it exists.
  const fs::path absolute = fs::absolute(path, error);
  if (error) return std::nullopt;
  fs::path real = fs::weakly_canonical(absolute, error);
  if (error) return std::nullopt;
  return real;
}

// The names of root's immediate subfolders, sorted.
std::vector<fs::path> SubfolderNames(const fs::path& root) {
  std::vector<fs::path> names;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) names.push_back(it->path().filename());
  }
  // Directory iteration has no defined order; sorting makes the same subfolder win on every
  // machine when several hold a name.
  std::sort(names.begin(), names.end());
  return names;
}

// `root` must already be canonical, as Find delivers it, because it is compared with the file's
// canonical path.
std::optional<std::string> ReadFile(std::string_view name, const fs::path& root, const fs::path& file) {
  std::error_code error;
  const fs::path real = fs::canonical(file, error);
  if (error || !IsBelow(root, real)) {
    Warn(name, "resolves outside the assets folder");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(real, error);
  if (!error && size > Resources::kMaxFileBytes) {
    Warn(name, real.string() + " is " + std::to_string(size) + " bytes, over the 16 MiB limit");
    return std::nullopt;
  }
  std::ifstream in(real, std::ios::binary);
  // On error `size` is the maximum uintmax_t, so it must not reach the allocation. An empty file
  // is no error and gives an empty text.
  std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
  if (error || !in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    Warn(name, "cannot read " + real.string());
    return std::nullopt;
  }
  return text;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

// With "Custom" mounted and falling back on "Maps", "Custom/a.png" gives the mounted folder's
// a.png, then the places of "Maps/a.png", then root's Custom/a.png. Root's own place is always
// last, which Resolve relies on.
std::vector<Resources::Place> Resources::Places(const fs::path& relative, bool withFallback) const {
  std::vector<Place> places;
  if (!relative.empty()) {
    if (const auto mount = _mounts.find(relative.begin()->string()); mount != _mounts.end()) {
      fs::path rest;
      for (auto part = std::next(relative.begin()); part != relative.end(); ++part) rest /= *part;
      const fs::path& folder = mount->second.folder;
      places.push_back({folder, rest.empty() ? folder : (folder / rest).lexically_normal()});
      // The fallback folder's own places, without its fallback: a chain of them never loops.
      const std::string& fallback = mount->second.fallback;
      if (withFallback && !rest.empty() && !fallback.empty()) {
        for (Place& place : Places(fs::path(fallback) / rest)) places.push_back(std::move(place));
      }
    }
  }
  places.push_back({_root, (_root / relative).lexically_normal()});
  return places;
}

Resources::Found Resources::Find(std::string_view name) const {
  if (const std::string reason = UnsafeReason(name); !reason.empty()) {
    Warn(name, "rejected: " + reason);
    return {};
  }
  if (const auto it = _texts.find(name); it != _texts.end()) return {&it->second, {}, {}};

  std::error_code error;
  // The empty prefix comes first, so root itself is searched before its subfolders.
  std::vector<fs::path> prefixes{fs::path()};
  for (fs::path& subfolder : SubfolderNames(_root)) prefixes.push_back(std::move(subfolder));
  // Places vary fastest, then extensions, then prefixes. A mounted copy therefore wins only over
  // the same file name: root's Maps/Level1.txt is found before a Level1.tmx in a folder mounted
  // over "Maps".
  for (const fs::path& prefix : prefixes) {
    for (std::string_view extension : kExtensions) {
      for (const Place& place : Places(prefix / (std::string(name) + std::string(extension)))) {
        if (!fs::is_regular_file(place.path, error)) continue;
        // Made canonical here for the comparison in ReadFile.
        fs::path folder = fs::canonical(place.folder, error);
        if (!error) return {nullptr, std::move(folder), place.path};
      }
    }
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  const Found found = Find(name);
  if (found.text) return *found.text;
  if (found.file.empty()) return std::nullopt;
  return ReadFile(name, found.root, found.file);
}

bool Resources::Has(std::string_view name) const {
  const Found found = Find(name);
  return found.text || !found.file.empty();
}

std::vector<std::string> Resources::NamesStartingWith(std::string_view prefix) const {
  std::set<std::string> names;
  for (const auto& [name, text] : _texts) {
    if (name.starts_with(prefix)) names.insert(name);
  }
  // Where the unqualified search looks: root and its immediate subfolders, mounts included.
  std::vector<std::string> folders{"."};
  for (const fs::path& subfolder : SubfolderNames(_root)) folders.push_back(subfolder.string());
  for (const std::string& folder : folders) {
    for (std::string_view extension : kExtensions) {
      // The empty extension lists full file names, so Level1.tmx yields both "Level1.tmx" and
      // "Level1"; LoadText accepts either.
      for (std::string& name : List(folder, extension)) {
        if (name.starts_with(prefix)) names.insert(std::move(name));
      }
    }
  }
  return {names.begin(), names.end()};
}

void Resources::AddText(std::string name, std::string text) {
  _texts.insert_or_assign(std::move(name), std::move(text));
}

std::optional<fs::path> Resources::FileOf(std::string_view name) const {
  Found found = Find(name);
  if (found.file.empty()) return std::nullopt;
  return std::move(found.file);
}

// Replaces folder and fallback together: mounting a name again without a fallback drops the
// earlier one.
void Resources::Mount(std::string name, fs::path folder, std::string fallback) {
  _mounts.insert_or_assign(std::move(name), MountedFolder{std::move(folder), std::move(fallback)});
}

std::optional<fs::path> Resources::FallbackFolder(std::string_view name) const {
  const auto it = _mounts.find(name);
  if (it == _mounts.end() || it->second.fallback.empty()) return std::nullopt;
  // Goes through Resolve because the fallback folder may itself be mounted over.
  return Resolve(it->second.fallback);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> names;
  if (!UnsafeReason(folder).empty()) return names;
  std::error_code error;
  // Leaves out the fallback, so files found only there are not listed.
  for (const Place& place : Places(fs::path(folder))) {
    for (fs::directory_iterator it(place.path, error), end; !error && it != end; it.increment(error)) {
      const std::string file = it->path().filename().string();
      // The size test skips a file named just ".tmx", which would leave an empty name.
      if (!file.ends_with(extension) || file.size() == extension.size() || !it->is_regular_file(error)) continue;
      std::string stem = file.substr(0, file.size() - extension.size());
      if (UnsafeReason(stem).empty()) names.push_back(std::move(stem));
    }
    error.clear();
  }
  std::sort(names.begin(), names.end());
  // A file present both in the mounted folder and in root's own appears twice until here; unique
  // needs the sort before it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath) const {
  if (const std::string reason = UnsafeReason(relativePath); !reason.empty()) {
    Warn(relativePath, "rejected: " + reason);
    return std::nullopt;
  }
  // Normalised first so that "./Maps/a.tmx" still meets the mount on "Maps". Any ".." was refused
  // above, before normalising could fold it away.
  const std::vector<Place> places = Places(fs::path(relativePath).lexically_normal(), true);
  for (const Place& place : places) {
    std::error_code error;
    const bool last = &place == &places.back();
    // Earlier places count only if they exist. The last, root's own, is taken regardless, so a
    // file that does not exist yet still gets a path.
    if (!last && !fs::exists(place.path, error)) continue;
    const std::optional<fs::path> folder = RealPath(place.folder);
    const std::optional<fs::path> real = RealPath(place.path);
    // Stops instead of trying the next place: an existing entry that leads out of its folder
    // refuses the whole path.
    if (!folder || !real || (*real != *folder && !IsBelow(*folder, *real))) break;  // a mounted folder itself
    // Returns the path as composed, with its links unresolved; the real paths serve only for the
    // check.
    return place.path;
  }
  Warn(relativePath, "resolves outside the assets folder");
  return std::nullopt;
}

}  // namespace engine
