// The search for a line's end: LF or CR, whichever comes first. What a line
// end then takes (CR LF, a lone CR) is the line_splitter's to say.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/text/byte_words.h"

namespace coin_flip {

// Where the first LF or CR in [first, last) is, or `last` if there is none,
// for a line longer than 32 bytes. Reads little beyond it, however much follows.
const char* find_line_end_beyond(const char* first, const char* last);

// Where the first LF or CR in [first, last) is, or `last` if there is none,
// looking at a block of bytes at a time: reads less than a block beyond the
// line's end.
const char* find_line_end_in_blocks(const char* first, const char* last);

// The same, and whether every byte before it is ASCII: both in one look at
// each block.
struct line_end_seen {
  const char* end;
  bool ascii;
};
line_end_seen find_line_end_seeing_ascii(const char* first, const char* last);

// Where the first LF or CR among the eight bytes from `first` is, or null
// if none of them is one; the eight bytes are looked at as one word.
inline const char* line_end_in_word(const char* first) {
  std::uint64_t word = 0;
  std::memcpy(&word, first, sizeof word);
  const std::uint64_t ends =
      zero_bytes(word ^ every_byte('\n')) | zero_bytes(word ^ every_byte('\r'));
  return ends == 0 ? nullptr : first + first_marked(ends);
}

// The same, where every byte before it is ASCII; else null.
inline const char* ascii_line_end_in_word(const char* first) {
  std::uint64_t word = 0;
  std::memcpy(&word, first, sizeof word);
  const std::uint64_t ends =
      zero_bytes(word ^ every_byte('\n')) | zero_bytes(word ^ every_byte('\r'));
  if (ends == 0) {
    return nullptr;
  }
  const std::size_t end = first_marked(ends);
  const std::uint64_t beyond_ascii = word & every_byte(0x80);
  return beyond_ascii != 0 && first_marked(beyond_ascii) < end ? nullptr : first + end;
}

// Where the first LF or CR in [first, last) is, or `last` if there is none.
// Most lines are short: their first eight bytes are looked at as one word,
// and the next ones one by one.
inline const char* find_line_end(const char* first, const char* last) {
  if (last - first >= 8) {
    if (const char* const end = line_end_in_word(first)) {
      return end;
    }
    first += 8;
  }
  const char* const quick_last = first + std::min<std::ptrdiff_t>(last - first, 32);
  for (; first != quick_last; ++first) {
    if (*first == '\n' || *first == '\r') {
      return first;
    }
  }
  return find_line_end_beyond(first, last);
}

}  // namespace coin_flip
