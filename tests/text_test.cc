// Tests of the Unicode helpers: numeric properties, lowercasing, byte scans.
#include "game/text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <string>

namespace coin_flip {
namespace {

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

// Bytes are checked eight at a time, and a text's last word may overlap the
// one before: a byte beyond ASCII must show wherever it stands.
TEST(is_ascii, sees_every_byte) {
  for (std::size_t length = 0; length <= 25; ++length) {
    const std::string text(length, '\x7f');
    EXPECT_TRUE(is_ascii(text)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string marked = text;
      marked[at] = '\x80';
      EXPECT_FALSE(is_ascii(marked)) << length << " at " << at;
    }
  }
}

TEST(is_utf8, tells_well_formed_text) {
  EXPECT_TRUE(is_utf8(""));
  EXPECT_TRUE(is_utf8("yes \xd9\xa1\xef\xbc\x92\xf0\x9d\x9f\x8f"));
  for (const char* malformed : {"\xff", "\xc0\xb1", "\xed\xa0\x80", "\xe2\x82", "1\x80"}) {
    EXPECT_FALSE(is_utf8(malformed)) << ::testing::PrintToString(std::string(malformed));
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
