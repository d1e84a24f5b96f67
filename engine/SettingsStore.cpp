#include "engine/SettingsStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "game-settings 1";
constexpr std::string_view kHeaderName = "game-settings ";
constexpr std::string_view kEndTag = "end ";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kPreviousSuffix = ".prev";
constexpr std::string_view kDamagedSuffix = ".damaged-";
// Past this many backups a damaged file is left where it is (and overwritten by the next save).
constexpr int kMaxBackups = 1000;

// ---- Text format ----

std::uint32_t Crc32(std::string_view bytes) {
  // The whole text is at most kMaxSettingsFileBytes, so its length fits zlib's uInt.
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(bytes.size())));
}

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

// True when all of `text` is one unsigned number.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

SettingsParseResult Fail(std::string error) { return {{}, std::move(error)}; }

std::string LinePrefix(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// Why the first line of `text` is not the header, or empty when it is.
std::string HeaderProblem(std::string_view text) {
  const std::string_view header = text.substr(0, text.find('\n'));
  if (header == kHeader) return {};
  if (header.size() == text.size() && kHeader.starts_with(text)) return "truncated: no end line";
  if (header.starts_with(kHeader) && header.substr(kHeader.size()) == "\r") {
    return "line 1: CR LF line ends, the game writes LF only";
  }
  std::uint32_t version = 0;
  if (header.starts_with(kHeaderName) && ParseWhole(header.substr(kHeaderName.size()), version)) {
    return "line 1: unsupported format version " + std::to_string(version) + " (this game reads 1)";
  }
  return "line 1: not a settings file (the first line should be \"" + std::string(kHeader) + "\")";
}

// Reads "end <count> <crc>", the crc as exactly 8 hex digits.
bool ParseEndLine(std::string_view line, std::size_t& count, std::uint32_t& crc) {
  const std::string_view fields = line.substr(kEndTag.size());
  const std::size_t space = fields.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view crcText = fields.substr(space + 1);
  return ParseWhole(fields.substr(0, space), count) && crcText.size() == 8 && ParseWhole(crcText, crc, 16);
}

// Parses the entry lines in `body`, whose first line is line 2 of the file.
SettingsParseResult ParseEntries(std::string_view body) {
  SettingsValues values;
  std::size_t lineNumber = 2;
  for (std::size_t start = 0; start < body.size(); ++lineNumber) {
    const std::size_t end = body.find('\n', start);  // body ends with '\n'
    const std::string_view line = body.substr(start, end - start);
    start = end + 1;
    if (values.size() == kMaxSettingsEntries) {
      return Fail("more than " + std::to_string(kMaxSettingsEntries) + " entries");
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Fail(LinePrefix(lineNumber) + "not a key=value entry");
    const std::string_view key = line.substr(0, equals);
    if (const std::string problem = SettingsKeyProblem(key); !problem.empty()) {
      return Fail(LinePrefix(lineNumber) + "bad key: " + problem);
    }
    const std::string quotedKey = "\"" + std::string(key) + "\"";
    const std::string_view digits = line.substr(equals + 1);
    std::int32_t value = 0;
    const auto [parsedEnd, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (parsedEnd != digits.data() + digits.size() || error == std::errc::invalid_argument) {
      return Fail(LinePrefix(lineNumber) + "value of " + quotedKey + " is not a decimal integer");
    }
    if (error == std::errc::result_out_of_range) {
      return Fail(LinePrefix(lineNumber) + "value of " + quotedKey + " is out of the 32-bit range");
    }
    if (!values.emplace(key, value).second) {
      return Fail(LinePrefix(lineNumber) + "duplicate key " + quotedKey);
    }
  }
  return {std::move(values), {}};
}

// ---- Values shared by both stores ----

std::int32_t Lookup(const SettingsValues& values, std::string_view key) {
  const auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

// Stores the value unless the key is refused; true when the values changed.
bool Store(SettingsValues& values, std::string_view key, std::int32_t value) {
  if (const std::string problem = SettingsKeyProblem(key); !problem.empty()) {
    LogWarning("settings: key refused, nothing stored: " + problem);
    return false;
  }
  const auto it = values.find(key);
  if (it != values.end()) {
    if (it->second == value) return false;
    it->second = value;
    return true;
  }
  if (values.size() >= kMaxSettingsEntries) {
    LogWarning("settings: key \"" + std::string(key) + "\" refused, already " + std::to_string(kMaxSettingsEntries) +
               " keys");
    return false;
  }
  values.emplace(key, value);
  return true;
}

bool Erase(SettingsValues& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

// ---- Files ----

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

void Warn(const fs::path& path, std::string_view what) {
  LogWarning("settings: [" + path.string() + "] " + std::string(what));
}

// Writes `text` to a new `path` and waits until it is on disk. Empty on success, else why not.
std::string WriteSynced(const fs::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + path.filename().string() + ": " + ErrnoText();
  std::string problem;
  for (std::size_t done = 0; done < text.size() && problem.empty();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EINTR) {
      problem = "cannot write " + path.filename().string() + ": " + ErrnoText();
    }
  }
  if (problem.empty() && ::fsync(fd) != 0) {
    problem = "cannot flush " + path.filename().string() + ": " + ErrnoText();
  }
  if (::close(fd) != 0 && problem.empty()) {
    problem = "cannot close " + path.filename().string() + ": " + ErrnoText();
  }
  return problem;
}

std::string Rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (!error) return {};
  return "cannot rename " + from.filename().string() + " to " + to.filename().string() + ": " + error.message();
}

// An exclusive lock on a settings folder for as long as it lives: the stores of other windows
// wait for it before they read or write there. Best effort: where the folder cannot be opened
// or the file system has no locks, the save goes ahead unlocked (and fails if it must).
class FolderLock final {
 public:
  explicit FolderLock(const fs::path& folder) : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (_fd >= 0) {
      while (::flock(_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Makes the renames in the folder durable. Best effort: some file systems refuse to sync a
  // folder, and by then the new file is complete under its final name anyway.
  void SyncFolder() const {
    if (_fd >= 0) ::fsync(_fd);
  }

 private:
  int _fd;
};

// The whole file, or why it cannot be a settings file before its text is even looked at.
SettingsParseResult ReadAndParse(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return Fail("not a regular file");
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return Fail("cannot read: " + error.message());
  if (size > kMaxSettingsFileBytes) {
    return Fail("file is " + std::to_string(size) + " bytes, over the 1 MiB limit");
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return Fail("cannot read the file");
  return ParseSettingsText(text);
}

// Renames a damaged file to the first free `<name>.damaged-N`; says where it went, or why not.
std::string KeepAside(const fs::path& path) {
  for (int n = 1; n <= kMaxBackups; ++n) {
    const fs::path backup = WithSuffix(path, std::string(kDamagedSuffix) + std::to_string(n));
    std::error_code error;
    if (fs::exists(fs::symlink_status(backup, error))) continue;
    if (std::string problem = Rename(path, backup); !problem.empty()) return problem;
    return "kept aside as " + backup.filename().string();
  }
  return "not kept aside: " + std::to_string(kMaxBackups) + " backups exist already";
}

// Only a save makes `path`, and as a plain file; anything else found there (a folder, a link)
// would fail every save, so it is kept aside like a damaged file.
void KeepAsideUnlessPlainFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status) || fs::is_regular_file(status)) return;
  Warn(path, "not a regular file; " + KeepAside(path));
}

}  // namespace

std::string SettingsKeyProblem(std::string_view key) {
  if (key.empty()) return "empty key";
  if (key.size() > kMaxSettingsKeyBytes) {
    return "key is " + std::to_string(key.size()) + " bytes, longer than " + std::to_string(kMaxSettingsKeyBytes);
  }
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto byte = static_cast<unsigned char>(key[i]);
    if (byte < '!' || byte > '~' || byte == '=') {
      char text[80];
      std::snprintf(text, sizeof text, "byte 0x%02x at offset %zu (keys are visible ASCII without '=')",
                    static_cast<unsigned>(byte), i);
      return text;
    }
  }
  return {};
}

SettingsParseResult ParseSettingsText(std::string_view text) {
  if (text.empty()) return Fail("empty file");
  if (text.size() > kMaxSettingsFileBytes) {
    return Fail("file is " + std::to_string(text.size()) + " bytes, over the 1 MiB limit");
  }
  if (std::string problem = HeaderProblem(text); !problem.empty()) return Fail(std::move(problem));
  const std::size_t headerEnd = text.find('\n');
  if (text.back() != '\n' || headerEnd == text.size() - 1) return Fail("truncated: no end line");

  const std::size_t endStart = text.rfind('\n', text.size() - 2) + 1;
  const std::string_view endLine = text.substr(endStart, text.size() - 1 - endStart);
  if (!endLine.starts_with(kEndTag)) return Fail("truncated: no end line");
  std::size_t count = 0;
  std::uint32_t storedCrc = 0;
  if (!ParseEndLine(endLine, count, storedCrc)) {
    const auto lineNumber = static_cast<std::size_t>(std::count(text.begin(), text.begin() + endStart, '\n')) + 1;
    return Fail(LinePrefix(lineNumber) + "bad end line (expected \"end <entries> <8 hex digits>\")");
  }
  if (const std::uint32_t actualCrc = Crc32(text.substr(0, endStart)); actualCrc != storedCrc) {
    return Fail("checksum mismatch: the end line says " + Hex8(storedCrc) + ", the contents give " + Hex8(actualCrc));
  }

  SettingsParseResult result = ParseEntries(text.substr(headerEnd + 1, endStart - headerEnd - 1));
  if (result.Ok() && result.values.size() != count) {
    return Fail("the end line says " + std::to_string(count) + " entries, the file has " +
                std::to_string(result.values.size()));
  }
  return result;
}

std::string FormatSettingsText(const SettingsValues& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) {
    assert(SettingsKeyProblem(key).empty());
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  const std::uint32_t crc = Crc32(text);
  text += kEndTag;
  text += std::to_string(values.size());
  text += ' ';
  text += Hex8(crc);
  text += '\n';
  return text;
}

// ---- MemorySettingsStore ----

std::int32_t MemorySettingsStore::GetInt(std::string_view key) const { return Lookup(_values, key); }
void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) { Store(_values, key, value); }
bool MemorySettingsStore::HasKey(std::string_view key) const { return _values.contains(key); }
void MemorySettingsStore::DeleteKey(std::string_view key) { Erase(_values, key); }

// ---- FileSettingsStore ----

// What is on disk: the values of the first good copy, and whether settings.txt is that copy
// (then the next save keeps it as .prev).
struct FileSettingsStore::Committed {
  SettingsValues values;
  bool mainIsGood = false;
};

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, std::function<void()> afterSave)
    : _folder(std::move(folder)), _afterSave(std::move(afterSave)) {
  std::error_code error;
  fs::create_directories(_folder, error);
  if (error) {
    _notKeptReason = "cannot create the settings folder " + _folder.string() + ": " + error.message();
    Warn(_folder, "cannot create the settings folder: " + error.message() + "; starting from defaults");
    return;
  }
  const FolderLock lock(_folder);
  // A temporary file is only ever left by a save that did not finish (a save in progress
  // holds the lock); what it holds was never committed.
  const fs::path temp = WithSuffix(FilePath(), kTempSuffix);
  if (fs::remove(temp, error)) LogInfo("settings: [" + temp.string() + "] removed an unfinished save");
  _values = ReadCommitted().values;
}

FileSettingsStore::~FileSettingsStore() { Flush(); }

std::int32_t FileSettingsStore::GetInt(std::string_view key) const { return Lookup(_values, key); }
bool FileSettingsStore::HasKey(std::string_view key) const { return _values.contains(key); }

void FileSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  if (!Store(_values, key, value)) return;
  _unsaved.insert_or_assign(std::string(key), value);
  _dirty = true;
}

void FileSettingsStore::DeleteKey(std::string_view key) {
  if (!Erase(_values, key)) return;
  _unsaved.insert_or_assign(std::string(key), std::nullopt);
  _dirty = true;
}

std::filesystem::path FileSettingsStore::FilePath() const { return _folder / kFileName; }

FileSettingsStore::Committed FileSettingsStore::ReadCommitted() const {
  Committed committed;
  const fs::path file = FilePath();
  const LoadOutcome main = LoadCopy(file, committed.values);
  if (main == LoadOutcome::Loaded) {
    committed.mainIsGood = true;
    return committed;
  }
  const fs::path previous = WithSuffix(file, kPreviousSuffix);
  const LoadOutcome backup = LoadCopy(previous, committed.values);
  if (backup == LoadOutcome::Loaded) {
    LogInfo("settings: [" + previous.string() + "] using the previous copy");
  } else if (main == LoadOutcome::Damaged || backup == LoadOutcome::Damaged) {
    LogInfo("settings: no good copy left, starting from defaults");
  }
  return committed;
}

FileSettingsStore::LoadOutcome FileSettingsStore::LoadCopy(const std::filesystem::path& path, SettingsValues& values) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return LoadOutcome::Missing;
  SettingsParseResult result = ReadAndParse(path);
  if (result.Ok()) {
    values = std::move(result.values);
    return LoadOutcome::Loaded;
  }
  Warn(path, "damaged, " + result.error + "; " + KeepAside(path));
  return LoadOutcome::Damaged;
}

void FileSettingsStore::Flush() {
  if (!_dirty) return;
  _dirty = false;
  const FolderLock lock(_folder);
  // Another window may have saved since this store last looked: start from what it saved.
  Committed disk = ReadCommitted();
  for (const auto& [key, value] : _unsaved) {
    if (value) {
      Store(disk.values, key, *value);
    } else {
      Erase(disk.values, key);
    }
  }
  const fs::path file = FilePath();
  const fs::path temp = WithSuffix(file, kTempSuffix);
  const fs::path previous = WithSuffix(file, kPreviousSuffix);
  KeepAsideUnlessPlainFile(temp);
  KeepAsideUnlessPlainFile(previous);
  std::string problem = WriteSynced(temp, FormatSettingsText(disk.values));
  if (problem.empty() && disk.mainIsGood) problem = Rename(file, previous);
  if (problem.empty()) problem = Rename(temp, file);
  if (!problem.empty()) {
    std::error_code error;
    fs::remove(temp, error);
    Warn(file, "not saved, " + problem + "; the changes stay for this session and are tried again with the next one");
    return;
  }
  lock.SyncFolder();
  _unsaved.clear();
  _values = std::move(disk.values);
  if (_afterSave) _afterSave();
}

}  // namespace engine
