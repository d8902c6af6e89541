// The search for a line's end, with the C library's memchr, which reads many
// bytes at a time and tells nothing of ASCII.
#include <algorithm>
#include <cstring>

#include "game/console/line_end_search.h"

namespace coin_flip {
namespace {

constexpr std::ptrdiff_t max_window = std::ptrdiff_t{1} << 16;

}  // namespace

// For each of the two line ends, memchr looks through windows that double in
// size, so that a line ended by a lone CR does not send the search for LF
// through all the input behind it.
line_end_seen find_line_end_beyond(const char* first, const char* last) {
  for (std::ptrdiff_t window = 64; first != last; window = std::min(2 * window, max_window)) {
    const char* const window_last = first + std::min(last - first, window);
    const auto* lf = static_cast<const char*>(std::memchr(first, '\n', window_last - first));
    const char* const end = lf != nullptr ? lf : window_last;
    const auto* cr = static_cast<const char*>(std::memchr(first, '\r', end - first));
    if (cr != nullptr || lf != nullptr) {
      return {cr != nullptr ? cr : lf, false};
    }
    first = window_last;
  }
  return {last, false};
}

}  // namespace coin_flip
