// Cuts a stream of bytes into lines.
#include "game/console/line_splitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "game/text/utf16.h"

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
}

// The first unit in [first, last) that is an LF or a CR, `first` being a
// unit's start; `last` if there is none. Units are compared four at a time,
// on the 16-bit lanes of a word, so that a byte of 0x0A or 0x0D within
// another character (U+0A66 is 66 0A) never stops the search.
const char* line_splitter::find_utf16_line_end(const char* first, const char* last) const {
  const auto order = big_endian_ ? std::endian::big : std::endian::little;
  const std::uint64_t line_feeds = utf16::every_unit('\n', order);
  const std::uint64_t returns = utf16::every_unit('\r', order);
  for (; last - first >= 8; first += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, first, sizeof word);
    const std::uint64_t ends =
        utf16::zero_units(word ^ line_feeds) | utf16::zero_units(word ^ returns);
    if (ends != 0) {
      return first + 2 * (first_marked(ends) / 2);
    }
  }
  for (; last - first >= 2; first += 2) {
    if (std::memcmp(first, &line_feeds, 2) == 0 || std::memcmp(first, &returns, 2) == 0) {
      return first;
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
