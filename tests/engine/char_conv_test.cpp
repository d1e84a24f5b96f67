/*
 * Compares compat::FloatFromChars and compat::DoubleToChars with std::from_chars and
 * std::to_chars, taking the standard library of the running build as the oracle. Reading goes
 * through one helper template, which runs both parsers on the same text and compares error code,
 * stop position and value, for double and for float. Writing compares the characters produced,
 * plus one case with too small a buffer. To extend either check, add an entry to its table; no
 * expected result has to be written down.
 */
#include "compat/CharConv.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The stand-in of browser builds reads text exactly as the standard's std::from_chars does.
template <class T>
void ExpectSameAsStandard(std::string_view text) {
  SCOPED_TRACE(testing::Message() << "'" << text << "' as " << (sizeof(T) == 4 ? "float" : "double"));
  const char* first = text.data();
  const char* last = first + text.size();
  // On a failed parse std::from_chars leaves the value alone, so both start at 7: for "abc" a
  // reader that stored 0 would be caught here.
  T expected = T(7), actual = T(7);
  const auto want = std::from_chars(first, last, expected);
  const auto got = compat::FloatFromChars(first, last, actual);
  EXPECT_EQ(got.ec, want.ec);
  EXPECT_EQ(got.ptr - first, want.ptr - first);
  // NaN is unequal to itself, so EXPECT_EQ would fail even when both readers agree.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual));
  } else {
    EXPECT_EQ(actual, expected);
    // -0.0 == 0.0 holds, so only the sign bit tells "-0" from "0".
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
  }
}

TEST(FloatFromChars, ReadsWhatTheStandardReads) {
  const std::string_view cases[] = {
      "1.5",
      "-2",
      "0",
      "-0",
      "1e3",
      "2.5E-2",
      "1e",
      ".5",
      "5.",
      "-.25",
      "12abc",
      "1.5x",
      "+1",
      " 1",
      "\t1",
      "",
      "-",
      ".",
      "abc",
      "0x10",
      "-0x1",
      "0X1p3",
      "inf",
      "-INF",
      "Infinity",
      "infinit",
      "nan",
      "-NaN",
      "1e999",
      "-1e999",
      "3.4e39",
      "0.1000000000000000055511151231257827",
      "123456789012345678901234567890",
  };
  for (std::string_view text : cases) {
    ExpectSameAsStandard<double>(text);
    ExpectSameAsStandard<float>(text);
  }
}

TEST(DoubleToChars, WritesWhatTheStandardWrites) {
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -2.5,
                          100.0,
                          1e20,
                          1e21,
                          0.1,
                          1.0 / 3,
                          2.0 / 3,
                          123456.789,
                          1e-7,
                          0.0001,
                          0.001,
                          5e-324,
                          DBL_MAX,
                          -DBL_MIN,
                          1e15,
                          1e16,
                          1e17,
                          1234567890123456789.0,
                          0.30000000000000004,
                          INFINITY,
                          -INFINITY};
  for (double value : cases) {
    char want[64], got[64];
    const auto expected = std::to_chars(want, want + sizeof want, value);
    const auto actual = compat::DoubleToChars(got, got + sizeof got, value);
    // Neither function writes a terminating zero, so the strings are cut at the returned end
    // pointers.
    EXPECT_EQ(std::string(got, actual.ptr), std::string(want, expected.ptr)) << value;
  }
  char small[3];
  // "0.125" needs five characters and the buffer has three.
  EXPECT_EQ(compat::DoubleToChars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
}

}  // namespace
