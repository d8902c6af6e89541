// Cuts a stream of bytes into lines.
#include "game/line_splitter.h"

#include <algorithm>
#include <cstring>

namespace coin_flip {
namespace {

// Most lines are short, so the first bytes are looked at one by one; memchr
// takes over for a long line.
const char* find_line_end(const char* first, const char* last) {
  const char* const quick_last = first + std::min<std::ptrdiff_t>(last - first, 32);
  for (; first != quick_last; ++first) {
    if (*first == '\n' || *first == '\r') {
      return first;
    }
  }
  const auto* lf = static_cast<const char*>(std::memchr(first, '\n', last - first));
  const char* end = lf != nullptr ? lf : last;
  const auto* cr = static_cast<const char*>(std::memchr(first, '\r', end - first));
  return cr != nullptr ? cr : end;
}

}  // namespace

std::span<char> line_splitter::room(std::size_t size) {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  // Growing the buffer's size fills only the new room, and its capacity stays
  // untouched until read into. So a long line's memory is its bytes, and more
  // only while the buffer moves; growing fourfold makes those moves few.
  if (end_ + size > buffer_.capacity()) {
    buffer_.reserve(std::max(end_ + size, 4 * buffer_.capacity()));
  }
  buffer_.resize(end_ + size);
  return {buffer_.data() + end_, size};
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
  const char* const last = buffer_.data() + end_;
  const char* const line_end = find_line_end(buffer_.data() + scanned_, last);
  if (line_end == last) {
    scanned_ = end_;
    return std::nullopt;
  }
  skip_lf_ = *line_end == '\r';
  return take(static_cast<std::size_t>(line_end - buffer_.data()), 1);
}

std::optional<std::string> line_splitter::last_line() {
  if (begin_ == end_) {
    return std::nullopt;
  }
  return take(end_, 0);
}

// Takes the bytes from begin_ up to `end_of_line`, and skips `ending` more.
std::optional<std::string> line_splitter::take(std::size_t end_of_line, std::size_t ending) {
  const std::size_t next = end_of_line + ending;
  std::optional<std::string> line;
  if (begin_ > 0 || end_of_line < uncopied_length_) {
    line.emplace(buffer_.data() + begin_, end_of_line - begin_);
    begin_ = scanned_ = next;
  } else {
    line.emplace(std::move(buffer_));
    buffer_.assign(*line, next, end_ - next);
    line->resize(end_of_line);
    end_ -= next;
    begin_ = scanned_ = 0;
  }
  return line;
}

}  // namespace coin_flip
