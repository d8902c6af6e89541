// Runs of blocks of UTF-16 whose every unit becomes three bytes of UTF-8
// (the scripts of India and East Asia, fullwidth forms), read by the fastest
// means the machine has: one in standard C++ on every machine, and where a
// machine's vector unit can move bytes within a register, one of its own.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/text/utf16_units.h"

namespace coin_flip::utf16 {

// Puts the blocks of UTF-16 in `order` from `at.in` on, while a whole block
// lies before `end` and every unit of it becomes three bytes of UTF-8: a
// character from U+0800 on, or a surrogate that is no pair's, each U+FFFD.
// No unit is a low surrogate, which could be a pair's second; a last high
// one is a pair's first only where the unit after the block is a low one.
// A block's bytes may be written before it is known to be of this kind (the
// room has three bytes for each unit), never past its own.
using three_byte_run = progress (*)(progress at, const char* end, std::endian order);

// The loop of every means: the blocks from `at.in` on while a whole block
// lies before `end` and `put_if` puts it, told the unit after the block
// (none at `end`). Inlined into each means' own, where the block's steps
// are then inlined too.
template <std::endian order>
[[gnu::always_inline]] inline progress put_blocks_while(
    progress at, const char* end, bool (*put_if)(const char* in, std::uint16_t next, char* out)) {
  while (end - at.in >= static_cast<std::ptrdiff_t>(block_bytes) &&
         put_if(at.in, unit_at_or_none(at.in + block_bytes, end, order), at.out)) {
    at.in += block_bytes;
    at.out += 3 * block_units;
  }
  return at;
}

// The fastest means this machine has, chosen at the first call.
progress put_three_byte_run(progress at, const char* end, std::endian order);

// The means in standard C++, for every machine.
progress put_three_byte_run_plainly(progress at, const char* end, std::endian order);

// Each means this build has that this machine can run, the one in standard
// C++ first: tests hold each to the same readings.
std::span<const three_byte_run> three_byte_runs();

}  // namespace coin_flip::utf16
