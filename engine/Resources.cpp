#include "engine/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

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
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return "control byte at offset " + std::to_string(i);
  }
  if (name.find('\\') != std::string_view::npos) return "contains a backslash";
  if (name.front() == '/') return "absolute path";
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return "contains '..'";
  }
  return {};
}

// True when `path` lies strictly below `folder`; both absolute and normalised.
bool IsBelow(const fs::path& folder, const fs::path& path) {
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

// Root first, then its immediate subfolders in sorted order.
std::vector<fs::path> SearchFolders(const fs::path& root) {
  std::vector<fs::path> subfolders;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) subfolders.push_back(it->path());
  }
  std::sort(subfolders.begin(), subfolders.end());
  subfolders.insert(subfolders.begin(), root);
  return subfolders;
}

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
  std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
  if (error || !in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    Warn(name, "cannot read " + real.string());
    return std::nullopt;
  }
  return text;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

Resources::Found Resources::Find(std::string_view name) const {
  if (const std::string reason = UnsafeReason(name); !reason.empty()) {
    Warn(name, "rejected: " + reason);
    return {};
  }
  if (const auto it = _texts.find(name); it != _texts.end()) return {&it->second, {}, {}};

  std::error_code error;
  fs::path root = fs::canonical(_root, error);
  if (error) return {};
  for (const fs::path& folder : SearchFolders(root)) {
    for (std::string_view extension : kExtensions) {
      fs::path candidate = folder / (std::string(name) + std::string(extension));
      if (fs::is_regular_file(candidate, error)) return {nullptr, std::move(root), std::move(candidate)};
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

void Resources::AddText(std::string name, std::string text) {
  _texts.insert_or_assign(std::move(name), std::move(text));
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath) const {
  if (const std::string reason = UnsafeReason(relativePath); !reason.empty()) {
    Warn(relativePath, "rejected: " + reason);
    return std::nullopt;
  }
  const fs::path path = (_root / relativePath).lexically_normal();
  const std::optional<fs::path> root = RealPath(_root);
  const std::optional<fs::path> real = RealPath(path);
  if (!root || !real || !IsBelow(*root, *real)) {
    Warn(relativePath, "resolves outside the assets folder");
    return std::nullopt;
  }
  return path;
}

}  // namespace engine
