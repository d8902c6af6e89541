// The search for a line's end: LF or CR, whichever comes first. What a line
// end then takes (CR LF, a lone CR) is the line_splitter's to say.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/text/byte_words.h"

namespace coin_flip {

// Where a line ends, at its LF or CR, or at the end of what was searched;
// and whether every byte before it is ASCII, where the search tells (a
// line that the decoder must tell UTF-8 from its set need not be looked at
// again): false where it does not.
struct line_end_seen {
  const char* end;
  bool ascii;
};

// The search for a line longer than 40 bytes, from its 41st, in the
// platform's file: with the C library's memchr, which reads many bytes at a
// time, and tells nothing of ASCII (POSIX); or a block of bytes at a time,
// telling ASCII in the same look (Windows and WASI, whose C libraries' memchr
// reads few bytes at a time). Reads little beyond the line's end, however
// much follows.
line_end_seen find_line_end_beyond(const char* first, const char* last);

// The eight bytes from `first`, looked at as one word.
struct word_seen {
  explicit word_seen(const char* first) {
    std::memcpy(&word, first, sizeof word);
    ends = zero_bytes(word ^ every_byte('\n')) | zero_bytes(word ^ every_byte('\r'));
  }
  // Whether an LF or a CR is among them.
  bool has_line_end() const {
    return ends != 0;
  }
  // Where the first is, where there is one.
  std::size_t line_end() const {
    return first_marked(ends);
  }
  // Whether every byte before `end` is ASCII.
  bool ascii_before(std::size_t end) const {
    const std::uint64_t beyond_ascii = word & every_byte(0x80);
    return beyond_ascii == 0 || first_marked(beyond_ascii) >= end;
  }

  std::uint64_t word = 0;
  std::uint64_t ends = 0;  // 0x80 in each byte that is an LF or a CR
};

// Where the first LF or CR among the eight bytes from `first` is, or null
// if none of them is one.
inline const char* line_end_in_word(const char* first) {
  const word_seen seen{first};
  return seen.has_line_end() ? first + seen.line_end() : nullptr;
}

// The same, where every byte before it is ASCII; else null.
inline const char* ascii_line_end_in_word(const char* first) {
  const word_seen seen{first};
  return seen.has_line_end() && seen.ascii_before(seen.line_end()) ? first + seen.line_end()
                                                                   : nullptr;
}

// Where the first LF or CR in [first, last) is, or `last` if there is none.
// Most lines are short: their first eight bytes are looked at as one word,
// and the next 32 one by one, each telling ASCII as it goes.
inline line_end_seen find_line_end(const char* first, const char* last) {
  bool ascii = true;
  if (last - first >= 8) {
    const word_seen seen{first};
    if (seen.has_line_end()) {
      return {first + seen.line_end(), seen.ascii_before(seen.line_end())};
    }
    ascii = seen.ascii_before(8);
    first += 8;
  }
  const char* const quick_last = first + std::min<std::ptrdiff_t>(last - first, 32);
  unsigned ored = 0;
  for (; first != quick_last; ++first) {
    if (*first == '\n' || *first == '\r') {
      return {first, ascii && ored < 0x80};
    }
    ored |= static_cast<unsigned char>(*first);
  }
  ascii = ascii && ored < 0x80;
  if (first == last) {
    return {last, ascii};
  }
  const line_end_seen beyond = find_line_end_beyond(first, last);
  return {beyond.end, beyond.ascii && ascii};
}

}  // namespace coin_flip
