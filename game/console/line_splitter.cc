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
  // take_through() moves begin_ alone, so scanned_ may lag behind it; the max keeps the unsigned
  // subtraction from wrapping. With begin_ 12, scanned_ 5 becomes 0 and scanned_ 20 becomes 8.
  scanned_ = std::max(scanned_, begin_) - begin_;
  begin_ = 0;
}

void line_splitter::add(std::size_t size) {
  buffer_.add(size);
  // If `size` is 0, a pending LF stays pending for the next read.
  skip_pending_line_feed();
}

void line_splitter::hold(std::span<char> bytes) {
  // `bytes` starts at the first byte not taken, so offsets are rebased without dropping anything.
  scanned_ = std::max(scanned_, begin_) - begin_;
  begin_ = 0;
  buffer_.borrow(bytes.data(), bytes.size());
  skip_pending_line_feed();
}

std::optional<std::string_view> line_splitter::last_line() {
  if (begin_ == buffer_.size()) {
    return std::nullopt;
  }
  buffer_.trim();
  const std::string_view line{buffer_.data() + begin_, buffer_.size() - begin_};
  // Told where the searches looked at the whole line.
  line_is_ascii_ = scanned_ >= buffer_.size() && scanned_is_ascii();
  begin_ = scanned_ = buffer_.size();
  return line;
}

}  // namespace coin_flip
