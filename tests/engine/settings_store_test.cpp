/*
 * Exercises the settings text format, the in-memory store and the file store, from single keys up
 * to a whole game frame. The file tests work in a scratch folder and play out a save's life there:
 * values change in memory, a flush writes settings.txt.tmp, the current file becomes
 * settings.txt.prev, and the new one takes its name. Many of them put the folder into a chosen
 * state first, then open a store on it and compare its values, the files left behind and the
 * captured log. Log captures are opened just before the step under test, so warning counts cover
 * that step alone. Table-driven tests wipe the settings folder between cases wherever files of one
 * case could affect the next.
 */
#include "engine/SettingsStore.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/World.hpp"
#include "tests/support/scratch_files.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// caller opens a store on it. Binary mode keeps line ends and NUL bytes as given, and earlier
// content is replaced.
void WriteFile(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// A settings file around `entries` ("key=value\n" lines) with a correct checksum, so that only
// the entries (or the stated count, or the header) can be at fault.
std::string Sealed(std::string_view entries, std::optional<std::size_t> count = std::nullopt,
                   std::string_view header = "game-settings 1") {
  std::string text = std::string(header) + "\n" + std::string(entries);
  // Counts newlines, so an empty line counts as an entry: "Coin=1\n\n" gives 2. The stated count
  // then agrees with the lines, and the parser has only the line itself to object to.
  const auto lines = static_cast<std::size_t>(std::count(entries.begin(), entries.end(), '\n'));
  // The checksum covers the header and the entries but not the end line, which has to carry it.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  char end[64];
  // The checksum is padded to eight lower-case hex digits. The longest line takes 4 + 20 + 1 + 8 +
  // 1 characters and a terminator, 35 bytes, so 64 is enough.
  std::snprintf(end, sizeof end, "end %zu %08lx\n", count.value_or(lines), crc);
  return text + end;
}

std::size_t WarningCount(const LogCapture& log) {
  return static_cast<std::size_t>(
      std::count_if(log.Lines().begin(), log.Lines().end(),
                    [](const LogCapture::Line& line) { return line.level == LogLevel::Warning; }));
}

// While alive, a write that takes a file past a few bytes fails as on a full disk (EFBIG),
// whoever runs the test: folder permissions do not stop root.
class FullDisk final {
 public:
  // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that an
  // oversized write returns EFBIG instead.
  FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    // Starting from the saved limits keeps the hard limit as it was; only then may an ordinary
    // user raise the soft limit again in the destructor.
    rlimit limit = _saved;
    // The header line alone is 16 bytes, so even a settings file without entries runs into this
    // limit. It holds for the whole process, so an instance should live no longer than the save it
    // is meant to spoil.
    limit.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &_saved);
    // Restored after the limit, the reverse of the constructor, so the signal is never deadly
    // while the small limit is in force.
    std::signal(SIGXFSZ, _handler);
  }
  // Not copyable, because a copy's destructor would lift the limit while the other object still
  // counts on it.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  void (*_handler)(int);
  rlimit _saved{};
};

// ---- The text format ----

TEST(ParseSettingsText, FormatGivesBackTheSameValues) {
  // The edges of what the format can hold: no entries, both ends of the 32-bit range, a key of the
  // greatest length, and a key of punctuation without '=', which ends the key on a line.
  const SettingsValues cases[] = {
      {},
      {{"Coin", 120}, {"CurrentLevel", 3}},
      {{"Low", INT32_MIN}, {"High", INT32_MAX}, {"Zero", 0}, {"Minus", -1}},
      {{std::string(kMaxSettingsKeyBytes, 'k'), 1}, {"!#$%&'()*+,-./:;<>?@[\\]^_`{|}~", 2}},
  };
  for (const SettingsValues& values : cases) {
    SCOPED_TRACE(values.size());
    const SettingsParseResult result = ParseSettingsText(FormatSettingsText(values));
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.values, values);
  }
  // The example in SettingsStore.hpp, byte for byte.
  EXPECT_EQ(FormatSettingsText({{"Coin", 120}, {"CurrentLevel", 3}}),
            "game-settings 1\nCoin=120\nCurrentLevel=3\nend 2 135baa88\n");
}

TEST(ParseSettingsText, NamesWhatIsWrong) {
  const std::string good = FormatSettingsText({{"Coin", 5}, {"Level", 2}});
  std::string staleChecksum = good;
  // The replacement has the same length and leaves two entries, so the header, count and layout
  // stay right and only the checksum can give the change away.
  staleChecksum.replace(staleChecksum.find("Coin=5"), 6, "Coin=6");

  struct Case {
    const char* name;
    std::string text;
    // Part of the expected message, looked up with find, so a case may leave out the line number
    // or the key.
    const char* error;
  };
  // The good text is 16 + 7 + 8 + 15 = 46 bytes, so the cut at half, 23, falls exactly after
  // "Coin=5\n": the lines that remain are well formed and only the missing end line shows the
  // loss. The garbage bytes need an explicit length because a plain C string would stop at the
  // first NUL.
  const Case cases[] = {
      {"empty", "", "empty file"},
      {"cut inside the header", "game-set", "truncated: no end line"},
      {"header only", "game-settings 1\n", "truncated: no end line"},
      {"cut in the entries", good.substr(0, good.size() / 2), "truncated: no end line"},
      {"end line cut short", good.substr(0, good.size() - 3), "truncated: no end line"},
      {"no final newline", good.substr(0, good.size() - 1), "truncated: no end line"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a settings file"},
      {"windows line ends", "game-settings 1\r\nend 0 00000000\r\n", "line 1: CR LF line ends"},
      {"newer format", Sealed("Coin=1\n", std::nullopt, "game-settings 2"), "line 1: unsupported format version 2"},
      {"other program's file", "game-settings of another program\n", "line 1: not a settings file"},
      {"stale checksum", staleChecksum, "checksum mismatch"},
      {"bad end line", "game-settings 1\nCoin=1\nend x 1234abcd\n", "line 3: bad end line"},
      {"short checksum", "game-settings 1\nend 0 1234abc\n", "line 2: bad end line"},
      {"duplicate key", Sealed("Coin=1\nLevel=1\nCoin=2\n"), "line 4: duplicate key \"Coin\""},
      {"above 32 bits", Sealed("Coin=2147483648\n"), "line 2: value of \"Coin\" is out of the 32-bit range"},
      {"below 32 bits", Sealed("Coin=-2147483649\n"), "line 2: value of \"Coin\" is out of the 32-bit range"},
      {"far above 64 bits", Sealed("Coin=99999999999999999999999\n"), "out of the 32-bit range"},
      {"not a number", Sealed("Coin=12a\n"), "line 2: value of \"Coin\" is not a decimal integer"},
      {"plus sign", Sealed("Coin=+1\n"), "is not a decimal integer"},
      {"space before value", Sealed("Coin= 1\n"), "is not a decimal integer"},
      {"empty value", Sealed("Coin=\n"), "is not a decimal integer"},
      {"no equals sign", Sealed("Coin\n"), "line 2: not a key=value entry"},
      {"empty line", Sealed("Coin=1\n\n"), "line 3: not a key=value entry"},
      {"empty key", Sealed("=1\n"), "line 2: bad key: empty key"},
      {"space in key", Sealed("Star 1=3\n"), "line 2: bad key: byte 0x20 at offset 4"},
      {"key too long", Sealed(std::string(65, 'k') + "=1\n"), "bad key: key is 65 bytes, longer than 64"},
      {"more entries than stated", Sealed("Coin=1\n", 2), "the end line says 2 entries, the file has 1"},
      {"oversized", std::string(kMaxSettingsFileBytes + 1, '#'), "over the 1 MiB limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsParseResult result = ParseSettingsText(c.text);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    // A failed parse hands out no values, not even the entries read before the bad line.
    EXPECT_TRUE(result.values.empty());
  }
}

TEST(ParseSettingsText, AcceptsAtMostTheEntryLimit) {
  SettingsValues values;
  // The numbers make the keys distinct, Key0 to Key4095, so the duplicate check cannot step in
  // before the limit does.
  for (std::size_t i = 0; i < kMaxSettingsEntries; ++i) values.emplace("Key" + std::to_string(i), 1);
  std::string entries;
  for (const auto& [key, value] : values) entries += key + "=1\n";
  EXPECT_TRUE(ParseSettingsText(Sealed(entries)).Ok());
  // Sealed counts the extra line too and states 4097, so neither the count nor the checksum is
  // wrong and only the limit can refuse the text.
  const SettingsParseResult tooMany = ParseSettingsText(Sealed(entries + "Extra=1\n"));
  EXPECT_EQ(tooMany.error, "more than 4096 entries");
}

// ---- Memory store ----

TEST(MemorySettingsStore, StoresReadsAndDeletes) {
  MemorySettingsStore store;
  EXPECT_EQ(store.GetInt("Level"), 0);
  EXPECT_FALSE(store.HasKey("Level"));
  store.SetInt("Level", 3);
  store.SetInt("Level", 4);
  store.SetInt("Coin", 0);
  store.SetInt("Low", INT32_MIN);
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_TRUE(store.HasKey("Coin"));  // stored zero is still a key
  EXPECT_EQ(store.GetInt("Low"), INT32_MIN);
  store.DeleteKey("Level");
  // Deleting a key that was never set does nothing.
  store.DeleteKey("Never");
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level"), 0);
  // The deleted key leaves no entry with value 0 behind, while the Coin that was set to 0 stays.
  EXPECT_EQ(store.Values(), (SettingsValues{{"Coin", 0}, {"Low", INT32_MIN}}));
}

TEST(MemorySettingsStore, RefusesNewKeysBeyondTheEntryLimit) {
  MemorySettingsStore store;
  for (std::size_t i = 0; i < kMaxSettingsEntries; ++i) store.SetInt("Key" + std::to_string(i), 1);
  LogCapture log;
  store.SetInt("OneTooMany", 1);
  EXPECT_FALSE(store.HasKey("OneTooMany"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"OneTooMany\" refused, already 4096 keys"));
  store.SetInt("Key0", 2);  // changing a key is still fine
  EXPECT_EQ(store.GetInt("Key0"), 2);
  // Deleting frees a place, so the key refused above is now accepted.
  store.DeleteKey("Key1");
  store.SetInt("OneTooMany", 1);
  EXPECT_TRUE(store.HasKey("OneTooMany"));
  // The one refusal is all that was logged; changing, deleting and adding within the limit are
  // silent.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// ---- File store ----

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    _base = test::MakeScratchFolder("settings_test");
    // A fatal failure in SetUp keeps the test body from running, so no test works on paths built
    // from an empty base.
    ASSERT_FALSE(_base.empty());
  }
  void TearDown() override {
    std::error_code error;
    // ReadOnlyFolder... may leave the folder without write permission, and then its files could
    // not be removed. The error code overload is used because a test may have left no such folder,
    // which would otherwise throw.
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(_base);
  }

  // SetUp does not create this folder, so a test can see the store create it or prepare it in its
  // own way.
  fs::path Folder() const { return _base / "prefs"; }
  fs::path File() const { return Folder() / "settings.txt"; }
  fs::path File(std::string_view suffix) const {
    fs::path path = File();
    // The += operator appends without a separator: ".tmp" gives settings.txt.tmp beside the main
    // file, where / would give a path below it.
    path += suffix;
    return path;
  }
  // The main file parses cleanly and holds exactly `values`.
  void ExpectCleanFile(const SettingsValues& values) const {
    const SettingsParseResult result = ParseSettingsText(test::ReadFile(File()));
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.values, values);
    // A finished save has renamed its temporary file, so one still present means the save stopped
    // halfway.
    EXPECT_FALSE(fs::exists(File(".tmp")));
  }

  fs::path _base;
};

TEST_F(SettingsFolder, MissingFolderAndFileGiveDefaultsAndNoWrites) {
  LogCapture log;
  FileSettingsStore store(Folder());
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_TRUE(store.Values().empty());
  EXPECT_EQ(store.GetInt("CurrentLevel"), 0);
  EXPECT_FALSE(fs::exists(File()));

  // GetInt already returned 0 for the missing key, yet storing 0 is a change: it creates the key,
  // and the next flush has to write it.
  store.SetInt("Coin", 0);
  EXPECT_FALSE(fs::exists(File()));  // saved by the flush at the end of the frame
  store.Flush();
  ExpectCleanFile({{"Coin", 0}});
  // Nothing changes, so nothing is written: the removed file stays removed.
  fs::remove(File());
  store.SetInt("Coin", 0);
  store.DeleteKey("Never");
  store.Flush();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFolder, ValuesPersistAcrossReopening) {
  const SettingsValues expected = {
      {"Coin", INT32_MAX}, {"CurrentLevel", 3}, {"Level", 4}, {"Star1", 3}, {"Star2", INT32_MIN}};
  LogCapture log;
  {
    // There is no Flush in this block: the store's destructor saves the pending changes, and the
    // reopened store depends on that.
    FileSettingsStore store(Folder());
    store.SetInt("CurrentLevel", 2);
    store.SetInt("CurrentLevel", 3);
    store.SetInt("Level", 4);
    store.SetInt("Star1", 3);
    store.SetInt("Star2", INT32_MIN);
    store.SetInt("Sound", 1);
    store.SetInt("Coin", INT32_MAX);
    // Set and deleted before any save, so the key must not show up in the file at all.
    store.DeleteKey("Sound");
  }
  FileSettingsStore reopened(Folder());
  EXPECT_EQ(reopened.Values(), expected);
  EXPECT_EQ(reopened.GetInt("Star2"), INT32_MIN);
  EXPECT_FALSE(reopened.HasKey("Sound"));
  ExpectCleanFile(expected);
  EXPECT_TRUE(log.Lines().empty());
}

// Players' files from the first release must keep loading, and the writer must not drift.
TEST_F(SettingsFolder, ReadsAndWritesTheFirstFileFormat) {
  const std::string fixture = test::ReadFile(fs::path(GAME_TEST_DATA) / "engine" / "settings" / "version1.txt");
  fs::create_directories(Folder());
  WriteFile(File(), fixture);
  LogCapture log;
  FileSettingsStore store(Folder());
  EXPECT_EQ(
      store.Values(),
      (SettingsValues{
          {"Coin", 1234}, {"CurrentLevel", 4}, {"Level", 4}, {"Sound", 1}, {"Star1", 3}, {"Star2", 2}, {"Star3", 1}}));
  // Comparing the bytes, not just the values, fixes the entry order, the line ends and the
  // checksum form as well.
  EXPECT_EQ(FormatSettingsText(store.Values()), fixture);
  store.SetInt("Coin", 1235);
  store.Flush();
  // The save moves the old file to .prev rather than writing it anew, so it must match the fixture
  // byte for byte.
  EXPECT_EQ(test::ReadFile(File(".prev")), fixture);  // the last good copy
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFolder, BothStoresRefuseTheSameKeys) {
  struct Case {
    const char* name;
    std::string key;
    const char* warning;
  };
  // Offsets count bytes from 0: the space in "Star 1" is at 4, and the two-byte letter in the
  // non-ASCII key is reported by its first byte, 0xc3 at 1. The key with a NUL needs its length of
  // 5, or it would shrink to the valid key "Co".
  const Case cases[] = {
      {"empty", "", "empty key"},
      {"too long", std::string(kMaxSettingsKeyBytes + 1, 'k'), "65 bytes, longer than 64"},
      {"equals sign", "a=b", "byte 0x3d at offset 1"},
      {"space", "Star 1", "byte 0x20 at offset 4"},
      {"newline", "Coin\n", "byte 0x0a at offset 4"},
      {"nul", std::string("Co\0in", 5), "byte 0x00 at offset 2"},
      {"non-ASCII", "M\xc3\xbcnze", "byte 0xc3 at offset 1"},
      {"delete", "\x7f", "byte 0x7f at offset 0"},
  };
  MemorySettingsStore memory;
  FileSettingsStore file(Folder());
  // The list type is spelled out because the two pointers have different types, from which no
  // common element type would be deduced.
  for (SettingsStore* store : std::initializer_list<SettingsStore*>{&memory, &file}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      LogCapture log;
      store->SetInt(c.key, 1);
      EXPECT_FALSE(store->HasKey(c.key));
      EXPECT_EQ(store->GetInt(c.key), 0);
      // The capture is new for each case, so this shows that SetInt warns once and that asking for
      // a bad key with HasKey or GetInt logs nothing.
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Lines()[0].text;
    }
    // Exactly 64 bytes is still allowed; the "too long" case above has 65.
    const std::string longest(kMaxSettingsKeyBytes, 'k');
    store->SetInt(longest, 1);
    EXPECT_EQ(store->GetInt(longest), 1);
    store->Flush();
  }
  // None of the refused keys reached the file, where a single one would make the whole file
  // unreadable to the parser.
  ExpectCleanFile({{std::string(kMaxSettingsKeyBytes, 'k'), 1}});
}

TEST_F(SettingsFolder, ACrashDuringASaveLosesNothingCommitted) {
  struct Case {
    const char* name;
    std::string tempText;  // what the interrupted save had written
    bool mainMovedToPrevious;
  };
  // A valid file with a value that was never committed: a store that took up a leftover temporary
  // file would show Coin=7 instead of 6.
  const std::string next = Sealed("Coin=7\n");
  const Case cases[] = {
      {"temporary file complete, not renamed", next, false},
      {"temporary file half written", next.substr(0, next.size() / 2), false},
      {"current file moved to .prev, temporary not renamed", next, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    {
      FileSettingsStore store(Folder());
      store.SetInt("Coin", 5);
      // Both changes go into the one save made when the block ends, so settings.txt holds Coin=6
      // and there is no .prev yet.
      store.SetInt("Coin", 6);
    }
    // The moment between the two renames of a save, when no settings.txt exists and the committed
    // values are found only in .prev.
    if (c.mainMovedToPrevious) fs::rename(File(), File(".prev"));
    WriteFile(File(".tmp"), c.tempText);

    LogCapture log;
    FileSettingsStore store(Folder());
    EXPECT_EQ(store.Values(), (SettingsValues{{"Coin", 6}}));
    EXPECT_FALSE(fs::exists(File(".tmp")));
    // An interrupted save is an expected state, not damage, so the player's log gets no warning.
    EXPECT_EQ(WarningCount(log), 0u);
    // Saving must also work from the recovered state, including the case where there is no main
    // file to move to .prev.
    store.SetInt("Level", 1);
    store.Flush();
    ExpectCleanFile({{"Coin", 6}, {"Level", 1}});
  }
}

TEST_F(SettingsFolder, DamagedFileIsKeptAsideAndThePreviousCopyUsed) {
  const std::string good = FormatSettingsText({{"Coin", 5}, {"Level", 2}});
  std::string wrongChecksum = good;
  wrongChecksum.replace(wrongChecksum.find("Coin=5"), 6, "Coin=9");
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // The ELF literal is split because the hex escape would otherwise take in the E as another
  // digit. 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits
  // instead of refused.
  const Case cases[] = {
      {"empty", "", "empty file"},
      {"truncated", good.substr(0, good.size() - 10), "truncated"},
      {"garbage",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0",
                   12),
       "not a settings file"},
      {"wrong checksum", wrongChecksum, "checksum mismatch"},
      {"duplicate keys", Sealed("Coin=5\nCoin=6\n"), "duplicate key \"Coin\""},
      {"value out of 32-bit range", Sealed("Coin=4294967296\n"), "out of the 32-bit range"},
      {"over 1 MiB", std::string(kMaxSettingsFileBytes + 1, '\n'), "over the 1 MiB limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder for each case also restarts the numbering, so the backup is always
    // .damaged-1.
    fs::remove_all(Folder());
    {
      FileSettingsStore store(Folder());
      store.SetInt("Coin", 5);
      store.Flush();
      store.SetInt("Level", 2);  // settings.txt.prev now holds Coin=5 alone
    }
    WriteFile(File(), c.text);

    LogCapture log;
    FileSettingsStore store(Folder());
    // Level was only in the damaged file, so falling back to .prev loses that last save but keeps
    // the one before it.
    EXPECT_EQ(store.Values(), (SettingsValues{{"Coin", 5}}));
    // Fatal, because the messages below read the first log line, which must exist.
    ASSERT_EQ(WarningCount(log), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings: [" + File().string() + "] damaged")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.problem)) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept aside as settings.txt.damaged-1"));
    EXPECT_EQ(test::ReadFile(File(".damaged-1")), c.text);

    store.SetInt("Coin", 7);
    store.Flush();
    ExpectCleanFile({{"Coin", 7}});
    // The damaged file was moved away at opening, so the later save finds nothing to report.
    EXPECT_EQ(WarningCount(log), 1u);
  }
}

TEST_F(SettingsFolder, WithNoGoodCopyLeftDefaultsAreUsed) {
  struct Case {
    const char* name;
    // No value means the file does not exist; an empty string means it exists with no bytes, which
    // counts as damaged.
    std::optional<std::string> main;
    std::optional<std::string> previous;
    std::size_t warnings;
  };
  const std::string good = FormatSettingsText({{"Coin", 5}});
  // The cut at 20 bytes keeps the 16-byte header line and "Coin", so the previous copy ends inside
  // an entry. Each damaged copy brings its own warning, hence 2 when both are bad.
  const Case cases[] = {
      {"damaged file, no previous copy", "garbage", std::nullopt, 1},
      {"both copies damaged", "garbage", good.substr(0, 20), 2},
      {"no file, damaged previous copy", std::nullopt, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    if (c.main) WriteFile(File(), *c.main);
    if (c.previous) WriteFile(File(".prev"), *c.previous);

    LogCapture log;
    FileSettingsStore store(Folder());
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(WarningCount(log), c.warnings);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "starting from defaults"));
    if (c.main) {
      EXPECT_EQ(test::ReadFile(File(".damaged-1")), *c.main);
    }
    if (c.previous) {
      // The previous copy is kept aside under its own name, so its numbering does not mix with
      // that of the main file.
      EXPECT_EQ(test::ReadFile(File(".prev.damaged-1")), *c.previous);
    }

    store.SetInt("Level", 1);
    store.Flush();
    ExpectCleanFile({{"Level", 1}});
  }
}

TEST_F(SettingsFolder, EarlierBackupsAreNeverOverwritten) {
  fs::create_directories(Folder());
  // Each opening moves the damaged file away under the next free number, so the following pass
  // writes a new settings.txt.
  for (const char* damage : {"first damage", "second damage", "third damage"}) {
    WriteFile(File(), damage);
    LogCapture log;
    FileSettingsStore store(Folder());
  }
  EXPECT_EQ(test::ReadFile(File(".damaged-1")), "first damage");
  EXPECT_EQ(test::ReadFile(File(".damaged-2")), "second damage");
  EXPECT_EQ(test::ReadFile(File(".damaged-3")), "third damage");
}

TEST_F(SettingsFolder, FailedSavesWarnEachTimeAndKeepTheValues) {
  struct Case {
    const char* name;
    fs::path folder;
    std::size_t warningsAtOpen;
    bool diskFull;
    // Empty when the store expects later saves to work; set when the folder itself is unusable, so
    // that nothing can be kept.
    std::string notKeptReason;  // for the player to see
  };
  // A regular file where a parent folder is needed makes creating the folder fail with "Not a
  // directory" for every user, root included.
  WriteFile(_base / "plain-file", "not a folder");
  const fs::path noFolder = _base / "plain-file" / "prefs";
  const Case cases[] = {
      {"folder cannot be created", noFolder, 1, false,
       "cannot create the settings folder " + noFolder.string() + ": Not a directory"},
      // The next save may well work: the game goes on as if it will.
      {"temporary file cannot be written", Folder(), 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    FileSettingsStore store(c.folder);
    EXPECT_EQ(WarningCount(log), c.warningsAtOpen);
    EXPECT_EQ(store.NotKeptReason(), c.notKeptReason);
    // Set up after the store is open, so the opening is not disturbed, and destroyed before the
    // store at the end of each pass, which lifts the limit for the next one.
    std::optional<FullDisk> full;
    if (c.diskFull) full.emplace();
    store.SetInt("Coin", 7);
    store.Flush();
    EXPECT_EQ(WarningCount(log), c.warningsAtOpen + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not saved"));
    store.Flush();  // no new change, no new attempt
    EXPECT_EQ(WarningCount(log), c.warningsAtOpen + 1);
    // A new change brings a new attempt, and so a second warning; the failed save does not silence
    // later ones.
    store.SetInt("Level", 2);
    store.Flush();
    EXPECT_EQ(WarningCount(log), c.warningsAtOpen + 2);
    // Both values stay in memory although neither reached the disk.
    EXPECT_EQ(store.Values(), (SettingsValues{{"Coin", 7}, {"Level", 2}}));
  }
}

// A save is the only maker of these two, so whatever else stands there would stop every save.
TEST_F(SettingsFolder, LeftoversThatAreNotFilesAreKeptAsideAndTheSaveGoesOn) {
  struct Case {
    const char* name;
    const char* leftover;
    fs::file_type type;
    bool withFileInside;
  };
  const Case cases[] = {
      {"temporary folder with a file in it", ".tmp", fs::file_type::directory, true},
      {"previous copy an empty folder", ".prev", fs::file_type::directory, false},
      {"previous copy a folder with a file in it", ".prev", fs::file_type::directory, true},
      // A save must not write through it to a file outside the folder.
      {"temporary link to a file elsewhere", ".tmp", fs::file_type::symlink, false},
  };
  const fs::path outside = _base / "outside.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    WriteFile(outside, "not the game's");
    {
      FileSettingsStore store(Folder());
      store.SetInt("Coin", 1);
      store.Flush();
      store.SetInt("Coin", 2);  // settings.txt.prev holds Coin=1
    }
    LogCapture log;
    // Opened before the leftover is put in place, so it is the save that meets it and not the
    // clean-up done at opening.
    FileSettingsStore store(Folder());
    const fs::path leftover = File(c.leftover);
    // Clears the .prev file of the earlier save to make room for the leftover. For .tmp there is
    // nothing to remove, which is no error.
    fs::remove(leftover);
    if (c.type == fs::file_type::symlink) {
      fs::create_symlink(outside, leftover);
    } else {
      fs::create_directories(leftover);
      if (c.withFileInside) WriteFile(leftover / "kept", "mine");
    }

    store.SetInt("Coin", 3);
    store.Flush();
    ExpectCleanFile({{"Coin", 3}});
    // The save went through all its steps: the file with Coin=2 became the previous copy, in the
    // place the leftover had taken.
    EXPECT_EQ(test::ReadFile(File(".prev")), FormatSettingsText({{"Coin", 2}}));
    ASSERT_EQ(WarningCount(log), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings: [" + leftover.string() +
                                                    "] not a regular file; kept aside as settings.txt" + c.leftover +
                                                    ".damaged-1"))
        << log.Lines()[0].text;
    const fs::path aside = File(std::string(c.leftover) + ".damaged-1");
    // symlink_status looks at the link itself; status would follow it and report the regular file
    // it points to.
    EXPECT_EQ(fs::symlink_status(aside).type(), c.type);
    if (c.withFileInside) {
      EXPECT_EQ(test::ReadFile(aside / "kept"), "mine");
    }
    EXPECT_EQ(test::ReadFile(outside), "not the game's");

    store.SetInt("Coin", 4);  // the next save needs no help
    store.Flush();
    ExpectCleanFile({{"Coin", 4}});
    EXPECT_EQ(WarningCount(log), 1u);
  }
}

// A browser copies the file to its database after each save: only after a save that happened,
// and only once the file is complete under its own name.
TEST_F(SettingsFolder, AfterSaveRunsOncePerSaveThatSucceeded) {
  // Declared before the store and so destroyed after it, because a save in the store's destructor
  // would still call the hook that appends here.
  std::vector<std::string> seen;  // the file as each call found it
  FileSettingsStore store(Folder(), [&] { seen.push_back(test::ReadFile(File())); });
  store.Flush();  // nothing changed
  EXPECT_TRUE(seen.empty());
  store.SetInt("Coin", 3);
  store.SetInt("Level", 2);
  store.Flush();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], FormatSettingsText({{"Coin", 3}, {"Level", 2}}));
  store.Flush();
  EXPECT_EQ(seen.size(), 1u);

  const FullDisk full;  // the next save cannot write its file
  LogCapture log;
  store.SetInt("Coin", 4);
  store.Flush();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not saved"));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SettingsFolder, ReadOnlyFolderWarnsAndPlayGoesOn) {
  {
    FileSettingsStore store(Folder());
    store.SetInt("Coin", 1);
  }
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes permission checks, so the save would succeed and the expectations below would not
  // hold.
  if (::access(Folder().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not stop this user (root)";

  LogCapture log;
  FileSettingsStore store(Folder());
  store.SetInt("Coin", 2);
  store.Flush();
  EXPECT_EQ(store.GetInt("Coin"), 2);
  // The folder can still be listed and read, so opening succeeds without a word and the one
  // warning comes from the flush.
  EXPECT_EQ(WarningCount(log), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not saved"));
  fs::permissions(Folder(), fs::perms::owner_all);
  // The failed save left the old file whole: a fresh store reads 1 while the open one still holds
  // 2.
  EXPECT_EQ(FileSettingsStore(Folder()).GetInt("Coin"), 1);
}

TEST_F(SettingsFolder, TwoStoresOnOneFolderKeepWhatTheOtherSaved) {
  LogCapture log;
  FileSettingsStore first(Folder());
  FileSettingsStore second(Folder());  // both start from the same empty folder
  first.SetInt("Coin", 5);
  first.SetInt("Level", 1);
  first.Flush();
  second.SetInt("Star1", 3);
  second.Flush();
  // A flush reads the file as it is now and applies only this store's own changes to it, then
  // keeps the merged result in memory. So Coin and Level appear here although this store opened
  // before they were saved.
  EXPECT_EQ(second.Values(), (SettingsValues{{"Coin", 5}, {"Level", 1}, {"Star1", 3}}));

  second.SetInt("Coin", 7);
  // A deletion is a change of its own and has to be carried into the merge; otherwise Level would
  // come back from the file.
  second.DeleteKey("Level");
  second.Flush();
  // The first store still holds Coin=5 and Level=1 in memory; its save changes only its own key.
  first.SetInt("Star2", 2);
  first.Flush();
  const SettingsValues expected = {{"Coin", 7}, {"Star1", 3}, {"Star2", 2}};
  // The first store takes over Coin=7 and drops Level, since it has not changed either key since
  // its last save.
  EXPECT_EQ(first.Values(), expected);
  ExpectCleanFile(expected);
  EXPECT_EQ(FileSettingsStore(Folder()).Values(), expected);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFolder, ASaveWaitsForTheLockOnTheFolder) {
  FileSettingsStore store(Folder());
  store.SetInt("Coin", 1);
  const int fd = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  // A flock lock belongs to the open file description, so this separate open conflicts with the
  // store's own even within one process.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another window in the middle of its save
  // The flush must run on another thread, as it blocks until this one gives up the lock. Without
  // launch::async the call could be deferred, and wait_for would then not report a timeout.
  auto save = std::async(std::launch::async, [&store] { store.Flush(); });
  EXPECT_EQ(save.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  EXPECT_FALSE(fs::exists(File()));
  ::close(fd);
  // Closing the descriptor released the lock; the save has to finish before the file is read.
  save.wait();
  ExpectCleanFile({{"Coin", 1}});
}

// Writes settings from its frame hooks, and looks at the file before the frame ends.
class SettingsWriter final : public Component {
 public:
  explicit SettingsWriter(std::function<void()> lateFrame) : _lateFrame(std::move(lateFrame)) {}
  void OnFrame() override {
    SettingsStore& settings = GetWorld().GetSettings();
    settings.SetInt("Star1", 3);  // what a level clear writes
    settings.SetInt("Level", 2);
    settings.SetInt("CurrentLevel", 2);
    settings.SetInt("Coin", 40);
  }
  // Runs after OnFrame in the same frame, when the new values are in memory but the frame's save
  // is still to come.
  void OnLateFrame() override { _lateFrame(); }

 private:
  std::function<void()> _lateFrame;
};

TEST_F(SettingsFolder, TheWritesOfOneFrameAreSavedOnceAtItsEnd) {
  const std::string before = FormatSettingsText({{"Coin", 30}});
  // Declared before the world, which holds a pointer to it, so the store outlives the world.
  FileSettingsStore store(Folder());
  store.SetInt("Coin", 30);
  store.Flush();
  ASSERT_EQ(test::ReadFile(File()), before);

  World world({&store, nullptr, 1});
  std::string duringTheFrame;
  world.RegisterScene("S", [&](World& w) {
    w.CreateObject("writer").AddComponent<SettingsWriter>([&] { duringTheFrame = test::ReadFile(File()); });
  });
  world.LoadScene("S");
  // The test does not call Flush after this, so the save checked below is made by the frame
  // itself.
  world.Frame(0.02f);
  EXPECT_EQ(duringTheFrame, before);
  ExpectCleanFile({{"Coin", 40}, {"CurrentLevel", 2}, {"Level", 2}, {"Star1", 3}});
  // One save: the copy it kept as the previous one is the file from before the frame.
  EXPECT_EQ(test::ReadFile(File(".prev")), before);
}

}  // namespace
}  // namespace engine
