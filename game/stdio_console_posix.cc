// The process's own console, on POSIX file descriptors and signals.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/stdio_console.h"

namespace coin_flip {
namespace {

constexpr std::size_t max_read_size = std::size_t{256} * 1024;
constexpr std::size_t flush_size = std::size_t{256} * 1024;
constexpr int pipe_size = 1024 * 1024;

volatile sig_atomic_t interrupted = 0;

extern "C" void note_interrupt(int /*signal*/) {
  interrupted = 1;
}

// The character set is all the game takes from the locale.
std::string locale_charset() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    return "UTF-8";  // a locale that is not installed leaves the C locale, read as UTF-8
  }
  return nl_langinfo(CODESET);
}

sigset_t only_interrupt() {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  return interrupt;
}

// Interrupts are held back while the game runs and let in only while it waits
// for input, so that none can slip in between a check and the wait.
sigset_t watch_interrupts() {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  struct sigaction old_action {};
  sigaction(SIGINT, nullptr, &old_action);
  if (old_action.sa_handler == SIG_IGN) {
    return mask;  // started with interrupts ignored, as in a background job: keep it so
  }
  struct sigaction action {};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_BLOCK, &interrupt, nullptr);
  sigdelset(&mask, SIGINT);
  return mask;
}

void wait_until_writable() {
  pollfd fd{STDOUT_FILENO, POLLOUT, 0};
  poll(&fd, 1, -1);
}

// A pipe holds 64 KiB unless asked for more, and then a script and the game
// take turns every 64 KiB instead of running side by side. Where pipes cannot
// grow, or these are no pipes, nothing changes.
void widen_pipes() {
#ifdef F_SETPIPE_SZ
  fcntl(STDIN_FILENO, F_SETPIPE_SZ, pipe_size);
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, pipe_size);
#endif
}

}  // namespace

stdio_console::stdio_console()
    : decoder_(locale_charset()),
      pending_(std::make_unique_for_overwrite<char[]>(flush_size)),
      wait_mask_(watch_interrupts()) {
  widen_pipes();
}

void stdio_console::show_line(std::string_view text) {
  write_out(text);
  write_out("\n");
}

std::optional<std::string> stdio_console::ask_line(std::string_view prompt) {
  if (write_error_ != 0) {
    return std::nullopt;
  }
  write_out(prompt);
  return read_line();
}

// The next line of input, decoded; nothing once input has ended or output
// has failed. One object all the way, so that the line is never copied.
std::optional<std::string> stdio_console::read_line() {
  auto line = lines_.next_line();
  while (!line && !input_ended_ && flush()) {
    input_ended_ = !read_input();
    line = input_ended_ ? lines_.last_line() : lines_.next_line();
  }
  if (line) {
    decoder_.decode(*line);
  } else if (write_error_ == 0) {
    write_out("\n");  // leave the console on a fresh line
  }
  return line;
}

int stdio_console::finish() {
  if (flush()) {
    return EXIT_SUCCESS;
  }
  // If standard error fails as well, the status still tells.
  static_cast<void>(std::fprintf(stderr, "coin_flip: cannot write to standard output: %s\n",
                                 std::strerror(write_error_)));
  return EXIT_FAILURE;
}

void stdio_console::write_out(std::string_view text) {
  if (text.size() > flush_size - pending_size_) {
    flush();
    if (text.size() > flush_size) {
      write_all(text);
      return;
    }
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

void stdio_console::write_all(std::string_view bytes) {
  std::string_view rest = bytes;
  while (!rest.empty() && write_error_ == 0) {
    const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      wait_until_writable();
    } else if (written == 0 || errno != EINTR) {
      write_error_ = written == 0 ? EIO : errno;
    }
  }
}

// Waits for input and reads what has come; false at the end of input. An
// input that cannot be read ends like one that is closed.
bool stdio_console::read_input() {
  for (;;) {
    wait_for_input();
    const auto room = lines_.room(read_size_);
    const ssize_t count = read(STDIN_FILENO, room.data(), room.size());
    if (count > 0) {
      lines_.add(static_cast<std::size_t>(count));
      if (static_cast<std::size_t>(count) == read_size_) {
        read_size_ = std::min(2 * read_size_, max_read_size);
      }
      return true;
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
}

// ppoll lets a held-back interrupt in only when it has to wait, so one that
// came while the game ran is looked for too: it ends the game even when more
// input is ready, as in a long scripted run.
void stdio_console::wait_for_input() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  while (ppoll(&fd, 1, nullptr, &wait_mask_) < 0 && errno == EINTR && interrupted == 0) {
  }
  sigset_t pending;
  sigpending(&pending);
  if (interrupted != 0 || sigismember(&pending, SIGINT) == 1) {
    end_by_interrupt();
  }
}

void stdio_console::end_by_interrupt() {
  write_out("\n");
  flush();
  // Should the signal not end the process, the status says the same.
  static_cast<void>(signal(SIGINT, SIG_DFL));
  static_cast<void>(raise(SIGINT));
  const sigset_t interrupt = only_interrupt();
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  std::_Exit(128 + SIGINT);
}

}  // namespace coin_flip
