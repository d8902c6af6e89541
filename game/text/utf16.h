// UTF-16, Unicode's encoding form in units of two bytes, read into UTF-8 by
// the game itself on every platform.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace coin_flip::utf16 {

// The most UTF-8 that `size` bytes of UTF-16 can become: three bytes for
// each unit (a pair's four bytes become four) and for a last odd byte.
// At worst the largest size, which no buffer can hold: it never wraps.
constexpr std::size_t most_utf8_for(std::size_t size) {
  const std::size_t units = size / 2 + size % 2;
  return units > SIZE_MAX / 3 ? SIZE_MAX : 3 * units;
}

// Writes the UTF-8 of UTF-16 `bytes`, in the byte order `order`, to `out`,
// which has room for most_utf8_for(bytes.size()); returns how much it wrote.
// A surrogate pair is one character; each lone surrogate, and a last odd
// byte, is U+FFFD. NUL is an ordinary character.
std::size_t to_utf8(std::string_view bytes, std::endian order, char* out);

// `unit` in each of the four units of a word read from memory, as UTF-16
// in `order` spells it.
inline std::uint64_t every_unit(std::uint16_t unit, std::endian order) {
  const auto high = static_cast<unsigned char>(unit >> 8U);
  const auto low = static_cast<unsigned char>(unit & 0xFFU);
  std::array<unsigned char, sizeof(std::uint64_t)> bytes{};
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    bytes.at(at) = order == std::endian::little ? low : high;
    bytes.at(at + 1) = order == std::endian::little ? high : low;
  }
  std::uint64_t word = 0;
  std::memcpy(&word, bytes.data(), sizeof word);
  return word;
}

// 0x8000 in each 16-bit lane of `word` that is 0, and 0 in every other,
// exactly: no carry passes from one lane to the next.
constexpr std::uint64_t zero_units(std::uint64_t word) {
  constexpr std::uint64_t low_bits = 0x7FFF'7FFF'7FFF'7FFFU;
  return ~(((word & low_bits) + low_bits) | word | low_bits);
}

}  // namespace coin_flip::utf16
