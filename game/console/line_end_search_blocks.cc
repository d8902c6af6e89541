// The search for a line's end a block of bytes at a time, telling ASCII in
// the same look, where the C library's memchr reads few bytes at a time: the
// C runtime that MinGW-w64 links (msvcrt) reads one, and WASI's C library
// four, where a WebAssembly vector holds sixteen. On Windows a line of a
// pipe or a file may be UTF-8 or the code page, alike where it is ASCII.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/console/line_end_search.h"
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

// Where the first LF or CR in [first, last) is, or `last`; the OR of the
// bytes of the blocks looked at goes to `ored`, the line end's block too,
// which may go beyond the line. Each block's
// bytes are marked, all ones or none, in a loop of a fixed count that the
// compiler does in vector registers where the machine has them; the block
// where the line ends is looked at again byte by byte.
const char* search(const char* first, const char* last, block& ored) {
  while (static_cast<std::size_t>(last - first) >= block_size) {
    block ends{};
    for (std::size_t at = 0; at < block_size; ++at) {
      const auto byte = static_cast<unsigned char>(first[at]);
      ends[at] = byte == '\n' || byte == '\r' ? 0xFF : 0;
      ored[at] |= byte;
    }
    if (any_marked(ends)) {
      break;
    }
    first += block_size;
  }
  for (; first != last; ++first) {
    ored[0] |= static_cast<unsigned char>(*first);
    if (*first == '\n' || *first == '\r') {
      break;
    }
  }
  return first;
}

}  // namespace

// What was ORed may take in bytes past the line's end: where it is not
// ASCII, the line is looked at again, to its end alone.
line_end_seen find_line_end_beyond(const char* first, const char* last) {
  block ored{};
  const char* const end = search(first, last, ored);
  const bool ascii = is_ascii({reinterpret_cast<const char*>(ored.data()), ored.size()}) ||
                     is_ascii({first, static_cast<std::size_t>(end - first)});
  return {end, ascii};
}

}  // namespace coin_flip
