// The search for a line's end on Windows: the memchr of the C runtime that
// MinGW-w64 links (msvcrt) reads one byte at a time.
#include <cstddef>

#include "game/console/line_end_search.h"

namespace coin_flip {
namespace {

// Whether a block of `block_size` bytes from `first` holds LF or CR: a loop
// of a fixed count with one answer, which the compiler does in vector
// registers where the machine has them. The answer is gathered in a byte,
// as wide as what it looks at: a wider one would be widened to, lane by lane.
constexpr std::size_t block_size = 64;
bool block_has_line_end(const char* first) {
  unsigned char found = 0;
  for (std::size_t at = 0; at < block_size; ++at) {
    found |= static_cast<unsigned char>(first[at] == '\n' || first[at] == '\r');
  }
  return found != 0;
}

}  // namespace

// A block is read only where the line has not ended before it, so the search
// reads less than a block beyond the line's end.
const char* find_line_end_beyond(const char* first, const char* last) {
  while (static_cast<std::size_t>(last - first) >= block_size && !block_has_line_end(first)) {
    first += block_size;
  }
  for (; first != last; ++first) {
    if (*first == '\n' || *first == '\r') {
      return first;
    }
  }
  return last;
}

}  // namespace coin_flip
