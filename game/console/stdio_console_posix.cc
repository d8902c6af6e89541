// The process's own console, on POSIX file descriptors.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/console/interrupts.h"
#include "game/console/stdio_console.h"
#include "game/memory/failure.h"
#include "game/memory/mapped_memory.h"

namespace coin_flip {
namespace {

// The character set is all the game takes from the locale, whose name stays
// good while the locale does: the game sets it once.
const char* locale_charset() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return nl_langinfo(CODESET);
  }
  if (!mapped_memory::has_room_for(mapped_memory::room_to_load)) {
    memory_exhausted();  // what the C library says is only that the locale was not found
  }
  return "UTF-8";  // a locale that is not installed leaves the C locale, read as UTF-8
}

// A pipe holds 64 KiB unless asked for more, and then a script and the game
// take turns every 64 KiB instead of running side by side. A pipe is shared
// with other processes: one already larger stays as it is. Where pipes cannot
// grow, or these are no pipes, nothing changes.
void widen_pipe(int fd) {
#if defined(F_GETPIPE_SZ) && defined(F_SETPIPE_SZ) && !defined(COIN_FLIP_NO_LINUX_CALLS)
  constexpr int pipe_size = 1024 * 1024;
  const int size = fcntl(fd, F_GETPIPE_SZ);
  if (size >= 0 && size < pipe_size) {
    fcntl(fd, F_SETPIPE_SZ, pipe_size);
  }
#else
  static_cast<void>(fd);
#endif
}

// Where a descriptor was left non-blocking, waits until it is ready; the
// error if it cannot wait.
int wait_until(int fd, short events) {
  pollfd poll_fd{fd, events, 0};
  while (poll(&poll_fd, 1, -1) < 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Whether standard input and output were closed when the game began.
bool input_closed = false;
bool output_closed = false;

// A standard stream that was closed stays closed to the game, but its number
// is held by /dev/null: a file that the process opens later (the C++
// library's random device may open one) would take the lowest free number,
// and be read or written as the stream. Whether `fd` was closed.
bool hold_if_closed(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
    return false;
  }
#ifndef __wasi__  // which can neither open a file by name nor number one
  const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != fd) {
    dup2(null, fd);
    close(null);
  }
#endif
  return true;
}

// The standard streams held, before anything is opened; then the charset.
const char* held_streams_and_charset() {
  input_closed = hold_if_closed(STDIN_FILENO);
  output_closed = hold_if_closed(STDOUT_FILENO);
  static_cast<void>(hold_if_closed(STDERR_FILENO));
  return locale_charset();
}

}  // namespace

const bool stdio_console::lines_end_in_cr_lf = false;

stdio_console::stdio_console() : stdio_console(held_streams_and_charset()) {
  end_game_on_interrupt();
  widen_pipe(STDIN_FILENO);
  widen_pipe(STDOUT_FILENO);
}

void stdio_console::write_all(std::string_view bytes) {
  if (output_closed) {
    write_error_ = EBADF;
    return;
  }
  std::string_view rest = bytes;
  while (!rest.empty() && write_error_ == 0) {
    const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      write_error_ = wait_until(STDOUT_FILENO, POLLOUT);
    } else if (written == 0 || errno != EINTR) {
      write_error_ = written == 0 ? EIO : errno;
    }
  }
}

// Reads what input has come into room of the game's own, waiting for it;
// false at the end of input.
bool stdio_console::read_more() {
  if (input_closed) {
    fail(cannot_read, EBADF);
  }
  for (;;) {
    const auto room = input_room(read_size_);
    const ssize_t count = read(STDIN_FILENO, room.data(), room.size());
    if (count > 0) {
      add_input(static_cast<std::size_t>(count));
      if (static_cast<std::size_t>(count) == read_size_) {
        read_size_ = std::min(2 * read_size_, max_read_size);
      }
      return true;
    }
    if (count == 0) {
      return false;
    }
    const int error = errno == EAGAIN ? wait_until(STDIN_FILENO, POLLIN) : errno;
    if (error != 0 && error != EINTR) {
      fail(cannot_read, error);
    }
  }
}

bool stdio_console::input_is_terminal() {
  return isatty(STDIN_FILENO) == 1;
}

// Leaves seekable input just past what the game used, for the next reader.
// Each lseek fails, and nothing changes, where input is a pipe or a terminal.
void stdio_console::give_back_unused_input() {
  const std::size_t unused = unused_input_size();
  if (unused > 0) {
    static_cast<void>(lseek(STDIN_FILENO, -static_cast<off_t>(unused), SEEK_CUR));
  }
  if (lines_.awaits_lf()) {
    // The last line's CR ended what was read: an LF just after it is the
    // line's too. (Only part of a unit of UTF-16 can have followed it.)
    const std::string_view line_feed = input_form_.line_feed();
    const off_t offset = lseek(STDIN_FILENO, 0, SEEK_CUR);
    std::array<char, 2> next{};
    if (offset >= 0 &&
        pread(STDIN_FILENO, next.data(), line_feed.size(), offset) ==
            static_cast<ssize_t>(line_feed.size()) &&
        std::string_view{next.data(), line_feed.size()} == line_feed) {
      static_cast<void>(lseek(STDIN_FILENO, static_cast<off_t>(line_feed.size()), SEEK_CUR));
    }
  }
}

void report_failure(const char* what, int error) {
  // If standard error fails as well, the status still tells.
  if (error != 0) {
    static_cast<void>(std::fprintf(stderr, "coin_flip: %s: %s\n", what, std::strerror(error)));
  } else {
    static_cast<void>(std::fprintf(stderr, "coin_flip: %s\n", what));
  }
}

}  // namespace coin_flip
