// Cuts a stream of bytes into lines.
#include "game/console/line_splitter.h"

#include <algorithm>
#include <array>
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

namespace {

// 0x8000 in each 16-bit lane of `word` that is 0, and 0 in every other,
// exactly: no carry passes from one lane to the next.
constexpr std::uint64_t zero_units(std::uint64_t word) {
  constexpr std::uint64_t low_bits = 0x7FFF'7FFF'7FFF'7FFFU;
  return ~(((word & low_bits) + low_bits) | word | low_bits);
}

// The first unit in [first, last) that is an LF or a CR, `first` being a
// unit's start; `last` if there is none. Units are compared as units, on
// the 16-bit lanes of four words at a time, so that a byte of 0x0A or 0x0D
// within another character (U+0A66 is 66 0A) never stops the search.
template <std::endian order>
const char* find_utf16_line_end_in(const char* first, const char* last) {
  constexpr std::uint16_t line_feed = utf16::as_read('\n', order);
  constexpr std::uint16_t carriage_return = utf16::as_read('\r', order);
  constexpr std::uint64_t line_feeds = 0x0001'0001'0001'0001U * line_feed;
  constexpr std::uint64_t returns = 0x0001'0001'0001'0001U * carriage_return;
  constexpr std::ptrdiff_t block = 4 * sizeof(std::uint64_t);
  for (; last - first >= block; first += block) {
    std::array<std::uint64_t, 4> words{};
    std::memcpy(words.data(), first, block);
    std::uint64_t ends = 0;
    for (const std::uint64_t word : words) {
      ends |= zero_units(word ^ line_feeds) | zero_units(word ^ returns);
    }
    if (ends != 0) {
      break;  // the unit by unit search below finds it
    }
  }
  for (; last - first >= 2; first += 2) {
    std::uint16_t unit = 0;
    std::memcpy(&unit, first, sizeof unit);
    if (unit == line_feed || unit == carriage_return) {
      return first;
    }
  }
  return last;
}

}  // namespace

const char* line_splitter::find_utf16_line_end(const char* first, const char* last) const {
  return form_.utf16 == std::endian::big ? find_utf16_line_end_in<std::endian::big>(first, last)
                                         : find_utf16_line_end_in<std::endian::little>(first, last);
}

std::size_t line_splitter::unused_size() const {
  const std::size_t unused = buffer_.size() - begin_;
  const bool lf_of_last_line = skip_lf_ && starts_with_line_feed(begin_);
  return unused - (lf_of_last_line ? form_.unit_size() : 0);
}

std::optional<std::string_view> line_splitter::last_line() {
  if (begin_ == buffer_.size()) {
    return std::nullopt;
  }
  return take(buffer_.size(), 0);
}

}  // namespace coin_flip
