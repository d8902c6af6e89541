// Tests of decoding the console's bytes into text.
#include "game/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "game/text.h"
#include "tests/characters.h"

namespace coin_flip {
namespace {

struct decode_case {
  const char* charset;
  std::string bytes;
  std::u32string characters;  // as the game reads the decoded text
};

void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.charset << ' ' << ::testing::PrintToString(c.bytes);
}

class decode_test : public ::testing::TestWithParam<decode_case> {};

// Whole, and fed to the converter in slices of every small size: a slice may
// cut a sequence anywhere.
TEST_P(decode_test, reads_the_same_characters_whole_and_in_slices) {
  const auto& [charset, bytes, characters] = GetParam();
  text_decoder decoder{charset};
  EXPECT_EQ(testing::characters_of(decoder.decode(bytes)), characters);
  for (std::size_t slice = 1; slice <= 4; ++slice) {
    text_decoder sliced{charset, slice};
    EXPECT_EQ(testing::characters_of(sliced.decode(bytes)), characters) << "slices of " << slice;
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

INSTANTIATE_TEST_SUITE_P(
    other_charsets, decode_test,
    ::testing::Values(decode_case{"ISO-8859-1", "\xe9", U"\u00E9"},
                      decode_case{"ISO-8859-1", "\xb2", U"\u00B2"},  // superscript two
                      decode_case{"ISO-8859-1", "yes", U"yes"},
                      decode_case{"KOI8-R", "\xc1", U"\u0430"},      // Cyrillic a
                      decode_case{"EUC-JP", "\xa3\xb2", U"\uFF12"},  // fullwidth two
                      decode_case{"EUC-JP", "\xa3", U"\uFFFD"},      // cut short
                      decode_case{"EUC-JP", "1\xa3\xb2\xa3", U"1\uFF12\uFFFD"},
                      decode_case{"EUC-JP",
                                  "\xa3\xff"
                                  "1",
                                  U"\uFFFD\uFFFD1"},                  // malformed at a slice's end
                      decode_case{"GB18030", "\xa3\xb1", U"\uFF11"},  // fullwidth one
                      decode_case{"ISO-8859-3", "\xa5", U"\uFFFD"},   // no character there
                      decode_case{"PT154", "\xd9\xa1", U"\u0429\u040E"},  // two Cyrillic letters
                      decode_case{"KOI8-T",
                                  "1\x98"
                                  "2",
                                  U"1\uFFFD2"},  // no character there
                      // TCVN5712-1 holds a letter back until it sees the next
                      // byte: the end of the line must let it go.
                      decode_case{"TCVN5712-1", "yes", U"yes"},
                      // What a converter holds back comes before the U+FFFD of what follows.
                      decode_case{"EUC-JISX0213", "\xa4\xab\xff", U"\u304B\uFFFD"},
                      decode_case{"EUC-JISX0213", "\xa4\xab\xa4", U"\u304B\uFFFD"},
                      decode_case{"TCVN5712-1", "No", U"No"},
                      decode_case{"TCVN5712-1", "a\xb3", U"\u00E1"},  // a with a combining acute
                      decode_case{"TCVN5712-1",
                                  "\x01"
                                  "1",
                                  U"\u00DA"
                                  "1"}));  // a control code is a letter

// Where the platform cannot convert the set, only ASCII can be read.
INSTANTIATE_TEST_SUITE_P(unknown_charset, decode_test,
                         ::testing::Values(decode_case{"no-such-charset", "No", U"No"},
                                           decode_case{"no-such-charset", "\xd9\xa1",
                                                       U"\uFFFD\uFFFD"}));

TEST(text_decoder, reads_utf8_and_ascii_in_place) {
  const std::string malformed = "1\xff\xc0\xb1";
  const std::string ascii = "yes";
  text_decoder utf8{"UTF-8"};
  EXPECT_EQ(utf8.decode(malformed).data(), malformed.data());
  text_decoder latin1{"ISO-8859-1"};
  EXPECT_EQ(latin1.decode(ascii).data(), ascii.data());
  text_decoder tcvn{"TCVN5712-1"};  // its control codes are letters: ASCII is converted
  EXPECT_NE(tcvn.decode(ascii).data(), ascii.data());
}

TEST(text_decoder, decodes_each_text_afresh) {
  text_decoder decoder{"EUC-JP"};
  EXPECT_EQ(testing::characters_of(decoder.decode("\xa3")), U"\uFFFD");
  EXPECT_EQ(testing::characters_of(decoder.decode("\xb2")),
            U"\uFFFD");  // not the end of the last text's two
}

TEST(text_decoder, decodes_long_text_whole) {
  text_decoder decoder{"ISO-8859-1"};
  const std::string_view text = decoder.decode(std::string(3'000'000, '\xe9') + "1");
  ASSERT_EQ(text.size(), 6'000'001u);
  EXPECT_EQ(text.substr(5'999'996),
            "\xc3\xa9\xc3\xa9"
            "1");
}

}  // namespace
}  // namespace coin_flip
