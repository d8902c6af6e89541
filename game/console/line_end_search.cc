// The search for a line's end a block of bytes at a time, on every platform.
#include "game/console/line_end_search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/text/text.h"

namespace coin_flip {
namespace {

constexpr std::size_t block_size = 64;
using block = std::array<unsigned char, block_size>;

// Whether any byte of `marks` is set, looked at as words.
bool any_marked(const block& marks) {
  std::array<std::uint64_t, block_size / sizeof(std::uint64_t)> words{};
  std::memcpy(words.data(), marks.data(), sizeof words);
  std::uint64_t all = 0;
  for (const std::uint64_t word : words) {
    all |= word;
  }
  return all != 0;
}

// Where the first LF or CR in [first, last) is, or `last`; where
// `or_bytes`, the OR of the bytes of the blocks looked at goes to `ored`,
// the line end's block too, which may go beyond the line. Each block's
// bytes are marked, all ones or none, in a loop of a fixed count that the
// compiler does in vector registers where the machine has them; the block
// where the line ends is looked at again byte by byte.
template <bool or_bytes>
const char* search(const char* first, const char* last, block& ored) {
  while (static_cast<std::size_t>(last - first) >= block_size) {
    block ends{};
    for (std::size_t at = 0; at < block_size; ++at) {
      const auto byte = static_cast<unsigned char>(first[at]);
      ends[at] = byte == '\n' || byte == '\r' ? 0xFF : 0;
      if constexpr (or_bytes) {
        ored[at] |= byte;
      }
    }
    if (any_marked(ends)) {
      break;
    }
    first += block_size;
  }
  for (; first != last; ++first) {
    if constexpr (or_bytes) {
      ored[0] |= static_cast<unsigned char>(*first);
    }
    if (*first == '\n' || *first == '\r') {
      break;
    }
  }
  return first;
}

}  // namespace

const char* find_line_end_in_blocks(const char* first, const char* last) {
  block unused{};
  return search<false>(first, last, unused);
}

// What was ORed may take in bytes past the line's end: where it is not
// ASCII, the line is looked at again, to its end alone.
line_end_seen find_line_end_seeing_ascii(const char* first, const char* last) {
  block ored{};
  const char* const end = search<true>(first, last, ored);
  const bool ascii = is_ascii({reinterpret_cast<const char*>(ored.data()), ored.size()}) ||
                     is_ascii({first, static_cast<std::size_t>(end - first)});
  return {end, ascii};
}

}  // namespace coin_flip
