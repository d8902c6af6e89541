// Cuts a stream of bytes into lines, each ended by LF, CR LF or a lone CR.
#pragma once

#include <algorithm>
#include <bit>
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
  // Or, in place of room() and add(): the bytes read and not yet taken, and
  // those read after them, are `bytes`, another's (a view of a file), which
  // are held where they stand until the next hold() or room().
  void hold(std::span<char> bytes);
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
    const char* const first = buffer_.data() + std::max(scanned_, begin_);
    const char* const last = buffer_.data() + buffer_.size();
    const char* const line_end =
        form_.utf16 ? find_utf16_line_end(first, last, *form_.utf16) : find_line_end(first, last);
    if (line_end == last) {
      // A unit cut by the read is looked at again once it is whole.
      scanned_ = buffer_.size() - (buffer_.size() - begin_) % form_.unit_size();
      return std::nullopt;
    }
    const auto end_of_line = static_cast<std::size_t>(line_end - buffer_.data());
    buffer_.trim();  // a long line's room is not held while it is used; the bytes may move
    return form_.utf16 ? take_through<2>(buffer_.data() + end_of_line)
                       : take_through<1>(buffer_.data() + end_of_line);
  }
  // Where the next line ends, at an LF or a CR, where it is whole in the
  // next eight bytes, in single bytes, as most lines of a script are; null
  // for any other line, which next_line() takes. (No LF of a CR LF is
  // pending where bytes follow: add() skips it as it comes.)
  const char* short_line_end() const {
    if (buffer_.size() - begin_ < 8 || form_.utf16) {
      return nullptr;
    }
    return line_end_in_word(buffer_.data() + begin_);
  }
  // Takes the line that short_line_end() found to end at `line_end`: with
  // the two, a short line costs a few moves where it is taken, and no call.
  std::string_view take_short_line(const char* line_end) {
    return take_through<1>(line_end);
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
  // Takes the line up to `line_end`, an LF or a CR, and its line end by the
  // rule every path follows: LF, CR LF, or a lone CR. A CR whose next unit
  // has not come whole is taken at once, and an LF that comes then is
  // skipped.
  // `unit` is the form's unit size, known where this is called.
  template <std::size_t unit>
  std::string_view take_through(const char* line_end) {
    const char* const first = buffer_.data() + begin_;
    const std::string_view line{first, static_cast<std::size_t>(line_end - first)};
    const char* next = line_end + unit;
    if (is_unit<unit>(line_end, '\r')) {
      const char* const last = buffer_.data() + buffer_.size();
      if (last - next < static_cast<std::ptrdiff_t>(unit)) {
        skip_lf_ = true;  // what follows has not come whole
      } else if (is_unit<unit>(next, '\n')) {
        next += unit;
      }
    }
    begin_ = static_cast<std::size_t>(next - buffer_.data());
    return line;
  }
  // Skips the LF of a CR LF whose CR ended what was read, once it has come
  // whole.
  void skip_pending_line_feed() {
    const std::size_t unit = form_.unit_size();
    if (skip_lf_ && begin_ + unit <= buffer_.size()) {
      skip_lf_ = false;
      const char* const next = buffer_.data() + begin_;
      if (unit == 1 ? is_unit<1>(next, '\n') : is_unit<2>(next, '\n')) {
        begin_ += unit;
      }
    }
  }
  // Whether the whole unit of `unit` bytes at `bytes` is the ASCII control `ascii`.
  template <std::size_t unit>
  bool is_unit(const char* bytes, char ascii) const {
    if constexpr (unit == 1) {
      return *bytes == ascii;
    } else {
      const std::size_t low = form_.utf16 == std::endian::big ? 1 : 0;
      return bytes[low] == ascii && bytes[1 - low] == '\0';
    }
  }

  byte_buffer buffer_;       // the bytes read; bytes from begin_ on are not yet taken
  std::size_t begin_ = 0;    // start of the next line
  std::size_t scanned_ = 0;  // no line end in [begin_, scanned_), where it is past begin_
  bool skip_lf_ = false;     // the last line ended in a CR
  text_form form_;           // of the bytes read
};

}  // namespace coin_flip
