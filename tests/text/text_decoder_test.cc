// Tests of decoding the console's bytes into text.
#include "game/text/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "game/text/text.h"
#include "tests/text/characters.h"
#include "tests/text/converters_here.h"
#include "tests/text/decode_test.h"

namespace coin_flip::testing {
namespace {

// Whole, and fed to the converter in slices of every small size: a slice may
// cut a sequence anywhere.
TEST_P(decode_test, reads_the_same_characters_whole_and_in_slices) {
  const auto& [charset, bytes, characters, form] = GetParam();
  if (const auto why = why_not_converted_here(charset)) {
    GTEST_SKIP() << *why;
  }
  text_decoder decoder{charset};
  decoder.read_form(form);
  EXPECT_EQ(characters_of(decoder.decode(bytes)), characters);
  for (std::size_t slice = 1; slice <= 4; ++slice) {
    text_decoder sliced{charset, slice};
    sliced.read_form(form);
    EXPECT_EQ(characters_of(sliced.decode(bytes)), characters) << "slices of " << slice;
  }
}

// UTF-8 is read where it stands, malformed sequences and all.
INSTANTIATE_TEST_SUITE_P(
    utf8, decode_test,
    ::testing::Values(decode_case{"UTF-8", "yes", U"yes"},
                      decode_case{"UTF-8",
                                  std::string("1\0"
                                              "2",
                                              3),
                                  std::u32string(U"1\0"
                                                 "2",
                                                 3)},
                      decode_case{"UTF-8", "\xf0\x9d\x9f\x8f", U"\U0001D7CF"},
                      decode_case{"UTF-8", "1\xff", U"1\uFFFD"},
                      decode_case{"UTF-8", "\xc0\xb1", U"\uFFFD\uFFFD"},  // overlong "1"
                      decode_case{"UTF-8", "\xd9\xa1\xe2\x82\xd9\xa0", U"\u0661\uFFFD\u0660"},
                      decode_case{"utf8", "\xc3\xa9", U"\u00E9"}));

// A case of UTF-16 of byte order `order`, in a UTF-8 locale.
struct utf16_case {
  std::endian order;
  std::string bytes;
  std::u32string characters;
  operator decode_case() const {
    return {"UTF-8", bytes, characters, {order}};
  }
};

// UTF-16, as PowerShell and Notepad write it, in either byte order: each lone
// surrogate, and a last odd byte, is one U+FFFD, and reading goes on at the
// next unit.
INSTANTIATE_TEST_SUITE_P(
    utf16, decode_test,
    ::testing::Values(utf16_case{std::endian::little, std::string("y\0e\0s\0", 6), U"yes"},
                      utf16_case{std::endian::big, std::string("\0y\0e\0s", 6), U"yes"},
                      utf16_case{std::endian::little, "\x12\xff", U"\uFF12"},  // fullwidth two
                      utf16_case{std::endian::big, "\xff\x12", U"\uFF12"},
                      utf16_case{std::endian::little, "\x0a\x01", U"\u010A"},  // a 0A byte within
                      utf16_case{std::endian::little, "\x35\xd8\xcf\xdf", U"\U0001D7CF"},  // a pair
                      utf16_case{std::endian::big, "\xd8\x35\xdf\xcf", U"\U0001D7CF"},
                      utf16_case{std::endian::little,
                                 std::string("\x00\xd8"
                                             "1\0",
                                             4),
                                 U"\uFFFD1"},
                      utf16_case{std::endian::little,
                                 std::string("\x00\xdc"
                                             "2\0",
                                             4),
                                 U"\uFFFD2"},
                      utf16_case{std::endian::little, std::string("\x00\xd8\x00\xd8", 4),
                                 U"\uFFFD\uFFFD"},
                      utf16_case{std::endian::little, std::string("1\0\x00\xd8", 4), U"1\uFFFD"},
                      utf16_case{std::endian::little,
                                 std::string("1\0"
                                             "2",
                                             3),
                                 U"1\uFFFD"},
                      utf16_case{std::endian::big,
                                 std::string("\0"
                                             "1\xd8",
                                             3),
                                 U"1\uFFFD"}));

// Plain ASCII is what the C locale names; its users type UTF-8.
INSTANTIATE_TEST_SUITE_P(ascii, decode_test,
                         ::testing::Values(decode_case{"ANSI_X3.4-1968", "\xc3\xa9", U"\u00E9"},
                                           decode_case{"ANSI_X3.4-1968", "\xe9", U"\uFFFD"}));

// Where the platform cannot convert the set, only ASCII can be read.
INSTANTIATE_TEST_SUITE_P(unknown_charset, decode_test,
                         ::testing::Values(decode_case{unknown_charset, "No", U"No"},
                                           decode_case{unknown_charset, "\xd9\xa1",
                                                       U"\uFFFD\uFFFD"}));

TEST(text_decoder, reads_utf8_in_place) {
  const std::string malformed = "1\xff\xc0\xb1";
  text_decoder utf8{"UTF-8"};
  EXPECT_EQ(utf8.decode(malformed).data(), malformed.data());
}

}  // namespace
}  // namespace coin_flip::testing
