// The process's own console: what every platform shares.
#include "game/console/stdio_console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace coin_flip {

stdio_console::stdio_console(const std::optional<std::string>& charset)
    : console(lines_end_in_cr_lf),
      decoder_(charset.value_or("")),
      output_block_(static_cast<char*>(std::malloc(flush_size))),
      started_(charset && output_block_) {
  if (output_block_) {
    gather_in({output_block_.get(), flush_size});
  }
}

void stdio_console::fail(std::string_view what) {
  take_short_lines_from(nullptr);
  const std::size_t size = std::min(what.size(), failure_.size() - 1);
  std::copy_n(what.begin(), size, failure_.begin());
  failure_.at(size) = '\0';
  failed_ = true;
  input_ended_ = true;
  if (!at_line_start()) {
    gather_line_end();  // leave the console on a fresh line
  }
}

// Whether the last text shown was a whole line, not a prompt.
bool stdio_console::at_line_start() const {
  const std::string_view unwritten = gathered();
  return (unwritten.empty() ? last_written_ : unwritten.back()) == '\n';
}

int stdio_console::finish() {
  if (!flush()) {
    return report_failure("cannot write to standard output", write_error_);
  }
  if (read_error_ != 0) {
    return report_failure("cannot read standard input", read_error_);
  }
  if (failed_) {
    return report_failure(failure_.data());
  }
  if (!input_ended_) {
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
      at_end = !flush() || !read_input();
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
  if (decoder_.tells_utf8_from_the_set()) {
    lines_.tell_ascii();  // a line of ASCII alone is UTF-8: seen as it comes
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
// are the text itself.
void stdio_console::take_short_lines() {
  take_short_lines_from(decoder_.reads_in_place() && write_error_ == 0 && !failed_ ? &lines_
                                                                                   : nullptr);
}

// The next line of input, decoded; nothing once the player has gone. Asked
// for where the short lines taken where they stand have run out.
std::optional<std::string_view> stdio_console::read_line() {
  if (write_error_ != 0) {
    return std::nullopt;
  }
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
  while (!line && !input_ended_ && flush()) {
    if (read_input()) {
      line = lines_.next_line();
    } else {
      input_ended_ = true;
      line = last_line();
    }
  }
  return line;
}

// The unended line before the end of input; none after a failed read, which
// may have cut it short.
std::optional<std::string_view> stdio_console::last_line() {
  if (read_error_ != 0) {
    return std::nullopt;
  }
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
  if (!flush()) {
    take_short_lines_from(nullptr);  // so that the next ask_line() finds that output has failed
  }
}

// Writes all gathered output; false if output has failed, now or before.
bool stdio_console::flush() {
  const std::string_view unwritten = gathered();
  if (!unwritten.empty()) {
    write_all(unwritten);
    last_written_ = unwritten.back();
    clear_gathered();
  }
  return write_error_ == 0;
}

}  // namespace coin_flip
