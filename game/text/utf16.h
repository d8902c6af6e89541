// UTF-16, Unicode's encoding form in units of two bytes, read into UTF-8 by
// the game itself on every platform.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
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

// How much of `bytes`, UTF-16 in `order` that more bytes will follow, can
// be read now: all but a last odd byte, and a last high surrogate, whose
// pair may come next.
std::size_t readable_size(std::string_view bytes, std::endian order);

// How many bytes of UTF-16 `text` was made from, UTF-8 that to_utf8() wrote
// from whole units: two for each character, four for one beyond the Basic
// Multilingual Plane (a pair).
std::size_t size_in_utf16(std::string_view text);

// `unit`, spelt in `order`, as the machine reads its two bytes.
constexpr std::uint16_t as_read(std::uint16_t unit, std::endian order) {
  return order == std::endian::native ? unit : static_cast<std::uint16_t>(unit >> 8U | unit << 8U);
}

}  // namespace coin_flip::utf16
