// The search for a line's end on Windows, a block of bytes at a time: the
// memchr of the C runtime that MinGW-w64 links (msvcrt) reads one byte at a
// time.
#include "game/console/line_end_search.h"

namespace coin_flip {

const char* find_line_end_beyond(const char* first, const char* last) {
  return find_line_end_in_blocks(first, last);
}

}  // namespace coin_flip
