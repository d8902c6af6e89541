// Cuts a stream of bytes into lines, each ended by LF, CR LF or a lone CR.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/console/line_end_search.h"
#include "game/memory/byte_buffer.h"

namespace coin_flip {

// Bytes arrive in reads of any size and lines are taken out whole. A CR ends
// its line at once; an LF that comes next, even in a later read, belongs to it.
// An LF or a CR is a byte of its own, as in UTF-8 and every set that spells
// ASCII as ASCII (UTF-16, and sets of single bytes, come here as UTF-8:
// converted_input.h).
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

  // Counts the next `size` bytes read as taken, as no line's: a byte-order
  // mark, or bytes read again otherwise. Before any line is taken.
  void skip(std::size_t size) {
    begin_ = scanned_ = std::min(begin_ + size, buffer_.size());
  }

  // Counts the last `size` bytes read and not taken as never read: their
  // file was cut short, and they are no input.
  void drop_last(std::size_t size) {
    buffer_.drop_back(size);
    scanned_ = std::min(scanned_, buffer_.size());
  }

  // The next whole line without its line end, or nothing until its end arrives.
  std::optional<std::string_view> next_line() {
    const char* const first = buffer_.data() + std::max(scanned_, begin_);
    const char* const last = buffer_.data() + buffer_.size();
    const line_end_seen seen = find_line_end(first, last);
    const char* const line_end = seen.end;
    scanned_ascii_ = scanned_is_ascii() && seen.ascii;
    if (line_end == last) {
      scanned_ = buffer_.size();
      return std::nullopt;
    }
    const auto end_of_line = static_cast<std::size_t>(line_end - buffer_.data());
    buffer_.trim();  // a long line's room is not held while it is used; the bytes may move
    line_is_ascii_ = scanned_ascii_;
    return take_through(buffer_.data() + end_of_line);
  }

  // Whether the line next_line() or last_line() took last is ASCII, where
  // the search for its end told, looking at its bytes as they came, while
  // the cache held them (find_line_end()); false where it did not tell.
  bool line_is_ascii() const {
    return line_is_ascii_;
  }
  // Where the next line ends, at an LF or a CR, where it is whole in the
  // next eight bytes, as most lines of a script are, and, where
  // `ascii_alone`, is ASCII; null for any other line, which next_line()
  // takes. (No LF of a CR LF is pending where bytes follow: add() skips it
  // as it comes.)
  const char* short_line_end(bool ascii_alone) const {
    if (buffer_.size() - begin_ < 8) {
      return nullptr;
    }
    const char* const first = buffer_.data() + begin_;
    return ascii_alone ? ascii_line_end_in_word(first) : line_end_in_word(first);
  }
  // Takes the line that short_line_end() found to end at `line_end`: with
  // the two, a short line costs a few moves where it is taken, and no call.
  std::string_view take_short_line(const char* line_end) {
    line_is_ascii_ = false;  // not looked at
    return take_through(line_end);
  }
  // At the end of input: the unended last line, if there is one.
  std::optional<std::string_view> last_line();

  // Whether the last line taken ended in a CR that was the last byte read:
  // an LF that comes next belongs to that line.
  bool awaits_lf() const {
    return skip_lf_ && begin_ == buffer_.size();
  }

 private:
  void drop_taken_lines();
  // Takes the line up to `line_end`, an LF or a CR, and its line end by the
  // rule every path follows: LF, CR LF, or a lone CR. A CR that ends what was
  // read is taken at once, and an LF that comes then is skipped.
  std::string_view take_through(const char* line_end) {
    const char* const first = buffer_.data() + begin_;
    const std::string_view line{first, static_cast<std::size_t>(line_end - first)};
    const char* next = line_end + 1;
    if (*line_end == '\r') {
      if (next == buffer_.data() + buffer_.size()) {
        skip_lf_ = true;  // what follows has not come
      } else if (*next == '\n') {
        ++next;
      }
    }
    begin_ = static_cast<std::size_t>(next - buffer_.data());
    return line;
  }
  // Whether [begin_, scanned_) is ASCII, as the searches told: so where it is empty.
  bool scanned_is_ascii() const {
    return scanned_ <= begin_ || scanned_ascii_;
  }
  // Skips the LF of a CR LF whose CR ended what was read, once it has come.
  void skip_pending_line_feed() {
    if (skip_lf_ && begin_ < buffer_.size()) {
      skip_lf_ = false;
      if (buffer_.data()[begin_] == '\n') {
        ++begin_;
      }
    }
  }

  byte_buffer buffer_;          // the bytes read; bytes from begin_ on are not yet taken
  std::size_t begin_ = 0;       // start of the next line
  std::size_t scanned_ = 0;     // no line end in [begin_, scanned_), where it is past begin_
  bool skip_lf_ = false;        // the last line ended in a CR
  bool scanned_ascii_ = true;   // [begin_, scanned_) is ASCII, where it is past begin_
  bool line_is_ascii_ = false;  // the line taken last, as the search told
};

}  // namespace coin_flip
