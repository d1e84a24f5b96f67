/*
 * Carries the state shared while one map is read: the chain of open files, the first error, the
 * warnings and the running totals held against limits. Readers pull attributes through Attr and
 * IntAttr, which report bad input through Fail and return false, so a failure travels up as a
 * plain bool. EnterFile checks whether another file may be opened, and a FileScope then makes it
 * current. Errors, line numbers and relative paths all refer to whichever file is current.
 */
#include "tmx/detail/Context.hpp"

#include <algorithm>
#include <cstring>

#include "tmx/Limits.hpp"
#include "tmx/detail/Text.hpp"

namespace tmx::detail {
namespace {

template <typename T>
std::optional<T> ParseAs(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<T, Color>) {
    return ParseColor(text);
  } else {
    return ParseNumber<T>(text);
  }
}

// Completes the "must be ..." part of an error. bool has to be tested before the unsigned case,
// because std::is_unsigned_v<bool> is true.
template <typename T>
const char* Expected() {
  if constexpr (std::is_same_v<T, bool>)
    return "0 or 1";
  else if constexpr (std::is_same_v<T, Color>)
    return "a colour like #RRGGBB or #AARRGGBB";
  else if constexpr (std::is_same_v<T, double>)
    return "a number";
  else if constexpr (std::is_unsigned_v<T>)
    return "a non-negative integer";
  else
    return "an integer";
}

}  // namespace

std::string Tag(pugi::xml_node node) { return "<" + Printable(node.name()) + ">"; }

Context::Context(const LoadOptions& options, Map& map) : _options(options), _map(map), _files(options) {}

// Cost of a property list, nested members included. Long strings add one per 64 bytes of name and
// value together: a 10-byte name with a 118-byte value costs 1 + 128 / 64 = 3.
std::uint64_t Weight(const Properties& properties) {
  std::uint64_t weight = 0;
  for (const Property& p : properties) weight += 1 + (p.name.size() + p.value.size()) / 64 + Weight(p.members);
  return weight;
}

std::uint64_t Weight(const Object& object) {
  return 1 + object.points.size() + (object.name.size() + object.type.size() + (object.text ? object.text->text.size() : 0)) / 64 +
         Weight(object.properties);
}

std::uint64_t Weight(const Tileset& tileset) {
  std::uint64_t weight = 1 + Weight(tileset.properties);
  for (const TilesetTile& tile : tileset.tiles) {
    weight += 1 + tile.animation.size() + Weight(tile.properties) + tile.image.path.size() / 64;
    for (const Object& object : tile.collision) weight += Weight(object);
  }
  return weight;
}

std::uint32_t Context::File::LineAt(std::size_t offset) const {
  offset = std::min(offset, text.size());
  // The saved count covers only text before `countedTo`, so an earlier offset has to recount from
  // the start.
  if (offset < countedTo) {
    countedTo = 0;
    linesSoFar = 1;
  }
  // memchr skips whole lines at a time: an object's line is asked for, and maps have many.
  const char* p = text.data() + countedTo;
  const char* const end = text.data() + offset;
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
    ++linesSoFar;
    ++p;
  }
  countedTo = offset;
  return linesSoFar;
}

std::uint32_t Context::LineOf(pugi::xml_node node) const {
  std::ptrdiff_t offset = node ? node.offset_debug() : -1;
  return _file && offset >= 0 ? _file->LineAt(static_cast<std::size_t>(offset)) : 0;
}

// An empty node, or no current file, leaves line and offset at 0, so the error names at most the
// file.
LoadError Context::ErrorAt(pugi::xml_node at, std::string message) const {
  LoadError error{_file ? _file->path : std::string{}, 0, 0, std::move(message)};
  std::ptrdiff_t offset = at ? at.offset_debug() : -1;
  if (_file && offset >= 0) {
    error.offset = static_cast<std::size_t>(offset);
    error.line = _file->LineAt(error.offset);
  }
  return error;
}

// Keeps only the first error, so callers further up may fail again without hiding the cause. The
// constant false lets a caller write `return Fail(...)`.
bool Context::Fail(pugi::xml_node at, std::string message) {
  if (!_error) _error = ErrorAt(at, std::move(message));
  return false;
}

bool Context::FailFile(std::string message) { return Fail(pugi::xml_node{}, std::move(message)); }

// Past the cap, warnings are only counted, which bounds memory on a map with endless findings.
void Context::Warn(pugi::xml_node at, std::string message) {
  if (_map.warnings.size() >= kMaxWarnings) {
    ++_droppedWarnings;
    return;
  }
  _map.warnings.push_back(ErrorAt(at, std::move(message)).ToString());
}

// Call once, after the last Warn: the dropped count is not reset, so a second call would add the
// summary again. The summary may take the list one past the cap.
void Context::FinishWarnings() {
  if (_droppedWarnings == 0) return;
  _map.warnings.push_back(LoadError{_map.path, 0, 0, std::to_string(_droppedWarnings) + " more warnings"}.ToString());
}

bool Context::ParseXml(pugi::xml_document& doc, std::string_view text) {
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (parsed) return true;
  LoadError error{_file ? _file->path : std::string{}, 0, 0, std::string("XML error: ") + parsed.description()};
  if (parsed.offset >= 0) {
    error.offset = static_cast<std::size_t>(parsed.offset);
    // Counts in `text` itself, so a line is found even with no current file; the qualifier is
    // needed because the member LineOf hides the free function.
    error.line = detail::LineOf(text, error.offset);
  }
  if (!_error) _error = std::move(error);
  return false;
}

// A missing optional attribute succeeds and leaves `out` alone, so the caller's default survives.
// A present but empty one still goes through Value.
template <typename T>
bool Context::Attr(pugi::xml_node node, const char* name, T& out, Need need) {
  pugi::xml_attribute attr = node.attribute(name);
  if (attr) return Value(node, attr, out);
  if (need == Need::Required) return Fail(node, Tag(node) + " missing '" + name + "'");
  return true;
}

// Writes `out` only once the text has parsed, so a failure leaves the old value in place.
template <typename T>
bool Context::Value(pugi::xml_node node, pugi::xml_attribute attr, T& out) {
  std::string_view text = attr.value();
  if constexpr (std::is_same_v<T, std::string>) {
    out.assign(text);
  } else if constexpr (std::is_same_v<T, std::optional<Color>>) {
    std::optional<Color> color = ParseColor(text);
    if (!color) {
      return Fail(
          node, Tag(node) + " '" + attr.name() + "' must be " + Expected<Color>() + ", not '" + Printable(text) + "'");
    }
    out = color;
  } else {
    std::optional<T> value = ParseAs<T>(text);
    if (!value) {
      return Fail(node,
                  Tag(node) + " '" + attr.name() + "' must be " + Expected<T>() + ", not '" + Printable(text) + "'");
    }
    out = *value;
  }
  return true;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here; a new type needs its own line.
template bool Context::Attr<int>(pugi::xml_node, const char*, int&, Need);
template bool Context::Attr<std::uint32_t>(pugi::xml_node, const char*, std::uint32_t&, Need);
template bool Context::Attr<double>(pugi::xml_node, const char*, double&, Need);
template bool Context::Attr<bool>(pugi::xml_node, const char*, bool&, Need);
template bool Context::Attr<std::string>(pugi::xml_node, const char*, std::string&, Need);
template bool Context::Attr<Color>(pugi::xml_node, const char*, Color&, Need);
template bool Context::Attr<std::optional<Color>>(pugi::xml_node, const char*, std::optional<Color>&, Need);
template bool Context::Value<std::uint32_t>(pugi::xml_node, pugi::xml_attribute, std::uint32_t&);
template bool Context::Value<double>(pugi::xml_node, pugi::xml_attribute, double&);
template bool Context::Value<bool>(pugi::xml_node, pugi::xml_attribute, bool&);
template bool Context::Value<std::string>(pugi::xml_node, pugi::xml_attribute, std::string&);

bool Context::IntAttr(pugi::xml_node node, const char* name, int& out, int lo, int hi, Need need) {
  // Starting from `out` keeps the default when the attribute is missing, but that default must
  // then also lie within lo..hi.
  int value = out;
  if (!Attr(node, name, value, need)) return false;
  if (value < lo || value > hi) {
    return Fail(node, Tag(node) + " '" + name + "' must be " + std::to_string(lo) + ".." + std::to_string(hi) +
                          ", not " + std::to_string(value));
  }
  out = value;
  return true;
}

// Adds to one total for the whole Context, not per file or layer; reaching the limit exactly is
// still allowed.
bool Context::SpendElements(pugi::xml_node at, std::uint64_t count) {
  _elements += count;
  if (_elements <= kMaxElements) return true;
  return Fail(at, "more than " + std::to_string(kMaxElements) + " objects, points, properties and tiles");
}

bool Context::SpendCells(pugi::xml_node at, std::uint64_t count) {
  _cells += count;
  if (_cells <= kMaxMapTiles) return true;
  return Fail(at, "the tile layers hold more than " + std::to_string(kMaxMapTiles) + " tiles together");
}

// Only checks and counts; the FileScope does the opening. The walk covers files still open, so
// a.tx naming b.tsx naming a.tx fails, while two references to a.tx one after the other pass.
bool Context::EnterFile(pugi::xml_node at, const std::string& path) {
  for (const File* file = _file; file; file = file->outer) {
    if (file->path == path) return Fail(at, "'" + PrintablePath(path) + "' refers back to itself");
  }
  if (_fileDepth >= kMaxNestingDepth) {
    return Fail(at, "tilesets and templates nest deeper than " + std::to_string(kMaxNestingDepth));
  }
  // Unlike the depth, this count never goes down when a file closes.
  if (++_externalFiles > kMaxExternalFiles) {
    return Fail(at, "more than " + std::to_string(kMaxExternalFiles) + " tileset and template files");
  }
  return true;
}

// Resolves against the current file, so the FileScope of the file holding `at` must be the
// innermost one.
std::optional<std::string> Context::Resolve(pugi::xml_node at, std::string_view reference) {
  std::string error;
  std::optional<std::string> path = Files::Resolve(FilePath(), reference, error);
  if (!path) Fail(at, Tag(at) + " " + error);
  return path;
}

bool Context::ReadImage(pugi::xml_node node, Image& image) {
  if (!Attr(node, "source", image.source) || !IntAttr(node, "width", image.width, 0, INT32_MAX) ||
      !IntAttr(node, "height", image.height, 0, INT32_MAX) || !Attr(node, "trans", image.transparent)) {
    return false;
  }
  // Without a source there is nothing to resolve, so `path` stays as it was and the image counts
  // as read.
  if (image.source.empty()) {
    if (node.child("data")) Warn(node, Tag(node) + " with embedded image data: the image is ignored");
    return true;
  }
  std::optional<std::string> path = Resolve(node, image.source);
  if (!path) return false;
  image.path = std::move(*path);
  if (_options.checkImages && !_files.Exists(image.path)) {
    return Fail(node, "image '" + PrintablePath(image.source) + "' not found (" + PrintablePath(image.path) + ")");
  }
  return true;
}

// Links the new file in front of the current one. The context keeps a pointer to this object's
// `_file`, so the scope must stay where it was built.
Context::FileScope::FileScope(Context& ctx, std::string path, std::string_view text)
    : _ctx(ctx), _file{std::move(path), text, ctx._file} {
  _ctx._file = &_file;
  ++_ctx._fileDepth;
}

// Restores the file that was current before, which is right only if scopes end in reverse order of
// creation.
Context::FileScope::~FileScope() {
  _ctx._file = _file.outer;
  --_ctx._fileDepth;
}

}  // namespace tmx::detail
