// Lines for the searches of a line's end: whether they tell ASCII by the
// line's own bytes alone.
#pragma once

#include <cstddef>
#include <string>

#include "game/console/line_end_search.h"

namespace coin_flip::testing {

// What find_line_end() sees of a line of `length` bytes, with a byte beyond
// ASCII at `beyond_at` (none where that is `length` or more), ended by LF
// and followed by another byte beyond ASCII and more: whether it found the
// end where it is, and what it told.
struct line_end_case {
  bool found_the_end;
  bool told_ascii;
};

inline line_end_case seen_of_line(std::size_t length, std::size_t beyond_at) {
  std::string line(length, 'x');
  if (beyond_at < length) {
    line[beyond_at] = '\xe9';
  }
  const std::string bytes = line + "\n\xe9" + std::string(100, 'y');
  const line_end_seen seen = find_line_end(bytes.data(), bytes.data() + bytes.size());
  return {seen.end == bytes.data() + length, seen.ascii};
}

}  // namespace coin_flip::testing
