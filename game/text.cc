// Unicode for the game, from ICU.
#include "game/text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "game/icu_error.h"

namespace coin_flip {
namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// UTF-8 needs no more code units than UTF-16 for the same text.
std::u16string to_utf16(std::string_view text) {
  std::u16string utf16(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &error);
  throw_if_failed(error);
  utf16.resize(static_cast<std::size_t>(length));
  return utf16;
}

// Each UTF-16 code unit takes at most three bytes of UTF-8.
std::string to_utf8(std::u16string_view text) {
  std::string utf8(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
              static_cast<int32_t>(text.size()), &error);
  throw_if_failed(error);
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

}  // namespace

bool is_utf8(std::string_view text) {
  const char* const bytes = text.data();
  for (std::size_t pos = 0; pos < text.size();) {
    UChar32 c = 0;
    U8_NEXT(bytes, pos, text.size(), c);
    if (c < 0) {
      return false;
    }
  }
  return true;
}

namespace detail {

char32_t next_non_ascii_character(std::string_view text, std::size_t& pos) {
  const char* const bytes = text.data();
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
  return static_cast<char32_t>(c);
}

// -1 for every character whose Numeric_Type is not Decimal.
int non_ascii_decimal_digit_value(char32_t c) {
  return u_charDigitValue(static_cast<UChar32>(c));
}

bool non_ascii_is_numeric(char32_t c) {
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

}  // namespace detail

std::string to_lower(std::string_view text) {
  // ICU counts in int32_t, and lowercasing may make a text three times as long.
  if (text.size() > INT32_MAX / 9) {
    throw std::length_error("text too long to lowercase");
  }
  if (is_ascii(text)) {
    std::string lower{text};
    std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
    return lower;
  }
  const std::u16string utf16 = to_utf16(text);
  std::u16string lower(utf16.size(), u'\0');
  // Lowercasing may lengthen the text (U+0130 becomes two characters): then ask again with room.
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), utf16.data(),
                     static_cast<int32_t>(utf16.size()), "", &error);
    lower.resize(static_cast<std::size_t>(length));
    if (error != U_BUFFER_OVERFLOW_ERROR) {
      throw_if_failed(error);
      break;
    }
  }
  return to_utf8(lower);
}

bool lowercases_to(std::string_view text, std::string_view lower) {
  // A match byte for byte is a match; otherwise only text beyond ASCII may still match.
  if (std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                 [](char c, char lower_c) { return ascii_lower(c) == lower_c; })) {
    return true;
  }
  return !is_ascii(text) && to_lower(text) == lower;
}

}  // namespace coin_flip
