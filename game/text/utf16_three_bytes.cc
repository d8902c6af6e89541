// Runs of blocks of UTF-16 whose every unit becomes three bytes of UTF-8, in
// standard C++.
#include "game/text/utf16_three_bytes.h"

#include <array>
#include <cstring>

#include "game/text/utf16_units.h"

namespace coin_flip::utf16 {
namespace {

// A unit's three bytes of UTF-8, as a word of four read from memory holds
// them first to last, and a fourth; a surrogate here is no pair's: U+FFFD.
constexpr std::uint32_t three_bytes(std::uint32_t unit) {
  const std::uint32_t c = (unit & 0xF800U) == 0xD800U ? 0xFFFDU : unit;
  if constexpr (std::endian::native == std::endian::little) {
    return 0x8080E0U | c >> 12U | (c << 2U & 0x3F00U) | (c << 16U & 0x3F0000U);
  } else {
    return 0xE0808000U | (c >> 12U) << 24U | (c << 10U & 0x3F0000U) | (c << 8U & 0x3F00U);
  }
}

// Whether every unit of the block at `in` becomes three bytes, where
// `next` is the unit after the block; its bytes are written to `out`
// whether it does or not. Each unit is made three bytes on its own in a loop
// that the compiler does in vector registers (kept whole, not unrolled
// first, for that); then each unit's word is written whole, its last byte
// overwritten by the next unit's, and the last unit's three bytes alone.
template <std::endian order>
bool put_if_three_bytes(const char* in, std::uint16_t next, char* out) {
  const unit_block units = units_at(in);
  std::array<std::uint32_t, block_units> spelt{};
  std::uint16_t outside = 0;
#pragma GCC unroll 1
  for (std::size_t at = 0; at < block_units; ++at) {
    const std::uint16_t unit = as_read(units[at], order);
    outside |= static_cast<std::uint16_t>((unit < 0x800U) | ((unit & 0xFC00U) == 0xDC00U));
    spelt[at] = three_bytes(unit);
  }
  for (std::size_t at = 0; at + 1 < block_units; ++at) {
    std::memcpy(out + 3 * at, &spelt[at], sizeof spelt[at]);
  }
  std::memcpy(out + 3 * (block_units - 1), &spelt.back(), 3);
  return outside == 0 &&
         !(is_high_surrogate(as_read(units.back(), order)) && is_low_surrogate(next));
}

template <std::endian order>
progress put_run(progress at, const char* end) {
  return put_blocks_while<order>(at, end, put_if_three_bytes<order>);
}

}  // namespace

progress put_three_byte_run_plainly(progress at, const char* end, std::endian order) {
  return order == std::endian::little ? put_run<std::endian::little>(at, end)
                                      : put_run<std::endian::big>(at, end);
}

}  // namespace coin_flip::utf16
