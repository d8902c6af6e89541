// UTF-16 for tests: text spelt in units of either byte order, and a plain
// reading of the units one by one, which the game's reading must match.
#pragma once

#include <bit>
#include <string>
#include <string_view>

namespace coin_flip::testing {

// `units` as bytes in `order`.
inline std::string utf16_bytes(std::u16string_view units, std::endian order) {
  std::string bytes;
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8U);
    const auto low = static_cast<char>(unit & 0xFFU);
    bytes += order == std::endian::big ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The units of UTF-16 `bytes` in `order`; a last odd byte is no unit.
inline std::u16string utf16_units(std::string_view bytes, std::endian order) {
  std::u16string units;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    units += static_cast<char16_t>(order == std::endian::big ? first << 8U | second
                                                             : second << 8U | first);
  }
  return units;
}

inline bool is_high_surrogate_unit(char32_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}
inline bool is_low_surrogate_unit(char32_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

// `units` read one by one: a high surrogate and a low one after it are one
// character; every other surrogate is U+FFFD.
inline std::u32string plain_reading(std::u16string_view units) {
  std::u32string characters;
  for (std::size_t at = 0; at < units.size(); ++at) {
    char32_t c = units[at];
    if (is_high_surrogate_unit(c) && at + 1 < units.size() &&
        is_low_surrogate_unit(units[at + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10U) + (units[++at] - 0xDC00);
    } else if (is_high_surrogate_unit(c) || is_low_surrogate_unit(c)) {
      c = 0xFFFD;
    }
    characters += c;
  }
  return characters;
}

}  // namespace coin_flip::testing
