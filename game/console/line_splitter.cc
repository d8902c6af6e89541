// Cuts a stream of bytes into lines.
#include "game/console/line_splitter.h"

#include <algorithm>

namespace coin_flip {

std::span<char> line_splitter::room(std::size_t size) {
  if (begin_ > 0) {
    drop_taken_lines();
    buffer_.shrink(buffer_.size() + size);  // a long line's memory goes back
  }
  buffer_.reserve(buffer_.size() + size);
  buffer_.prepare_room(size);
  return {buffer_.data() + buffer_.size(), size};
}

void line_splitter::drop_taken_lines() {
  buffer_.drop_front(begin_);
  scanned_ -= begin_;
  begin_ = 0;
}

void line_splitter::add(std::size_t size) {
  buffer_.add(size);
}

void line_splitter::read_utf16(bool big_endian) {
  unit_ = 2;
  big_endian_ = big_endian;
  begin_ = scanned_ = std::min<std::size_t>(unit_, buffer_.size());
}

// The first unit in [first, last) that is an LF or a CR, `first` being a
// unit's start; `last` if there is none. A byte of 0x0A or 0x0D is searched
// for as in single bytes, and counts where it is the low byte of its unit
// and the high byte is 0.
const char* line_splitter::find_utf16_line_end(const char* first, const char* last) const {
  const std::size_t low = big_endian_ ? 1 : 0;
  for (const char* at = first; (at = find_line_end(at, last)) != last; ++at) {
    const auto into_unit = static_cast<std::size_t>(at - first) % 2;
    const char* const unit = at - into_unit;
    if (into_unit == low && unit + 2 <= last && unit[1 - low] == '\0') {
      return unit;
    }
  }
  return last;
}

std::size_t line_splitter::unused_size() const {
  const std::size_t unused = buffer_.size() - begin_;
  const bool lf_of_last_line = skip_lf_ && starts_with_line_feed(begin_);
  return unused - (lf_of_last_line ? unit_ : 0);
}

std::optional<std::string_view> line_splitter::last_line() {
  if (begin_ == buffer_.size()) {
    return std::nullopt;
  }
  return take(buffer_.size(), 0);
}

}  // namespace coin_flip
