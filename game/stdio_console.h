// The process's own console: standard input and output, in the locale's
// character set, with an interrupt that ends the game.
#pragma once

#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/console.h"
#include "game/line_splitter.h"
#include "game/text.h"

namespace coin_flip {

// Output is gathered and written only when the game is about to wait for
// input (or much has gathered), so that scripted play costs few writes.
// At the end of input it writes a line end and the player has gone. An
// interrupt (SIGINT) while waiting ends the line and then the process, by
// that signal.
class stdio_console final : public console {
 public:
  stdio_console();

  void show_line(std::string_view text) override;
  std::optional<std::string> ask_line(std::string_view prompt) override;

  // Writes what is left, and returns the exit status: failure if any output was lost.
  int finish();

 private:
  std::optional<std::string> read_line();
  void write_out(std::string_view text);
  bool flush();
  void write_all(std::string_view bytes);
  bool read_input();
  void wait_for_input();
  [[noreturn]] void end_by_interrupt();

  text_decoder decoder_;
  line_splitter lines_;
  std::unique_ptr<char[]> pending_;  // output not yet written
  std::size_t pending_size_ = 0;
  // Reads start small, so that a short session touches little memory, and
  // grow while the input fills them.
  std::size_t read_size_ = std::size_t{4} * 1024;
  bool input_ended_ = false;
  int write_error_ = 0;
  sigset_t wait_mask_{};  // the signal mask while waiting: lets an interrupt in
};

}  // namespace coin_flip
