// Runs of blocks of UTF-16 whose every unit becomes three bytes of UTF-8
// (the scripts of India and East Asia, fullwidth forms), read by the fastest
// means the machine has: one in standard C++ on every machine, and where a
// machine's vector unit can move bytes within a register, one of its own.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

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
struct reading {
  const char* in;
  char* out;
};

// Puts the blocks of UTF-16 in `order` from `at.in` on, while a whole block
// lies before `end` and every unit of it becomes three bytes of UTF-8: a
// character from U+0800 on, or a surrogate that is no pair's, each U+FFFD.
// No unit is a low surrogate, which could be a pair's second; a last high
// one is a pair's first only where the unit after the block is a low one.
// A block's bytes may be written before it is known to be of this kind (the
// room has three bytes for each unit), never past its own.
using three_byte_run = reading (*)(reading at, const char* end, std::endian order);

// The fastest means this machine has, chosen at the first call.
reading put_three_byte_run(reading at, const char* end, std::endian order);

// The means in standard C++, for every machine.
reading put_three_byte_run_plainly(reading at, const char* end, std::endian order);

// Each means this build has that this machine can run, the one in standard
// C++ first: tests hold each to the same readings.
std::span<const three_byte_run> three_byte_runs();

}  // namespace coin_flip::utf16
