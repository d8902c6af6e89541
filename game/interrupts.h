// Ctrl-C for the console: held back while the game works, let in where it waits.
#pragma once

#include <signal.h>

namespace coin_flip {

// An interrupt ends the game wherever it waits: for input, or for its output
// to be taken. The process ends by SIGINT, after a line end that leaves a
// terminal on a fresh line if that can be written at once; where output is
// blocked, nothing more can be shown.
class interrupts {
 public:
  // Catches SIGINT and holds it back, unless the process was started with it
  // ignored, as a background job of a script is: then it stays ignored.
  interrupts();

  // Waits until `fd` is ready for `events`, as poll(2) does, letting an
  // interrupt in. False if an interrupt came, while waiting or before.
  bool wait(int fd, short events) const;

  // Runs `call`, a system call that may block on output. An interrupt during
  // it, or one held back before it, ends the process at once.
  template <typename Call>
  auto ending_at_once(Call call) const {
    let_in_to_end();
    const auto result = call();
    hold_back();
    return result;
  }

  // Ends the process by SIGINT, after a line end where there is room for it.
  [[noreturn]] static void end_process();

 private:
  void let_in_to_end() const;
  void hold_back() const;

  bool watching_ = false;
  sigset_t wait_mask_{};  // the signal mask while waiting: lets an interrupt in
};

}  // namespace coin_flip
