// Ctrl-C for the console, on POSIX signals: SIGINT, and the requests to end
// that a player's system sends (SIGTERM from kill, SIGHUP when the terminal
// goes), each of which ends the game in the same order.
//
// The handler ends the process itself rather than leave a flag for the game
// to find: where the game waits in a write that a full pipe blocks, nothing
// outside the handler runs again until a reader comes. It calls only what is
// safe in a signal handler.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "game/console/interrupts.h"

namespace coin_flip {
namespace {

// SIGQUIT keeps the system's way, a core to look at: Ctrl-\ asks for one.
constexpr std::array ending_signals{SIGINT, SIGTERM, SIGHUP};

sigset_t only(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  return set;
}

extern "C" void end_by_signal(int signal_number) {
  // Where the output's reader has gone, the write fails rather than end the
  // process by SIGPIPE: the process ends by the signal it was sent, always.
  static_cast<void>(signal(SIGPIPE, SIG_IGN));
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&output, 1, 0) == 1 && (output.revents & POLLOUT) != 0) {
    if (write(STDOUT_FILENO, "\n", 1) != 1) {
      // nothing else can be done: the game ends on the same line
    }
  }
  static_cast<void>(signal(signal_number, SIG_DFL));
  static_cast<void>(raise(signal_number));  // held while this handler runs, until unblocked here
  const sigset_t signal_alone = only(signal_number);
  sigprocmask(SIG_UNBLOCK, &signal_alone, nullptr);
  std::_Exit(128 + signal_number);  // should the signal not end the process, the status says so
}

}  // namespace

void end_game_on_interrupt() {
  struct sigaction action {};
  action.sa_handler = end_by_signal;
  // One end at a time: a second signal waits for the first's end, which it never sees.
  sigemptyset(&action.sa_mask);
  for (const int signal_number : ending_signals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (const int signal_number : ending_signals) {
    struct sigaction old_action {};
    sigaction(signal_number, nullptr, &old_action);
    if (old_action.sa_handler == SIG_IGN) {
      continue;  // as a background job of a script, or under nohup
    }
    sigaction(signal_number, &action, nullptr);
    const sigset_t signal_alone = only(signal_number);
    // A player's Ctrl-C comes through, however the game was started.
    sigprocmask(SIG_UNBLOCK, &signal_alone, nullptr);
  }
}

void let_an_interrupt_under_way_end_the_game() {}

}  // namespace coin_flip
