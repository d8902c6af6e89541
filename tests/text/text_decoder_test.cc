// Tests of decoding the console's bytes into text.
#include "game/text/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "game/text/text.h"
#include "tests/text/characters.h"
#include "tests/text/decode_test.h"

namespace coin_flip::testing {
namespace {

// A name that no platform converts: its tests run everywhere.
constexpr const char* unknown_charset = "no-such-charset";

// Whole, and fed to the converter in slices of every small size: a slice may
// cut a sequence anywhere.
TEST_P(decode_test, reads_the_same_characters_whole_and_in_slices) {
  const auto& [charset, bytes, characters] = GetParam();
  text_decoder decoder{charset};
  EXPECT_EQ(characters_of(decoder.decode(bytes)), characters);
  for (std::size_t slice = 1; slice <= 4; ++slice) {
    text_decoder sliced{charset, slice};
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

// UTF-16 comes as UTF-8 that the console made: read in place in any set.
TEST(text_decoder, reads_what_the_console_made_utf8_in_place) {
  const std::string fullwidth_two = "\xef\xbc\x92";
  for (const char* charset : {"ISO-8859-1", unknown_charset}) {
    text_decoder decoder{charset};
    decoder.read_valid_utf8_first();
    decoder.read_utf8();
    EXPECT_TRUE(decoder.reads_in_place()) << charset;
    EXPECT_EQ(decoder.decode(fullwidth_two).data(), fullwidth_two.data()) << charset;
  }
}

}  // namespace
}  // namespace coin_flip::testing
