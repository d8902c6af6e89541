// Unicode for the game, from ICU: the numeric properties of characters, and
// lowercasing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/byte_words.h"

namespace coin_flip {

// Whether every byte of `bytes` is below 0x80.
inline bool is_ascii(std::string_view bytes) {
  return (or_over_words(bytes, [](std::uint64_t word) { return word; }) & every_byte(0x80)) == 0;
}

// Whether `text` is well-formed UTF-8.
bool is_utf8(std::string_view text);

namespace detail {
char32_t next_non_ascii_character(std::string_view text, std::size_t& pos);
int non_ascii_decimal_digit_value(char32_t c);
bool non_ascii_is_numeric(char32_t c);
}  // namespace detail

// The character of valid UTF-8 `text` that starts at `pos`; moves `pos` past it.
inline char32_t next_character(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  return detail::next_non_ascii_character(text, pos);
}

// The decimal digit value of `c` (0 to 9), or -1 if `c` is not a decimal digit.
inline int decimal_digit_value(char32_t c) {
  if (c < 0x80) {
    return c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1;
  }
  return detail::non_ascii_decimal_digit_value(c);
}

// Whether `c` has a Numeric_Type of Decimal, Digit or Numeric.
inline bool is_numeric(char32_t c) {
  if (c < 0x80) {
    return c >= '0' && c <= '9';
  }
  return detail::non_ascii_is_numeric(c);
}

// The full lowercase mapping of UTF-8 `text`, by the root locale's rules.
std::string to_lower(std::string_view text);

// Whether to_lower(text) is `lower`, a text that lowercasing leaves as it is
// (such as "yes"); for ASCII text, without building the lowercase text.
bool lowercases_to(std::string_view text, std::string_view lower);

}  // namespace coin_flip
