// A console that gathers its output in a block, and takes short lines
// itself: the common part of the process's console and the tests' own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "game/console/line_splitter.h"

namespace coin_flip {

// The two functions of a console (game/console/console.h). Output is
// gathered in a block of the console's own and written when the console
// waits for input, or the block is full. Showing a text copies it where the
// game shows it, so that a text the game knows costs a few moves of known
// size, not a call; and a short line already read is taken from the
// console's line_splitter where the game asks for it.
class buffered_console {
 public:
  virtual ~buffered_console() = default;
  buffered_console(const buffered_console&) = delete;
  buffered_console& operator=(const buffered_console&) = delete;

  // Writes `text` and a line end. This and ask_line() are taken into each
  // caller, always: there the text's size is known, and its copy is a few
  // moves. A compiler weighing the whole program at its link (the WASI
  // build) would otherwise keep them calls, each copy a call to memcpy.
  [[gnu::always_inline]] void show_line(std::string_view text) {
    const std::size_t size = text.size() + (cr_lf_ ? 2 : 1);
    if (size > room_left()) {
      gather(text);
      gather_line_end();
      return;
    }
    char* const line = next_;
    next_ += size;
    std::memcpy(line, text.data(), text.size());
    if (cr_lf_) {
      line[size - 2] = '\r';
    }
    line[size - 1] = '\n';
  }

  // Writes `prompt` and returns the next line typed, or nothing once the
  // input has ended.
  [[gnu::always_inline]] std::optional<std::string_view> ask_line(std::string_view prompt) {
    gather(prompt);
    if (short_lines_ != nullptr) {
      if (const char* const line_end = short_lines_->short_line_end(short_lines_ascii_alone_)) {
        return short_lines_->take_short_line(line_end);
      }
    }
    return read_line();
  }

 protected:
  // Lines end in CR LF where `cr_lf`, else in LF.
  explicit buffered_console(bool cr_lf) : cr_lf_(cr_lf) {}

  // From now on, ask_line() takes the short lines of `lines` itself, where
  // their bytes read as they stand (where `ascii_alone`, the lines of ASCII
  // alone), and asks read_line() for the rest; none where `lines` is null.
  void take_short_lines_from(line_splitter* lines, bool ascii_alone = false) {
    short_lines_ = lines;
    short_lines_ascii_alone_ = ascii_alone;
  }

  // Gathers output in `block`, of two bytes or more, from now on.
  void gather_in(std::span<char> block) {
    begin_ = next_ = block.data();
    end_ = block.data() + block.size();
  }
  // The output gathered and not yet written.
  std::string_view gathered() const {
    return {begin_, static_cast<std::size_t>(next_ - begin_)};
  }
  // Counts what was gathered as written.
  void clear_gathered() {
    next_ = begin_;
  }

  // The pointer moves on before the bytes are copied: a byte written through
  // it could be the pointer itself, as far as the compiler knows, which
  // would then have to be read again.
  void gather(std::string_view text) {
    if (text.size() > room_left()) {
      gather_in_pieces(text);
      return;
    }
    char* const out = next_;
    next_ += text.size();
    std::memcpy(out, text.data(), text.size());
  }
  void gather_line_end() {
    if (room_left() < 2) {
      write_gathered();
    }
    if (cr_lf_) {
      *next_++ = '\r';
    }
    *next_++ = '\n';
  }

 private:
  std::size_t room_left() const {
    return static_cast<std::size_t>(end_ - next_);
  }
  // Writes what was gathered, and clears it, so that the block is empty.
  virtual void write_gathered() = 0;
  // The line that answers the prompt gathered last, as ask_line() returns it.
  virtual std::optional<std::string_view> read_line() = 0;

  // A text larger than the room left, as much as fits at a time.
  void gather_in_pieces(std::string_view text) {
    while (!text.empty()) {
      if (next_ == end_) {
        write_gathered();
      }
      const std::size_t size = std::min(text.size(), static_cast<std::size_t>(end_ - next_));
      std::memcpy(next_, text.data(), size);
      next_ += size;
      text.remove_prefix(size);
    }
  }

  bool cr_lf_;
  line_splitter* short_lines_ = nullptr;
  bool short_lines_ascii_alone_ = false;
  char* begin_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace coin_flip
