// Tests of the Unicode helpers: decoding bytes, numeric properties, lowercasing.
#include "game/text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <string>

namespace coin_flip {
namespace {

struct decode_case {
  const char* charset;
  std::string bytes;
  std::string text;
};

void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.charset << ' ' << ::testing::PrintToString(c.bytes);
}

class decode_test : public ::testing::TestWithParam<decode_case> {};

std::string decoded(text_decoder& decoder, std::string text) {
  decoder.decode(text);
  return text;
}

TEST_P(decode_test, decodes_to_utf8) {
  text_decoder decoder{GetParam().charset};
  EXPECT_EQ(decoded(decoder, GetParam().bytes), GetParam().text);
}

const std::string fffd = "\xef\xbf\xbd";

INSTANTIATE_TEST_SUITE_P(
    utf8, decode_test,
    ::testing::Values(decode_case{"UTF-8", "yes", "yes"},
                      decode_case{"UTF-8", "\xc3\xa9", "\xc3\xa9"},
                      decode_case{"UTF-8",
                                  std::string("1\0"
                                              "2",
                                              3),
                                  std::string("1\0"
                                              "2",
                                              3)},
                      decode_case{"UTF-8", "\xf0\x9d\x9f\x8f", "\xf0\x9d\x9f\x8f"},
                      decode_case{"UTF-8", "\xff", fffd}, decode_case{"UTF-8", "1\xff", "1" + fffd},
                      decode_case{"UTF-8", "\xc0\xb1", fffd + fffd},             // overlong "1"
                      decode_case{"UTF-8", "\xe0\x80\xb2", fffd + fffd + fffd},  // overlong "2"
                      decode_case{"UTF-8", "\xed\xa0\x80",
                                  fffd + fffd + fffd},         // encoded surrogate
                      decode_case{"UTF-8", "\xe2\x82", fffd},  // cut short
                      decode_case{"UTF-8",
                                  "\x80"
                                  "1",
                                  fffd + "1"},  // lone continuation byte
                      decode_case{"UTF-8",
                                  "\xc3"
                                  "1",
                                  fffd + "1"}));  // lead byte, then no continuation

// Plain ASCII is what the C locale names; its users type UTF-8. An unknown name reads as UTF-8.
INSTANTIATE_TEST_SUITE_P(ascii_and_unknown, decode_test,
                         ::testing::Values(decode_case{"ANSI_X3.4-1968", "\xc3\xa9", "\xc3\xa9"},
                                           decode_case{"ANSI_X3.4-1968", "\xe9", fffd},
                                           decode_case{"no-such-charset", "\xef\xbc\x92",
                                                       "\xef\xbc\x92"},
                                           decode_case{"no-such-charset", "\xe9", fffd}));

INSTANTIATE_TEST_SUITE_P(
    legacy_charsets, decode_test,
    ::testing::Values(decode_case{"ISO-8859-1", "\xe9", "\xc3\xa9"},
                      decode_case{"ISO-8859-1", "\xb2", "\xc2\xb2"},  // superscript two
                      decode_case{"ISO-8859-1", "yes", "yes"},
                      decode_case{"KOI8-R", "\xc1", "\xd0\xb0"},           // Cyrillic a
                      decode_case{"EUC-JP", "\xa3\xb2", "\xef\xbc\x92"},   // fullwidth two
                      decode_case{"EUC-JP", "\xa3", fffd},                 // cut short
                      decode_case{"GB18030", "\xa3\xb1", "\xef\xbc\x91"},  // fullwidth one
                      decode_case{"ISO-8859-3", "\xa5", fffd}));           // no character there

TEST(text_decoder, decodes_each_text_afresh) {
  text_decoder decoder{"UTF-8"};
  EXPECT_EQ(decoded(decoder, "\xe2\x82"), fffd);
  EXPECT_EQ(decoded(decoder, "\xac"), fffd);  // not the end of the last text's euro sign
}

TEST(text_decoder, decodes_long_text_whole) {
  text_decoder decoder{"ISO-8859-1"};
  EXPECT_EQ(decoded(decoder, std::string(100'000, '\xe9')).size(), 200'000u);
}

// The helpers take a quick path for ASCII; it must agree with ICU everywhere.
TEST(ascii_path, agrees_with_icu) {
  for (char32_t c = 0; c < 0x80; ++c) {
    const bool decimal =
        u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) == U_NT_DECIMAL;
    EXPECT_EQ(decimal_digit_value(c), decimal ? u_charDigitValue(static_cast<UChar32>(c)) : -1);
    EXPECT_EQ(is_numeric(c),
              u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE);
    const std::string text(1, static_cast<char>(c));
    UChar lower[4];
    UErrorCode error = U_ZERO_ERROR;
    const UChar upper = static_cast<UChar>(c);
    const int32_t length = u_strToLower(lower, 4, &upper, 1, "", &error);
    ASSERT_EQ(length, 1);
    EXPECT_EQ(to_lower(text), std::string(1, static_cast<char>(lower[0])));
  }
}

TEST(is_numeric, takes_decimal_digit_and_numeric_types) {
  for (const char32_t c :
       {U'7', U'\u0661', U'\uFF12', U'\u00B2', U'\u00BD', U'\u2167', U'\u4E09'}) {
    EXPECT_TRUE(is_numeric(c)) << static_cast<int>(c);
  }
  for (const char32_t c : {U'a', U' ', U'+', U'.', U'\uFFFD', U'\u0085', U'\0'}) {
    EXPECT_FALSE(is_numeric(c)) << static_cast<int>(c);
  }
}

TEST(decimal_digit_value, counts_decimal_digits_of_any_script_only) {
  EXPECT_EQ(decimal_digit_value(U'\u0661'), 1);
  EXPECT_EQ(decimal_digit_value(U'\uFF12'), 2);
  EXPECT_EQ(decimal_digit_value(U'\U0001D7CF'), 1);
  EXPECT_EQ(decimal_digit_value(U'\u00B2'), -1);  // a digit, but not decimal
  EXPECT_EQ(decimal_digit_value(U'\u4E09'), -1);
}

TEST(next_character, walks_utf8) {
  const std::string text = "a\xc3\xa9\xe4\xb8\x89\xf0\x9d\x9f\x8f";
  std::size_t pos = 0;
  std::u32string characters;
  while (pos < text.size()) {
    characters.push_back(next_character(text, pos));
  }
  EXPECT_EQ(characters, U"a\u00E9\u4E09\U0001D7CF");
}

TEST(to_lower, uses_the_full_mapping_of_the_root_locale) {
  EXPECT_EQ(to_lower("YeS"), "yes");
  EXPECT_EQ(to_lower("\xc3\x80\xc3\x89"), "\xc3\xa0\xc3\xa9");  // ÀÉ
  EXPECT_EQ(to_lower("\xc4\xb0"), "i\xcc\x87");                 // İ: i and a dot above
  EXPECT_EQ(to_lower("\xce\xa3\xce\x91\xce\xa3"), "\xcf\x83\xce\xb1\xcf\x82");  // ΣΑΣ: final sigma
  EXPECT_EQ(to_lower("\xe2\x84\xaa"), "k");                                     // Kelvin sign
}

}  // namespace
}  // namespace coin_flip
