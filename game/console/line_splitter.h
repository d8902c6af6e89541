// Cuts a stream of bytes into lines, each ended by LF, CR LF or a lone CR.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/console/line_end_search.h"
#include "game/memory/byte_buffer.h"

namespace coin_flip {

// Bytes arrive in reads of any size and lines are taken out whole. A CR ends
// its line at once; an LF that comes next, even in a later read, belongs to it.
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

  // The next whole line without its line end, or nothing until its end arrives.
  std::optional<std::string_view> next_line();
  // At the end of input: the unended last line, if there is one.
  std::optional<std::string_view> last_line();

  // How many bytes were read and not used: they are not part of a line taken
  // out, nor the LF of a CR LF that ended one.
  std::size_t unused_size() const;
  // Whether the last line taken ended in a CR that was the last byte read:
  // an LF that comes next belongs to that line.
  bool awaits_lf() const {
    return skip_lf_ && begin_ == buffer_.size();
  }

 private:
  void drop_taken_lines();
  std::string_view take(std::size_t end_of_line, std::size_t ending);

  byte_buffer buffer_;       // the bytes read; bytes from begin_ on are not yet taken
  std::size_t begin_ = 0;    // start of the next line
  std::size_t scanned_ = 0;  // no line end in [begin_, scanned_)
  bool skip_lf_ = false;     // the last line ended in a CR
};

}  // namespace coin_flip
