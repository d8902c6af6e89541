// The search for a line's end on Windows, eight bytes at a time: the memchr
// of the C runtime that MinGW-w64 links (msvcrt) reads one at a time.
#include <cstdint>
#include <cstring>

#include "game/byte_words.h"
#include "game/line_splitter.h"

namespace coin_flip {
namespace {

// Whether any byte of `word` is zero.
bool has_zero_byte(std::uint64_t word) {
  return ((word - every_byte(0x01)) & ~word & every_byte(0x80)) != 0;
}

}  // namespace

// A word is read only where the line has not ended before it, so the search
// reads at most a word beyond the line's end.
const char* find_line_end_beyond(const char* first, const char* last) {
  constexpr std::size_t word_size = sizeof(std::uint64_t);
  for (; static_cast<std::size_t>(last - first) >= word_size; first += word_size) {
    std::uint64_t word = 0;
    std::memcpy(&word, first, word_size);
    if (has_zero_byte(word ^ every_byte('\n')) || has_zero_byte(word ^ every_byte('\r'))) {
      break;
    }
  }
  for (; first != last; ++first) {
    if (*first == '\n' || *first == '\r') {
      return first;
    }
  }
  return last;
}

}  // namespace coin_flip
