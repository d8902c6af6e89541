// Cuts a stream of bytes into lines, each ended by LF, CR LF or a lone CR.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/console/line_end_search.h"
#include "game/memory/byte_buffer.h"
#include "game/text/text_form.h"

namespace coin_flip {

// Bytes arrive in reads of any size and lines are taken out whole. A CR ends
// its line at once; an LF that comes next, even in a later read, belongs to it.
// Bytes are read as single units, or as UTF-16's units of two bytes, where
// an LF or a CR is a unit of its own and a byte of 0x0A within another
// character ends nothing.
// Lines are not copied out: each is a view of the buffer, good until room is
// next asked for. Memory follows the input: a line costs little more than its
// own bytes, and a long line's memory goes back once the next read comes.
class line_splitter {
 public:
  // Buffers of `mapped_size` bytes or more are mapped memory (smaller in tests).
  explicit line_splitter(std::size_t mapped_size = mapped_memory::huge_page_size)
      : buffer_(mapped_size) {}

  // Room for exactly `size` more bytes, to read into.
  std::span<char> room(std::size_t size);
  // Counts the first `size` bytes of that room as read.
  void add(std::size_t size);
  // The bytes read and not yet taken in a line.
  std::string_view unread() const {
    return {buffer_.data() + begin_, buffer_.size() - begin_};
  }

  // From now on, reads units of `form`. Before any line is taken.
  void read_form(text_form form) {
    form_ = form;
  }
  // Counts the first `size` bytes read, a byte-order mark, as taken. Before
  // any line is taken.
  void skip_mark(std::size_t size) {
    begin_ = scanned_ = std::min(size, buffer_.size());
  }

  // The next whole line without its line end, or nothing until its end arrives.
  std::optional<std::string_view> next_line() {
    const std::size_t unit = form_.unit_size();
    if (skip_lf_ && begin_ + unit <= buffer_.size()) {
      skip_lf_ = false;
      if (starts_with_line_feed(begin_)) {
        begin_ += unit;
        scanned_ = std::max(scanned_, begin_);
      }
    }
    const char* const first = buffer_.data() + scanned_;
    const char* const last = buffer_.data() + buffer_.size();
    const char* const line_end =
        unit == 1 ? find_line_end(first, last) : find_utf16_line_end(first, last);
    if (line_end == last) {
      // A unit cut by the read is looked at again once it is whole.
      scanned_ = buffer_.size() - (buffer_.size() - begin_) % unit;
      return std::nullopt;
    }
    skip_lf_ = form_.is_carriage_return(line_end);
    return take(static_cast<std::size_t>(line_end - buffer_.data()), unit);
  }
  // The bytes read and not yet taken where lines may be taken from them by
  // another, single bytes with no line end pending; else none.
  std::string_view plain_unread() const {
    if (form_.utf16 || skip_lf_ || buffer_.is_mapped()) {
      return {};
    }
    return unread();
  }
  // Counts the bytes of plain_unread() before `next` as taken, in lines
  // whose ends are all before `next`.
  void taken_up_to(const char* next) {
    begin_ = scanned_ = static_cast<std::size_t>(next - buffer_.data());
  }
  // At the end of input: the unended last line, if there is one.
  std::optional<std::string_view> last_line();

  // How many bytes were read and not used: they are not part of a line taken
  // out, nor the LF of a CR LF that ended one.
  std::size_t unused_size() const;
  // Whether the last line taken ended in a CR that was the last unit read:
  // an LF that comes next belongs to that line.
  bool awaits_lf() const {
    return skip_lf_ && begin_ == buffer_.size();
  }
  // An LF as the input spells it.
  std::string_view line_feed() const {
    return form_.line_feed();
  }

 private:
  void drop_taken_lines();
  // Takes the bytes from begin_ up to `end_of_line`, and skips `ending` more.
  std::string_view take(std::size_t end_of_line, std::size_t ending) {
    buffer_.trim();  // a long line's room is not held while the line is used
    const std::string_view line{buffer_.data() + begin_, end_of_line - begin_};
    begin_ = scanned_ = end_of_line + ending;
    return line;
  }
  const char* find_utf16_line_end(const char* first, const char* last) const;
  bool starts_with_line_feed(std::size_t at) const {
    return std::string_view{buffer_.data(), buffer_.size()}.substr(at).starts_with(line_feed());
  }

  byte_buffer buffer_;       // the bytes read; bytes from begin_ on are not yet taken
  std::size_t begin_ = 0;    // start of the next line
  std::size_t scanned_ = 0;  // no line end in [begin_, scanned_)
  bool skip_lf_ = false;     // the last line ended in a CR
  text_form form_;           // of the bytes read
};

}  // namespace coin_flip
