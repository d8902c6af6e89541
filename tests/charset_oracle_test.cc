// The decoder against ICU's conversion, for the character sets of the C
// library's locales: every sequence of one or two bytes that both read as
// characters reads as the same guess and the same answer, and no malformed
// sequence hides an ASCII letter or digit that ICU reads.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/coin_flip.h"
#include "game/course.h"
#include "game/text/text_decoder.h"
#include "tests/text/icu_reference.h"

namespace coin_flip {
namespace {

class charset_oracle : public ::testing::TestWithParam<const char*> {};

// Vendors differ on some codes that a set leaves unassigned; the C library's
// reading of them is the locale's own.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST_P(charset_oracle, reads_every_short_sequence_as_icu_does) {
  const testing::icu_converter converter = testing::open_icu_converter(GetParam());
  if (!converter) {
    GTEST_SKIP() << "ICU has no converter for " << GetParam();
  }
  text_decoder decoder{GetParam()};
  const auto expect_same = [&](const std::string& bytes) {
    const std::string ours{decoder.decode(bytes)};
    const auto converted = testing::icu_conversion(converter.get(), bytes);
    ASSERT_TRUE(converted) << ::testing::PrintToString(bytes);
    const std::string& theirs = *converted;
    if (testing::has_replacement(ours) || testing::has_replacement(theirs)) {
      // Vendors differ on what a set leaves unassigned, and ICU reads a
      // malformed sequence as one U+FFFD where the C library starts afresh
      // after its first byte; but no fault may take an ASCII letter or digit
      // with it: each that ICU reads must be read, in order, beside ours.
      EXPECT_TRUE(testing::is_subsequence(testing::ascii_alphanumerics(theirs),
                                          testing::ascii_alphanumerics(ours)))
          << ::testing::PrintToString(bytes);
      return;
    }
    EXPECT_EQ(read_guess(ours), read_guess(theirs)) << ::testing::PrintToString(bytes);
    EXPECT_EQ(read_answer(ours), read_answer(theirs)) << ::testing::PrintToString(bytes);
  };
  // A sequence cut short by the end of a line, such as GB18030's 81 31 32 or
  // EUC-TW's 8E A2 31, is malformed: the digits in it are read.
  for (int first = 0; first < 256; ++first) {
    expect_same(std::string(1, static_cast<char>(first)));
    expect_same({static_cast<char>(first), '1', '2'});
    for (int second = 0; second < 256; ++second) {
      expect_same({static_cast<char>(first), static_cast<char>(second)});
      expect_same({static_cast<char>(first), static_cast<char>(second), '1'});
    }
  }
}

// The sets that the C library's locales use, but UTF-8, which is read in place.
INSTANTIATE_TEST_SUITE_P(locale_charsets, charset_oracle,
                         ::testing::Values("ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-5",
                                           "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9",
                                           "ISO-8859-10", "ISO-8859-13", "ISO-8859-14",
                                           "ISO-8859-15", "KOI8-R", "KOI8-U", "CP1251", "CP1255",
                                           "TIS-620", "EUC-JP", "EUC-KR", "EUC-TW", "GB2312", "GBK",
                                           "GB18030", "BIG5", "BIG5-HKSCS", "SHIFT_JIS"));

}  // namespace
}  // namespace coin_flip
