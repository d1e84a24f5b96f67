#pragma once

// Persistent settings: text keys to 32-bit integers, 0 when absent.
//
// Keys are 1 to 64 bytes of visible ASCII ('!' to '~') other than '='; spaces are refused
// because they cannot be seen at the end of a key in the file. Every other key is refused
// with a warning and nothing is stored.
//
// File format, version 1: text with '\n' line ends, keys in byte order, values in decimal.
//   game-settings 1
//   Coin=120
//   CurrentLevel=3
//   end 2 135baa88
// The last line holds the number of entries and the CRC-32 (zlib's, 8 lowercase hex digits)
// of every byte before it, so a cut or damaged file is noticed. A file that differs from
// this form in any way (including a hand edit that leaves the checksum stale) is damaged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

constexpr std::size_t kMaxSettingsKeyBytes = 64;
/// More keys than this are refused; the game uses a few per level.
constexpr std::size_t kMaxSettingsEntries = 4096;
/// Bigger settings files are treated as damaged without being read.
constexpr std::uintmax_t kMaxSettingsFileBytes = std::uintmax_t{1} << 20;

using SettingsValues = std::map<std::string, std::int32_t, std::less<>>;

/// Why `key` cannot be stored, as a short phrase; empty when it can.
std::string SettingsKeyProblem(std::string_view key);

struct SettingsParseResult {
  SettingsValues values;  ///< Empty unless Ok().
  std::string error;      ///< One line saying what is wrong (with its line number); empty when good.
  bool Ok() const { return error.empty(); }
};

/// Parses the whole text of a settings file. Accepts any bytes; never throws on bad input.
SettingsParseResult ParseSettingsText(std::string_view text);

/// The file text for `values`, whose keys must all be valid (see SettingsKeyProblem).
/// ParseSettingsText gives the same values back.
std::string FormatSettingsText(const SettingsValues& values);

/// The store the game talks to. Main thread only.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  /// The value stored under `key`; 0 when absent (or the key is invalid).
  virtual std::int32_t GetInt(std::string_view key) const = 0;
  /// Stores `value` under `key`. An invalid key, or a new key beyond kMaxSettingsEntries,
  /// logs a warning and stores nothing.
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  /// Every key and its value, in key order.
  virtual const SettingsValues& Values() const = 0;
  /// Removes `key`; nothing happens when it is absent.
  virtual void DeleteKey(std::string_view key) = 0;
  /// Makes the changes since the last flush permanent. The world calls it at the end of every
  /// frame, so changes made during one frame cost one save.
  virtual void Flush() = 0;
  /// Why the changes last for this session only, for the player to see; empty while they are
  /// kept (or were never meant to be, as in tests and scripted runs).
  virtual std::string NotKeptReason() const { return {}; }
};

/// Settings held in memory only: for tests and headless runs, and for a game that has no folder
/// to keep them in (`notKeptReason` then says why).
class MemorySettingsStore final : public SettingsStore {
 public:
  explicit MemorySettingsStore(std::string notKeptReason = {}) : _notKeptReason(std::move(notKeptReason)) {}

  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Flush() override {}
  std::string NotKeptReason() const override { return _notKeptReason; }

  const SettingsValues& Values() const override { return _values; }

 private:
  SettingsValues _values;
  std::string _notKeptReason;
};

/// Settings kept in memory and saved in `<folder>/settings.txt` by Flush (and when the store
/// is destroyed).
///
/// Several stores (game windows) may share a folder. A save holds an exclusive lock on the
/// folder, reads the committed file, applies on top only the keys this store changed since its
/// last save, and writes the result; so a key another store saved is never undone by a store
/// that merely loaded it earlier. After a save, Values() also shows what the others saved.
///
/// A save writes `settings.txt.tmp`, fsyncs it, renames the current file (when good) to
/// `settings.txt.prev`, renames the new one over `settings.txt`, then fsyncs the folder; a
/// crash at any point leaves the last committed values readable. A `settings.txt.tmp` or
/// `settings.txt.prev` that is not a plain file (a folder, a link) is first kept aside as a
/// damaged file is, with a warning. A save that fails logs one warning and the changes stay in
/// memory, to be tried again with the next change.
///
/// Loading never fails: a damaged `settings.txt` is renamed to `settings.txt.damaged-N`
/// (the first N from 1 not yet taken, so earlier backups survive), a warning names the file
/// and the fault, and `settings.txt.prev` is used instead; when that is damaged too (kept
/// aside the same way) or missing, the store starts empty. A leftover temporary file is
/// removed.
class FileSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.txt";

  /// Creates `folder` (and its parents) when missing and loads the settings found there.
  /// Problems are logged as warnings; the store is always usable. `afterSave`, when given, runs
  /// after every save that succeeded, e.g. to carry the file on to storage of its own (a
  /// browser's database, where the folder lives in memory).
  explicit FileSettingsStore(std::filesystem::path folder, std::function<void()> afterSave = {});
  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;
  ~FileSettingsStore() override;

  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  /// Saves when something changed since the last flush; otherwise touches nothing.
  void Flush() override;
  /// Set when the folder could not be created.
  std::string NotKeptReason() const override { return _notKeptReason; }

  const SettingsValues& Values() const override { return _values; }
  /// `<folder>/settings.txt`.
  std::filesystem::path FilePath() const;

 private:
  struct Committed;
  enum class LoadOutcome { Loaded, Missing, Damaged };

  Committed ReadCommitted() const;
  static LoadOutcome LoadCopy(const std::filesystem::path& path, SettingsValues& values);

  std::filesystem::path _folder;
  std::function<void()> _afterSave;
  SettingsValues _values;
  // Keys changed since the last successful save: the new value, or nullopt when deleted.
  std::map<std::string, std::optional<std::int32_t>, std::less<>> _unsaved;
  // A change came since the last flush (a failed save is retried only after a new change).
  bool _dirty = false;
  std::string _notKeptReason;
};

}  // namespace engine
