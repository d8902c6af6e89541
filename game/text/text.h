// Unicode for the game: reading UTF-8, the numeric properties of characters,
// and lowercasing, from tables made from the Unicode Character Database.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/text/byte_words.h"

namespace coin_flip {

// What stands for each malformed sequence: U+FFFD, and its UTF-8.
constexpr char32_t replacement_character = U'\uFFFD';
constexpr std::string_view replacement_character_utf8 = "\xef\xbf\xbd";

// Whether every byte of `bytes` is below 0x80.
inline bool is_ascii(std::string_view bytes) {
  return (or_over_words(bytes, [](std::uint64_t word) { return word; }) & every_byte(0x80)) == 0;
}

// Whether `text`, its ASCII capitals lowercased, is `lower`, which has no
// capitals: the case-blind match of ASCII words. A byte ORed with 0x20 is a
// small letter only for that letter and its capital.
inline bool ascii_lowercases_to(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char c, char lower_c) {
           return lower_c >= 'a' && lower_c <= 'z' ? (c | 0x20) == lower_c : c == lower_c;
         });
}

// Whether `text` is UTF-8 with no malformed sequence.
bool is_valid_utf8(std::string_view text);

namespace detail {
char32_t next_non_ascii_character(std::string_view text, std::size_t& pos);
int non_ascii_decimal_digit_value(char32_t c);
bool non_ascii_is_numeric(char32_t c);
}  // namespace detail

// The character of UTF-8 `text` that starts at `pos`; moves `pos` past it.
// Each malformed sequence (a maximal subpart, as the Unicode Standard
// recommends) reads as one U+FFFD, so text read in place needs no repair.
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

// The full lowercase mapping of one character, without the conditions of a
// context or a language: one character, or up to three (U+0130 gives two).
class lowercase {
 public:
  explicit lowercase(char32_t c);

  const char32_t* begin() const {
    return chars_.data();
  }
  const char32_t* end() const {
    return chars_.data() + size_;
  }

 private:
  std::array<char32_t, 3> chars_{};
  std::size_t size_ = 1;
};

// Whether the full lowercase mapping of UTF-8 `text` is `lower`, which is
// lowercase itself; for ASCII text, without looking a character up.
bool lowercases_to(std::string_view text, std::string_view lower);

}  // namespace coin_flip
