// UTF-16's units, one at a time and in blocks of sixteen, as the game's
// readers of UTF-16 share them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/text/utf16.h"

namespace coin_flip::utf16 {

// Units are looked at in blocks of sixteen.
constexpr std::size_t block_units = 16;
using unit_block = std::array<std::uint16_t, block_units>;
constexpr std::size_t block_bytes = sizeof(unit_block);

// The units of a block at `at`, as the machine reads them.
inline unit_block units_at(const char* at) {
  unit_block units{};
  std::memcpy(units.data(), at, block_bytes);
  return units;
}

inline bool is_high_surrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool is_low_surrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

inline std::uint16_t unit_at(const char* at, std::endian order) {
  const auto first = static_cast<unsigned char>(at[0]);
  const auto second = static_cast<unsigned char>(at[1]);
  return static_cast<std::uint16_t>(order == std::endian::little ? second << 8U | first
                                                                 : first << 8U | second);
}

// The unit at `at`, or none (0) at `end`.
inline std::uint16_t unit_at_or_none(const char* at, const char* end, std::endian order) {
  return at != end ? unit_at(at, order) : 0;
}

// Where reading has come to, in the input and in the output.
struct progress {
  const char* in;
  char* out;
};

}  // namespace coin_flip::utf16
