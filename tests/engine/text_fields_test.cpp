/*
 * Compares the output of Printable, the text of captured log lines and the output of WrapText with
 * exact strings. Printable is tested directly on raw bytes and again through LogWarning, where a
 * line break must not split the entry either.
 */
#include "engine/TextFields.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.hpp"

namespace {

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsText) {
  struct Case {
    // A std::string, because one case holds a zero byte that would end a C string early.
    std::string bytes;
    const char* shown;
  };
  // Some literals are split after a hex escape, since a following E or 3 would be read as another
  // hex digit.
  const Case cases[] = {
      {"Level1.tmx: bad gid 'x'", "Level1.tmx: bad gid 'x'"},
      {"M\xc3\xbcnze \xe2\x82\xac \xf0\x9f\x8d\x84", "M\xc3\xbcnze \xe2\x82\xac \xf0\x9f\x8d\x84"},  // UTF-8 stays
      {std::string("\x7f"
                   "ELF\x02\x01\0",
                   7),
       "\\x7fELF\\x02\\x01\\x00"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"tab\there", "tab\\x09here"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},                                        // C1 control (CSI)
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // past U+10FFFF
      {"cut \xe2\x82", "cut \\xe2\\x82"},                       // sequence cut short at the end
      {"\xff\xfe", "\\xff\\xfe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(engine::Printable(c.bytes), c.shown);
  }
}

TEST(Printable, LogLinesAreEscaped) {
  engine::LogCapture log;
  const char message[] = "map: bad name '\x1b[31m\0'\nnext";
  // The explicit length keeps the zero byte inside the message and drops only the terminator.
  engine::LogWarning(std::string(message, sizeof message - 1));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "map: bad name '\\x1b[31m\\x00' next");
}

TEST(WrapText, BreaksAtSpacesCutsLongWordsAndEndsWhatDoesNotFitInDots) {
  struct Case {
    const char* text;
    std::size_t width, lines;
    const char* wrapped;
  };
  // Widths count the dots: "one tw..." is six letters plus three dots, exactly 9. A cut word's
  // rest shares its line with the next word, as in "kl mn".
  for (const Case& c : {Case{"a map that does not read", 10, 3, "a map that\ndoes not\nread"},
                        Case{"abcdefghijkl mn", 5, 4, "abcde\nfghij\nkl mn"},
                        Case{"one two three four", 9, 1, "one tw..."}, Case{"", 9, 2, ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::WrapText(c.text, c.width, c.lines), c.wrapped);
  }
}

}  // namespace
