// The process's own console: what every platform shares.
#include "game/console/stdio_console.h"

#include <algorithm>
#include <cstdlib>

#include "game/console/interrupts.h"
#include "game/memory/failure.h"

namespace coin_flip {

namespace {

// The console that a failure ends the game through, once there is one.
stdio_console* failures_console = nullptr;

}  // namespace

stdio_console::stdio_console(const char* charset)
    : buffered_console(lines_end_in_cr_lf),
      decoder_(charset),
      output_block_(new char[flush_size]) {  // left unset: output fills it
  gather_in({output_block_.get(), flush_size});
  failures_console = this;
  end_failures_with(end_in_failure);
  // All that the console will need is opened while the process still may:
  // once begun, the game opens nothing.
  decoder_.open_converter_ahead();
}

stdio_console::~stdio_console() {
  failures_console = nullptr;
}

void stdio_console::end_in_failure(const char* what, int error) {
  if (failures_console != nullptr) {
    failures_console->leave_fresh_line();
  }
  report_failure(what, error);
  std::_Exit(EXIT_FAILURE);
}

// Writes what was gathered, then a line end where the last text shown was a
// prompt, where output can still be written; never fails the game again.
void stdio_console::leave_fresh_line() {
  if (write_out() && last_written_ != '\n') {
    write_all(lines_end_in_cr_lf ? "\r\n" : "\n");
  }
}

int stdio_console::finish() {
  flush();
  if (input_ended_) {
    let_an_interrupt_under_way_end_the_game();
  } else {
    give_back_unused_input();
  }
  return EXIT_SUCCESS;
}

// The form of a pipe's or a file's text is read from its first bytes
// (read_input_start()); a terminal's is the locale's. Input that is not read
// as it stands is made UTF-8 as it is read: UTF-16, and a set of single bytes.
void stdio_console::learn_input_form() {
  input_form_known_ = true;
  if (!input_is_terminal()) {
    bool at_end = false;
    std::optional<input_start> start;
    while (!(start = read_input_start(lines_.unread(), decoder_.reads_utf8(), at_end))) {
      flush();
      at_end = !read_input();
    }
    input_form_ = start->form;
    lines_.skip(start->mark_size);
  }
  if (input_form_.utf16) {
    converted_.emplace(*input_form_.utf16);
  } else if (const single_byte_table* const table = decoder_.table_of_the_set()) {
    converted_.emplace(*table);
  }
  if (converted_) {
    read_again_converted();
  }
}

// What was read before the input's form was known is read again, made UTF-8.
void stdio_console::read_again_converted() {
  decoder_.read_utf8();
  const std::string_view read = lines_.unread();
  const std::span<char> room = converted_->room(read.size());
  std::copy(read.begin(), read.end(), room.begin());
  lines_.skip(read.size());
  add_input(read.size());
}

// Reads what input has come, waiting for it; false at the end of input. A
// regular file's bytes are viewed where they stand: the lines hold them, or
// they are made UTF-8 from there.
bool stdio_console::read_input() {
  if (views_.in_use()) {
    std::string_view viewed;
    switch (converted_ ? views_.view_next(viewed) : views_.view_next(lines_)) {
      case file_views::next::viewed:
        if (converted_) {
          converted_->add_viewed(viewed, lines_);
        }
        return true;
      case file_views::next::end_of_file:
        return false;  // the lines may hold the last view's bytes to the end
      case file_views::next::read_on:
        break;
    }
  }
  const bool read = read_more();
  views_.close();  // what the lines held of a view, they have copied by now
  return read;
}

// Room for `size` bytes of input, to read into.
std::span<char> stdio_console::input_room(std::size_t size) {
  return converted_ ? converted_->room(size) : lines_.room(size);
}

// Counts the first `count` bytes of that room as read.
void stdio_console::add_input(std::size_t count) {
  if (converted_) {
    converted_->add(count, lines_);
  } else {
    lines_.add(count);
  }
}

// How many bytes of input were read and not used.
std::size_t stdio_console::unused_input_size() const {
  return converted_ ? converted_->input_size(lines_.unread()) : lines_.unread().size();
}

// Short lines are taken where they stand, without a call, where their bytes
// are the text itself: every line where the text reads as it stands, or the
// lines of ASCII where ASCII does (a pipe's on Windows, which may be UTF-8
// or the code page, and most sets that the converter reads).
void stdio_console::take_short_lines() {
  if (decoder_.reads_in_place()) {
    take_short_lines_from(&lines_);
  } else if (decoder_.reads_ascii_in_place()) {
    take_short_lines_from(&lines_, true);
  }
}

// The next line of input, decoded; nothing once the player has gone. Asked
// for where the short lines taken where they stand have run out.
std::optional<std::string_view> stdio_console::read_line() {
  auto line = input_form_known_ ? lines_.next_line() : std::nullopt;
  if (!line) {
    line = read_until_line();
  }
  if (!line) {
    gather_line_end();  // leave the console on a fresh line
    return std::nullopt;
  }
  return decoder_.decode(*line, lines_.line_is_ascii());
}

// Reads until a whole line has come, or the input has ended and only its
// unended last line, if any, is left.
std::optional<std::string_view> stdio_console::read_until_line() {
  if (!input_form_known_) {
    learn_input_form();
    take_short_lines();
  }
  auto line = lines_.next_line();
  while (!line && !input_ended_) {
    flush();
    if (read_input()) {
      line = lines_.next_line();
    } else {
      input_ended_ = true;
      line = last_line();
    }
  }
  return line;
}

// The unended line before the end of input.
std::optional<std::string_view> stdio_console::last_line() {
  if (converted_) {
    converted_->finish(lines_);
  }
  auto line = lines_.last_line();
  // A terminal shows no line end after a line ended by Ctrl-D: start the reply on a fresh one.
  if (line && input_is_terminal()) {
    gather_line_end();
  }
  return line;
}

void stdio_console::write_gathered() {
  flush();
}

// Writes all gathered output; the game fails if it cannot be written.
void stdio_console::flush() {
  if (!write_out()) {
    fail(cannot_write, write_error_);
  }
}

// Writes all gathered output; false if output has failed, now or before.
bool stdio_console::write_out() {
  const std::string_view unwritten = gathered();
  if (!unwritten.empty() && write_error_ == 0) {
    write_all(unwritten);
    last_written_ = unwritten.back();
    clear_gathered();
  }
  return write_error_ == 0;
}

}  // namespace coin_flip
