#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

#include "tmx/Loader.hpp"
#include "tmx/Map.hpp"
#include "tmx/Result.hpp"
#include "tmx/detail/Files.hpp"

namespace tmx::detail {

/// Whether an attribute must be present.
enum class Need : std::uint8_t { Optional, Required };

/// The state of one ParseMap call: the first error, the warnings, the file being read, the
/// budgets, and the caches of external files. Readers return false / nullopt after calling
/// Fail(); the first failure is the one reported.
class Context {
  struct File {
    std::string path;
    std::string_view text;
    const File* outer = nullptr;  // the file that named this one
    // Lines are asked for in document order, so counting resumes from the last answer.
    mutable std::size_t countedTo = 0;
    mutable std::uint32_t linesSoFar = 1;

    std::uint32_t LineAt(std::size_t offset) const;
  };

 public:
  Context(const LoadOptions& options, Map& map);

  /// The map being built; its tilesets and warnings grow as parsing goes on.
  Map& Model() { return _map; }
  const LoadOptions& Options() const { return _options; }
  const Files& FileAccess() const { return _files; }

  /// Root-relative path of the file being read.
  const std::string& FilePath() const { return _file->path; }

  /// Records the error at `at` (in the current file) unless one is recorded already.
  /// Returns false so callers can `return ctx.Fail(...)`.
  bool Fail(pugi::xml_node at, std::string message);
  /// Records an error not tied to a line of the current file.
  bool FailFile(std::string message);
  void Warn(pugi::xml_node at, std::string message);
  bool Failed() const { return _error.has_value(); }
  LoadError TakeError() { return std::move(*_error); }
  /// Adds the count of warnings beyond kMaxWarnings, if any, as a last warning.
  void FinishWarnings();

  /// Parses `text` (the current file's contents) into `doc`, failing with the XML error.
  bool ParseXml(pugi::xml_document& doc, std::string_view text);

  /// Reads attribute `name` of `node` into `out`; leaves `out` alone when absent and optional.
  /// Fails naming element, attribute and the bad text. Supported: int, uint32, double, bool
  /// ("0"/"1"), std::string, Color, std::optional<Color>.
  template <typename T>
  bool Attr(pugi::xml_node node, const char* name, T& out, Need need = Need::Optional);
  /// Reads the attribute `attr` of `node`, found already, into `out`, as Attr does. Readers of
  /// elements that come by the hundred thousand (objects, properties) walk their attributes
  /// once with this instead of looking each name up.
  template <typename T>
  bool Value(pugi::xml_node node, pugi::xml_attribute attr, T& out);
  /// Like Attr for an int, then requires lo <= value <= hi.
  bool IntAttr(pugi::xml_node node, const char* name, int& out, int lo, int hi, Need need = Need::Optional);

  /// Counts `count` objects, points, properties, tiles or frames against kMaxElements.
  bool SpendElements(pugi::xml_node at, std::uint64_t count);
  /// Counts `count` decoded cells against kMaxMapTiles.
  bool SpendCells(pugi::xml_node at, std::uint64_t count);
  /// Before reading the external file `path` named at `at`: counts it against
  /// kMaxExternalFiles and refuses files that nest too deep or name themselves again.
  bool EnterFile(pugi::xml_node at, const std::string& path);

  /// Resolves `reference` as written in the current file, failing at `at` when it may not be
  /// followed.
  std::optional<std::string> Resolve(pugi::xml_node at, std::string_view reference);
  /// Reads the image element `node` into `image`, resolving and (if asked) checking its file.
  bool ReadImage(pugi::xml_node node, Image& image);

  /// While alive, errors and relative paths refer to file `path` with contents `text`.
  class FileScope {
   public:
    FileScope(Context& ctx, std::string path, std::string_view text);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

   private:
    Context& _ctx;
    File _file;
  };

  /// 1-based line of `node` in the current file, 0 when unknown.
  std::uint32_t LineOf(pugi::xml_node node) const;

  /// A parsed external file with its size in elements (what a copy of it spends).
  template <typename T>
  struct Cached {
    T value;
    std::uint64_t weight = 0;
  };
  /// External tilesets (firstGid not set) and templates read so far, by root-relative path.
  /// Element addresses stay valid while more are added.
  std::unordered_map<std::string, Cached<Tileset>> tilesetCache;
  std::unordered_map<std::string, Cached<Object>> templateCache;

 private:
  LoadError ErrorAt(pugi::xml_node at, std::string message) const;

  const LoadOptions& _options;
  Map& _map;
  Files _files;
  const File* _file = nullptr;
  std::optional<LoadError> _error;
  std::size_t _droppedWarnings = 0;
  std::uint64_t _elements = 0;
  std::uint64_t _cells = 0;
  int _externalFiles = 0;
  int _fileDepth = 0;
};

/// "<layer>", for messages.
std::string Tag(pugi::xml_node node);

/// How many elements a copy of the value spends: one per object, point, property, tile and
/// frame, plus one per 64 bytes of text.
std::uint64_t Weight(const Properties& properties);
std::uint64_t Weight(const Object& object);
std::uint64_t Weight(const Tileset& tileset);

}  // namespace tmx::detail
