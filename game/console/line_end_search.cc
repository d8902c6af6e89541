// The search for a line's end in UTF-16, the same on every platform.
#include "game/console/line_end_search.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "game/text/utf16.h"

namespace coin_flip {
namespace {

// 0x8000 in each 16-bit lane of `word` that is 0, and 0 in every other,
// exactly: no carry passes from one lane to the next.
constexpr std::uint64_t zero_units(std::uint64_t word) {
  constexpr std::uint64_t low_bits = 0x7FFF'7FFF'7FFF'7FFFU;
  return ~(((word & low_bits) + low_bits) | word | low_bits);
}

// Units are compared as units, on the 16-bit lanes of four words at a time,
// so that a byte of 0x0A or 0x0D within another character (U+0A66 is 66 0A)
// never stops the search. The byte order is known to the compiler.
template <std::endian order>
const char* find_utf16_line_end_in(const char* first, const char* last) {
  constexpr std::uint16_t line_feed = utf16::as_read('\n', order);
  constexpr std::uint16_t carriage_return = utf16::as_read('\r', order);
  constexpr std::uint64_t line_feeds = 0x0001'0001'0001'0001U * line_feed;
  constexpr std::uint64_t returns = 0x0001'0001'0001'0001U * carriage_return;
  constexpr std::ptrdiff_t block = 4 * sizeof(std::uint64_t);
  for (; last - first >= block; first += block) {
    std::array<std::uint64_t, 4> words{};
    std::memcpy(words.data(), first, block);
    std::uint64_t ends = 0;
    for (const std::uint64_t word : words) {
      ends |= zero_units(word ^ line_feeds) | zero_units(word ^ returns);
    }
    if (ends != 0) {
      break;  // the unit by unit search below finds it
    }
  }
  for (; last - first >= 2; first += 2) {
    std::uint16_t unit = 0;
    std::memcpy(&unit, first, sizeof unit);
    if (unit == line_feed || unit == carriage_return) {
      return first;
    }
  }
  return last;
}

}  // namespace

const char* find_utf16_line_end(const char* first, const char* last, std::endian order) {
  return order == std::endian::big ? find_utf16_line_end_in<std::endian::big>(first, last)
                                   : find_utf16_line_end_in<std::endian::little>(first, last);
}

}  // namespace coin_flip
