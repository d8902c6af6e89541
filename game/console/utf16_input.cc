// Input in UTF-16, made UTF-8 as it is read.
#include "game/console/utf16_input.h"

#include "game/text/utf16.h"

namespace coin_flip {

std::span<char> utf16_input::room(std::size_t size) {
  bytes_.reserve(byte_buffer::sum(bytes_.size(), size));
  return {bytes_.data() + bytes_.size(), size};
}

void utf16_input::add(std::size_t count, line_splitter& lines) {
  bytes_.add(count);
  give(utf16::readable_size({bytes_.data(), bytes_.size()}, order_), lines);
}

void utf16_input::finish(line_splitter& lines) {
  give(bytes_.size(), lines);
}

std::size_t utf16_input::input_size(std::string_view text) const {
  return utf16::size_in_utf16(text) + bytes_.size();
}

// Gives the first `size` bytes waiting to `lines`.
void utf16_input::give(std::size_t size, line_splitter& lines) {
  if (size == 0) {
    return;
  }
  const std::span<char> room = lines.room(utf16::most_utf8_for(size));
  lines.add(utf16::to_utf8({bytes_.data(), size}, order_, room.data()));
  bytes_.drop_front(size);
}

}  // namespace coin_flip
