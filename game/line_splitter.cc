// Cuts a stream of bytes into lines.
#include "game/line_splitter.h"

#include <algorithm>
#include <cstring>

namespace coin_flip {

std::span<char> line_splitter::room(std::size_t size) {
  if (buffer_.size() - end_ < size && begin_ > 0) {
    // Move the unread bytes to the front, and grow only if that is not enough.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < size) {
    buffer_.resize(std::max(buffer_.size() * 2, end_ + size));
  }
  return {buffer_.data() + end_, buffer_.size() - end_};
}

void line_splitter::add(std::size_t size) {
  end_ += size;
}

std::optional<std::string> line_splitter::next_line() {
  if (skip_lf_ && begin_ < end_) {
    skip_lf_ = false;
    if (buffer_[begin_] == '\n') {
      ++begin_;
      scanned_ = std::max(scanned_, begin_);
    }
  }
  const char* const first = buffer_.data() + scanned_;
  const char* const last = buffer_.data() + end_;
  const char* const line_end =
      std::find_if(first, last, [](char byte) { return byte == '\n' || byte == '\r'; });
  if (line_end == last) {
    scanned_ = end_;
    return std::nullopt;
  }
  const auto end_of_line = static_cast<std::size_t>(line_end - buffer_.data());
  std::string line = buffer_.substr(begin_, end_of_line - begin_);
  begin_ = end_of_line + 1;
  if (*line_end == '\r') {
    skip_lf_ = true;
  }
  scanned_ = begin_;
  return line;
}

std::optional<std::string> line_splitter::last_line() {
  if (begin_ == end_) {
    return std::nullopt;
  }
  std::string line = buffer_.substr(begin_, end_ - begin_);
  begin_ = scanned_ = end_;
  return line;
}

}  // namespace coin_flip
