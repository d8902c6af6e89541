// The process's own console: standard input and output, in the character set
// of the locale (POSIX) or of the console (Windows), with an interrupt that
// ends the game. The platform's file does the reading and writing; this
// class's own file, what the platforms share.
#pragma once

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/console/console.h"
#include "game/console/converted_input.h"
#include "game/console/line_splitter.h"
#include "game/text/text_decoder.h"
#include "game/text/text_form.h"

namespace coin_flip {

// Output is gathered and written only when the game is about to wait for
// input (or much has gathered), so that scripted play costs few writes.
// At the end of input it writes a line end and the player has gone; so too
// when input cannot be read, or a line cannot be held in memory.
class stdio_console final : public console {
 public:
  stdio_console();

  // False where memory ran out before the game could begin, to load the
  // locale or to hold the console's output; then the console cannot be used.
  // Nothing is thrown, since with so little memory the exception itself may
  // not be had.
  bool started() const {
    return started_;
  }

  // Ends the game where it failed (memory ran out, say, or a converter
  // failed): the player has gone, and `what` is said at the finish.
  void fail(std::string_view what);

  // Writes what is left, and returns the exit status: failure if output was
  // lost, input could not be read or the game failed, each said on standard
  // error. After a game that ended by itself, seekable input is left just
  // past the last line that the game used.
  int finish();

 private:
  static constexpr std::size_t max_read_size = std::size_t{256} * 1024;
  static constexpr std::size_t flush_size = std::size_t{256} * 1024;
  // Whether the platform ends lines in CR LF.
  static const bool lines_end_in_cr_lf;

  // Reads in `charset`; nothing if it could not be known for want of memory.
  explicit stdio_console(const std::optional<std::string>& charset);

  void write_gathered() override;
  std::optional<std::string_view> read_line() override;
  void learn_input_form();
  void read_again_converted();
  void take_short_lines();
  std::optional<std::string_view> read_until_line();
  std::optional<std::string_view> last_line();
  bool at_line_start() const;
  bool flush();
  void write_all(std::string_view bytes);
  bool read_input();
  std::span<char> input_room(std::size_t size);
  void add_input(std::size_t count);
  std::size_t unused_input_size() const;
  void give_back_unused_input();
  static bool input_is_terminal();

  text_decoder decoder_;
  line_splitter lines_;
  text_form input_form_;  // as the start of a pipe or a file tells it
  // Where the input is UTF-16, or in a set of single bytes: made UTF-8 as it is read.
  std::optional<converted_input> converted_;
  // Memory from malloc, which fails without throwing: the C++ library's
  // nothrow new throws and catches inside, and may have no memory to throw.
  struct free_bytes {
    void operator()(char* bytes) const {
      std::free(bytes);
    }
  };
  std::unique_ptr<char[], free_bytes> output_block_;
  bool started_;
  char last_written_ = '\n';  // the last byte of output written
  // Reads start small, so that a short session touches little memory, and
  // grow while the input fills them.
  std::size_t read_size_ = std::size_t{4} * 1024;
  bool input_ended_ = false;       // the player has gone, for any reason
  bool input_form_known_ = false;  // whether the input's form has been asked
  int read_error_ = 0;             // errno, or on Windows the system's error code
  // What failed, if the game did; held without allocating, since memory may
  // have run out.
  std::array<char, 256> failure_{};
  bool failed_ = false;
  int write_error_ = 0;
};

// Says "coin_flip: `what`", and the reason for `error` (as read_error_ holds
// it) if there is one, on standard error; returns the status of a failed run.
int report_failure(const char* what, int error = 0);

}  // namespace coin_flip
