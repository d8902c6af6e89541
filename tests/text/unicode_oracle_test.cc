// The game's Unicode tables against ICU's, for every code point: ICU is an
// independent reading of the same Unicode Character Database.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/text/text.h"
#include "game/text/unicode_tables.h"

namespace coin_flip {
namespace {

std::u32string icu_lowercase(char32_t c) {
  std::u16string utf16;
  if (c > 0xFFFF) {
    utf16 = {static_cast<char16_t>(0xD7C0 + (c >> 10U)),
             static_cast<char16_t>(0xDC00 | (c & 0x3FFU))};
  } else {
    utf16 = {static_cast<char16_t>(c)};
  }
  std::array<UChar, 8> lower{};
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = u_strToLower(lower.data(), lower.size(), utf16.data(),
                                      static_cast<int32_t>(utf16.size()), "", &error);
  EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
  std::u32string characters;
  const UChar* const units = lower.data();
  for (int32_t i = 0; i < length;) {
    UChar32 lower_c = 0;
    U16_NEXT(units, i, length, lower_c);
    characters.push_back(static_cast<char32_t>(lower_c));
  }
  return characters;
}

// The Unicode version of ICU's data, as the tables name theirs: "15.0.0".
std::string icu_unicode_version() {
  UVersionInfo version{};
  u_getUnicodeVersion(version);
  return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
         std::to_string(version[2]);
}

TEST(unicode_tables, match_icu_on_every_code_point) {
  if (unicode_tables::unicode_version != icu_unicode_version()) {
    // CI sets COIN_FLIP_REQUIRE_ORACLES, so that the tables never go unchecked there.
    const std::string why = "the tables are Unicode " +
                            std::string(unicode_tables::unicode_version) +
                            ", this ICU's data is Unicode " + icu_unicode_version();
    if (std::getenv("COIN_FLIP_REQUIRE_ORACLES") != nullptr) {
      FAIL() << why;
    }
    GTEST_SKIP() << why;
  }
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;  // surrogates are no characters of UTF-8
    }
    const auto icu_c = static_cast<UChar32>(c);
    const auto type = u_getIntPropertyValue(icu_c, UCHAR_NUMERIC_TYPE);
    ASSERT_EQ(is_numeric(c), type != U_NT_NONE)
        << "U+" << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(decimal_digit_value(c), type == U_NT_DECIMAL ? u_charDigitValue(icu_c) : -1)
        << "U+" << std::hex << static_cast<std::uint32_t>(c);
    const lowercase lower{c};
    ASSERT_EQ(std::u32string(lower.begin(), lower.end()), icu_lowercase(c))
        << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace coin_flip
