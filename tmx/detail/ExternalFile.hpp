#pragma once

// Reading the external files a map names (tilesets, templates): each at most once per map.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

#include "tmx/detail/Context.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {

/// The external file `reference`, named at `at`, as `read(root)` makes it, where `root` is the
/// file's root element and must be a <`kind`>. Served from `cache` after the first read; the
/// file's root-relative path goes to `resolved` when given. Null after a failure, which has
/// been reported to `ctx`.
template <typename T, typename Read>
const Context::Cached<T>* LoadExternal(Context& ctx, pugi::xml_node at, std::string_view reference,
                                       std::string_view kind,
                                       std::unordered_map<std::string, Context::Cached<T>>& cache, Read read,
                                       std::string* resolved = nullptr) {
  std::optional<std::string> path = ctx.Resolve(at, reference);
  if (!path) return nullptr;
  if (resolved) *resolved = *path;
  if (auto cached = cache.find(*path); cached != cache.end()) return &cached->second;
  if (!ctx.EnterFile(at, *path)) return nullptr;
  Result<std::string> text = ctx.FileAccess().Read(*path);
  if (!text) {
    ctx.Fail(at, "cannot read " + std::string(kind) + " '" + PrintablePath(reference) + "' (" + PrintablePath(*path) +
                     "): " + text.Error().message);
    return nullptr;
  }
  Context::FileScope scope(ctx, *path, *text);
  pugi::xml_document doc;
  if (!ctx.ParseXml(doc, *text)) return nullptr;
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != kind) {
    ctx.Fail(root, "expected <" + std::string(kind) + ">, found " + Tag(root));
    return nullptr;
  }
  std::optional<T> value = read(root, *path);
  if (!value) return nullptr;
  const std::uint64_t weight = Weight(*value);
  auto [entry, added] = cache.emplace(*path, Context::Cached<T>{std::move(*value), weight});
  return &entry->second;
}

}  // namespace tmx::detail
