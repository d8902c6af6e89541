// Ctrl-C for the console, on POSIX signals.
//
// The handler ends the process itself rather than leave a flag for the game
// to find: where the game waits in a write that a full pipe blocks, nothing
// outside the handler runs again until a reader comes. It calls only what is
// safe in a signal handler.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "game/console/interrupts.h"

namespace coin_flip {
namespace {

sigset_t only_interrupt() {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  return interrupt;
}

extern "C" void end_by_interrupt(int /*signal*/) {
  // Where the output's reader has gone, the write fails rather than end the
  // process by SIGPIPE: the process ends by SIGINT, always.
  static_cast<void>(signal(SIGPIPE, SIG_IGN));
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&output, 1, 0) == 1 && (output.revents & POLLOUT) != 0) {
    static_cast<void>(write(STDOUT_FILENO, "\n", 1));
  }
  static_cast<void>(signal(SIGINT, SIG_DFL));
  static_cast<void>(raise(SIGINT));  // held while this handler runs, until unblocked here
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  std::_Exit(128 + SIGINT);  // should the signal not end the process, the status says the same
}

}  // namespace

void end_game_on_interrupt() {
  struct sigaction old_action {};
  sigaction(SIGINT, nullptr, &old_action);
  if (old_action.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = end_by_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_UNBLOCK, &interrupt,
              nullptr);  // a player's Ctrl-C comes through, however started
}

}  // namespace coin_flip
