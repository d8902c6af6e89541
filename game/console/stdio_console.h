// The process's own console: standard input and output, in the character set
// of the locale (POSIX) or of the console (Windows), with an interrupt that
// ends the game. The platform's file does the reading and writing; this
// class's own file, what the platforms share.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "game/console/buffered_console.h"
#include "game/console/console.h"
#include "game/console/converted_input.h"
#include "game/console/file_views.h"
#include "game/console/line_splitter.h"
#include "game/text/text_decoder.h"
#include "game/text/text_form.h"

namespace coin_flip {

// Output is gathered and written only when the game is about to wait for
// input (or much has gathered), so that scripted play costs few writes.
// At the end of input it writes a line end and the player has gone. Where
// input cannot be read or output written, the game fails there
// (game/memory/failure.h), as it does where memory runs out.
class stdio_console final : public buffered_console {
 public:
  // There is one, the process's: from now on a failure ends the game
  // through it (end_in_failure()).
  stdio_console();
  ~stdio_console() override;

  // Writes what is left, and returns the exit status of a game that ended by
  // itself. Seekable input is left just past the last line that the game
  // used; where the input ended, an interrupt under way ends the game first.
  int finish();

  // A failure's end: what was gathered is written, where output can still be
  // written, and the console is left on a fresh line; then `what` (and the
  // reason for `error`, as fail() takes it) is said on standard error, and
  // the process ends with status 1.
  [[noreturn]] static void end_in_failure(const char* what, int error);

 private:
  static constexpr std::size_t max_read_size = std::size_t{256} * 1024;
  static constexpr std::size_t flush_size = std::size_t{256} * 1024;
  // Whether the platform ends lines in CR LF.
  static const bool lines_end_in_cr_lf;
  // What a failed read or write says.
  static constexpr const char* cannot_read = "cannot read standard input";
  static constexpr const char* cannot_write = "cannot write to standard output";

  // Reads in `charset`, a C string that outlives the console.
  explicit stdio_console(const char* charset);

  void write_gathered() override;
  std::optional<std::string_view> read_line() override;
  void learn_input_form();
  void read_again_converted();
  void take_short_lines();
  std::optional<std::string_view> read_until_line();
  std::optional<std::string_view> last_line();
  void leave_fresh_line();
  void flush();
  bool write_out();
  void write_all(std::string_view bytes);
  bool read_input();
  bool read_more();
  std::span<char> input_room(std::size_t size);
  void add_input(std::size_t count);
  std::size_t unused_input_size() const;
  void give_back_unused_input();
  static bool input_is_terminal();

  text_decoder decoder_;
  line_splitter lines_;
  file_views views_;      // where standard input is a regular file
  text_form input_form_;  // as the start of a pipe or a file tells it
  // Where the input is UTF-16, or in a set of single bytes: made UTF-8 as it is read.
  std::optional<converted_input> converted_;
  std::unique_ptr<char[]> output_block_;
  char last_written_ = '\n';  // the last byte of output written
  // Reads start small, so that a short session touches little memory, and
  // grow while the input fills them.
  std::size_t read_size_ = std::size_t{4} * 1024;
  bool input_ended_ = false;       // the player has gone
  bool input_form_known_ = false;  // whether the input's form has been asked
  int write_error_ = 0;            // errno, or on Windows the system's error code
};

static_assert(console<stdio_console>);

// Says "coin_flip: `what`", and the system's reason for `error` if it is not
// 0, on standard error, in the platform's way.
void report_failure(const char* what, int error);

}  // namespace coin_flip
