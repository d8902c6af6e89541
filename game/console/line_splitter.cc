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

std::optional<std::string_view> line_splitter::next_line() {
  if (skip_lf_ && begin_ < buffer_.size()) {
    skip_lf_ = false;
    if (buffer_.data()[begin_] == '\n') {
      ++begin_;
      scanned_ = std::max(scanned_, begin_);
    }
  }
  const char* const last = buffer_.data() + buffer_.size();
  const char* const line_end = find_line_end(buffer_.data() + scanned_, last);
  if (line_end == last) {
    scanned_ = buffer_.size();
    return std::nullopt;
  }
  skip_lf_ = *line_end == '\r';
  return take(static_cast<std::size_t>(line_end - buffer_.data()), 1);
}

std::size_t line_splitter::unused_size() const {
  const std::size_t unused = buffer_.size() - begin_;
  const bool lf_of_last_line = skip_lf_ && unused > 0 && buffer_.data()[begin_] == '\n';
  return unused - (lf_of_last_line ? 1 : 0);
}

std::optional<std::string_view> line_splitter::last_line() {
  if (begin_ == buffer_.size()) {
    return std::nullopt;
  }
  return take(buffer_.size(), 0);
}

// Takes the bytes from begin_ up to `end_of_line`, and skips `ending` more.
std::string_view line_splitter::take(std::size_t end_of_line, std::size_t ending) {
  buffer_.trim();  // a long line's room is not held while the line is used
  const std::string_view line{buffer_.data() + begin_, end_of_line - begin_};
  begin_ = scanned_ = end_of_line + ending;
  return line;
}

}  // namespace coin_flip
