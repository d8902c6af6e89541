// The console as the game sees it: lines shown to the player, lines asked of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "game/console/line_end_search.h"

namespace coin_flip {

// Output is gathered in a block of the console's own and written when the
// console waits for input, or the block is full. Showing a text copies it
// where the game shows it, so that a text the game knows costs a few moves
// of known size, not a call; and a short line already read is taken where
// the game asks for it.
class console {
 public:
  virtual ~console() = default;
  console(const console&) = delete;
  console& operator=(const console&) = delete;

  // Writes `text` and a line end.
  void show_line(std::string_view text) {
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

  // Writes `prompt` and returns the next line typed, as UTF-8 text without
  // its line end, good until the console is next used; each malformed
  // sequence in it stands for U+FFFD, as next_character() reads it. All
  // output, the prompt included, is visible before it waits for input.
  // Returns nothing once the player has gone: the input has ended or cannot
  // be read, or the output can no longer be written.
  std::optional<std::string_view> ask_line(std::string_view prompt) {
    gather(prompt);
    std::string_view line;
    if (take_short_line(line)) {
      return line;
    }
    return read_line();
  }

 protected:
  // Lines end in CR LF where `cr_lf`, else in LF.
  explicit console(bool cr_lf) : cr_lf_(cr_lf) {}

  // Offers the bytes read and not yet taken in a line, where each byte is a
  // unit that reads as it stands and no line end is pending: ask_line()
  // takes the short lines whole in them itself, without a call, and asks
  // read_line() for the rest. An empty offer takes it back.
  void offer_unread(std::string_view unread) {
    unread_ = unread.data();
    unread_end_ = unread.data() + unread.size();
  }
  // Where the bytes offered and not yet taken begin.
  const char* unread_offered() const {
    return unread_;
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
  // Takes the next line into `line` where it is whole in the first word of
  // the bytes offered, as most lines are: ended by LF, by CR LF, or by a CR
  // with a byte after it that is no LF.
  bool take_short_line(std::string_view& line) {
    const char* const first = unread_;
    if (unread_end_ - first < 8) {
      return false;
    }
    const char* const end = line_end_in_word(first);
    if (end == nullptr) {
      return false;
    }
    if (*end == '\r') {
      if (end + 1 == unread_end_) {
        return false;  // whether an LF comes next is not known yet
      }
      unread_ = end[1] == '\n' ? end + 2 : end + 1;
    } else {
      unread_ = end + 1;
    }
    line = {first, static_cast<std::size_t>(end - first)};
    return true;
  }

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
  const char* unread_ = nullptr;
  const char* unread_end_ = nullptr;
  char* begin_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace coin_flip
