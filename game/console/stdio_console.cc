// The process's own console: what every platform shares.
#include "game/console/stdio_console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace coin_flip {

stdio_console::stdio_console(const std::optional<std::string>& charset)
    : decoder_(charset.value_or("")),
      pending_(static_cast<char*>(std::malloc(flush_size))),
      started_(charset && pending_) {}

void stdio_console::show_line(std::string_view text) {
  if (text.size() + line_end.size() > flush_size - pending_size_) {
    flush();
  }
  char* const out = pending_.get() + pending_size_;
  std::memcpy(out, text.data(), text.size());
  std::copy(line_end.begin(), line_end.end(), out + text.size());
  pending_size_ += text.size() + line_end.size();
  at_line_start_ = true;
}

std::optional<std::string_view> stdio_console::ask_line(std::string_view prompt) {
  if (write_error_ != 0) {
    return std::nullopt;
  }
  write_out(prompt);
  at_line_start_ = false;
  return read_line();
}

void stdio_console::fail(std::string_view what) {
  const std::size_t size = std::min(what.size(), failure_.size() - 1);
  std::copy_n(what.begin(), size, failure_.begin());
  failure_.at(size) = '\0';
  failed_ = true;
  input_ended_ = true;
  if (!at_line_start_) {
    write_out(line_end);  // leave the console on a fresh line
  }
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

// A pipe or a file that starts with UTF-16's byte-order mark (what
// PowerShell and Notepad write) is read as UTF-16 to its end. A terminal is
// never taken for it; nor is input whose first byte could start no mark,
// which is decided without waiting for a second.
void stdio_console::learn_input_form() {
  input_form_known_ = true;
  if (input_is_terminal()) {
    return;
  }
  const auto could_be_mark = [&] {
    const std::string_view unread = lines_.unread();
    return unread.size() < 2 && (unread.empty() || unread == "\xff" || unread == "\xfe");
  };
  while (could_be_mark() && flush() && read_input()) {
  }
  const std::string_view unread = lines_.unread();
  if (unread.starts_with("\xff\xfe") || unread.starts_with("\xfe\xff")) {
    const bool big_endian = unread[0] == '\xfe';
    lines_.read_utf16(big_endian);
    decoder_.read_utf16(big_endian);
  }
}

// The next line of input, decoded; nothing once the player has gone.
std::optional<std::string_view> stdio_console::read_line() {
  if (!input_form_known_) {
    learn_input_form();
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
  if (!line) {
    write_out(line_end);  // leave the console on a fresh line
    return std::nullopt;
  }
  return decoder_.decode(*line);
}

// The unended line before the end of input; none after a failed read, which
// may have cut it short.
std::optional<std::string_view> stdio_console::last_line() {
  if (read_error_ != 0) {
    return std::nullopt;
  }
  auto line = lines_.last_line();
  // A terminal shows no line end after a line ended by Ctrl-D: start the reply on a fresh one.
  if (line && input_is_terminal()) {
    write_out(line_end);
  }
  return line;
}

// The game's texts are short: each fits once what is pending is written.
void stdio_console::write_out(std::string_view text) {
  if (text.size() > flush_size - pending_size_) {
    flush();
  }
  std::memcpy(pending_.get() + pending_size_, text.data(), text.size());
  pending_size_ += text.size();
}

// Writes all pending output; false if output has failed, now or before.
bool stdio_console::flush() {
  write_all({pending_.get(), pending_size_});
  pending_size_ = 0;
  return write_error_ == 0;
}

}  // namespace coin_flip
