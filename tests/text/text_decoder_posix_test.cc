// Tests of decoding the C library's character sets, converted by iconv(3).
#include <gtest/gtest.h>

#include <string>

#include "game/text/text_decoder.h"
#include "tests/text/characters.h"
#include "tests/text/decode_test.h"

namespace coin_flip::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(
    other_charsets, decode_test,
    ::testing::Values(decode_case{"ISO-8859-1", "\xe9", U"\u00E9"},
                      decode_case{"ISO-8859-1", "\xb2", U"\u00B2"},  // superscript two
                      decode_case{"ISO-8859-1", "yes", U"yes"},
                      decode_case{"KOI8-R", "\xc1", U"\u0430"},      // Cyrillic a
                      decode_case{"EUC-JP", "\xa3\xb2", U"\uFF12"},  // fullwidth two
                      decode_case{"EUC-JP", "\xa3", U"\uFFFD"},      // cut short
                      decode_case{"EUC-JP", "1\xa3\xb2\xa3", U"1\uFF12\uFFFD"},
                      // After a malformed byte, bytes read without asking the converter.
                      decode_case{"EUC-JP",
                                  "\xff\xff"
                                  "1\xff\xa3\xb1",
                                  U"\uFFFD\uFFFD1\uFFFD\uFF11"},
                      decode_case{"GBK", "\xff\x81\x80", U"\uFFFD\u4E90"},
                      decode_case{"EUC-JP",
                                  "\xa3\xff"
                                  "1",
                                  U"\uFFFD\uFFFD1"},                  // malformed at a slice's end
                      decode_case{"GB18030", "\xa3\xb1", U"\uFF11"},  // fullwidth one
                      decode_case{"GB18030", "\x81\x31\x32", U"\uFFFD12"},  // cut by the end
                      decode_case{"EUC-TW", "\x8e\xa2\x31", U"\uFFFD\uFFFD1"},
                      decode_case{"ISO-8859-3", "\xa5", U"\uFFFD"},       // no character there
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

TEST(text_decoder, reads_ascii_in_place_where_the_set_spells_it_so) {
  const std::string ascii = "yes";
  text_decoder latin1{"ISO-8859-1"};
  EXPECT_EQ(latin1.decode(ascii).data(), ascii.data());
  text_decoder tcvn{"TCVN5712-1"};  // its control codes are letters: ASCII is converted
  EXPECT_NE(tcvn.decode(ascii).data(), ascii.data());
}

TEST(text_decoder, decodes_each_text_afresh) {
  text_decoder decoder{"EUC-JP"};
  EXPECT_EQ(characters_of(decoder.decode("\xa3")), U"\uFFFD");
  EXPECT_EQ(characters_of(decoder.decode("\xb2")),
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
}  // namespace coin_flip::testing
