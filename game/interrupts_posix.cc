// Ctrl-C for the console, on POSIX signals.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "game/interrupts.h"

namespace coin_flip {
namespace {

volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t end_at_once = 0;

extern "C" void note_interrupt(int /*signal*/) {
  if (end_at_once != 0) {
    interrupts::end_process();
  }
  interrupted = 1;
}

sigset_t only_interrupt() {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  return interrupt;
}

// ppoll lets a held-back interrupt in only when it has to wait, so one that
// came while the game ran is looked for too: it ends the game even when more
// input is ready, as in a long scripted run.
bool interrupt_came() {
  sigset_t pending;
  sigpending(&pending);
  return interrupted != 0 || sigismember(&pending, SIGINT) == 1;
}

}  // namespace

// Holding interrupts back while the game runs, and letting them in only while
// it waits, leaves no gap between a check and the wait for one to slip in.
interrupts::interrupts() {
  sigprocmask(SIG_SETMASK, nullptr, &wait_mask_);
  struct sigaction old_action {};
  sigaction(SIGINT, nullptr, &old_action);
  if (old_action.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_BLOCK, &interrupt, nullptr);
  sigdelset(&wait_mask_, SIGINT);
  watching_ = true;
}

bool interrupts::wait(int fd, short events) const {
  pollfd poll_fd{fd, events, 0};
  while (ppoll(&poll_fd, 1, nullptr, &wait_mask_) < 0 && errno == EINTR && interrupted == 0) {
  }
  return !interrupt_came();
}

void interrupts::let_in_to_end() const {
  if (watching_) {
    end_at_once = 1;
    sigprocmask(SIG_SETMASK, &wait_mask_, nullptr);
  }
}

void interrupts::hold_back() const {
  if (watching_) {
    const sigset_t interrupt = only_interrupt();
    sigprocmask(SIG_BLOCK, &interrupt, nullptr);
    end_at_once = 0;
  }
}

// Only what is safe in a signal handler, where it may run.
void interrupts::end_process() {
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&output, 1, 0) == 1 && (output.revents & POLLOUT) != 0) {
    static_cast<void>(write(STDOUT_FILENO, "\n", 1));
  }
  // Should the signal not end the process, the status says the same.
  static_cast<void>(signal(SIGINT, SIG_DFL));
  static_cast<void>(raise(SIGINT));
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  std::_Exit(128 + SIGINT);
}

}  // namespace coin_flip
