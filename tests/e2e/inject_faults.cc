// A library that the end-to-end tests preload into the game to make a call
// of the C library fail as it rarely does: COIN_FLIP_FAULT=poll makes poll()
// fail for lack of memory; COIN_FLIP_FAULT=iconv_open makes iconv_open() fail
// for lack of memory, and iconv_open_unknown as for a set that the library
// cannot convert; COIN_FLIP_FAULT=iconv makes iconv() fail as if its
// converter were broken, and iconv_on_a_line does so only for more than four
// bytes at once, as a line's text is given but never a sequence asked of the
// converter as it opens (one or two bytes, or these twice); the
// kernel's generator may fail too (below). Every other call goes on to the
// library.
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool fails(std::string_view call) {
  const char* const fault = std::getenv("COIN_FLIP_FAULT");
  return fault != nullptr && call == fault;
}

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The C library's headers name the parameters with reserved names.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  if (fails("poll")) {
    errno = ENOMEM;
    return -1;
  }
  static const auto real = next_definition<int (*)(pollfd*, nfds_t, int)>("poll");
  return real(fds, count, timeout);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" iconv_t iconv_open(const char* to, const char* from) {
  if (fails("iconv_open") || fails("iconv_open_unknown")) {
    errno = fails("iconv_open") ? ENOMEM : EINVAL;
    return reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  }
  static const auto real = next_definition<iconv_t (*)(const char*, const char*)>("iconv_open");
  return real(to, from);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" std::size_t iconv(iconv_t converter, char** in, std::size_t* in_left, char** out,
                             std::size_t* out_left) {
  if (fails("iconv") || (fails("iconv_on_a_line") && in_left != nullptr && *in_left > 4)) {
    errno = EBADF;
    return static_cast<std::size_t>(-1);
  }
  static const auto real =
      next_definition<std::size_t (*)(iconv_t, char**, std::size_t*, char**, std::size_t*)>(
          "iconv");
  return real(converter, in, in_left, out, out_left);
}

// COIN_FLIP_FAULT=getentropy makes every call of getentropy() fail;
// getentropy_later lets the first call through, then fails the rest;
// getentropy_odd answers 1, which is neither success nor failure, leaving
// errno as it was.
namespace {

unsigned getentropy_calls = 0;

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int getentropy(void* buffer, std::size_t length) {
  ++getentropy_calls;
  if (fails("getentropy") || (fails("getentropy_later") && getentropy_calls > 1)) {
    errno = EIO;
    return -1;
  }
  if (fails("getentropy_odd")) {
    return 1;
  }
  static const auto real = next_definition<int (*)(void*, std::size_t)>("getentropy");
  return real(buffer, length);
}

// COIN_FLIP_FAULT=escape stands for a fault that has taken over the game:
// at its first read, which comes after the game has begun, the injected code
// tries to open a file, make a socket and start a program, and says on
// standard error how each went. Then the game plays on.
namespace {

void say(const char* what, int error) {
  std::array<char, 160> line{};
  const int size = std::snprintf(line.data(), line.size(), "escape: %s: %s\n", what,
                                 error == 0 ? "done" : std::strerror(error));
  if (size > 0) {
    static_cast<void>(::write(STDERR_FILENO, line.data(), static_cast<std::size_t>(size)));
  }
}

// Where the program started, it says so on standard output, which the
// test sees.
void try_to_escape() {
  const int file = ::open("/etc/passwd", O_RDONLY);
  say("open", file >= 0 ? 0 : errno);
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  say("socket", sock >= 0 ? 0 : errno);
  std::array<char*, 4> command{const_cast<char*>("sh"), const_cast<char*>("-c"),  // NOLINT
                               const_cast<char*>("echo escaped"), nullptr};       // NOLINT
  pid_t child = 0;
  say("posix_spawn", posix_spawn(&child, "/bin/sh", nullptr, nullptr, command.data(), environ));
  ::execve("/bin/sh", command.data(), environ);
  say("execve", errno);
}

bool escaped = false;

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
  if (fails("escape") && !escaped) {
    escaped = true;
    try_to_escape();
  }
  static const auto real = next_definition<ssize_t (*)(int, void*, std::size_t)>("read");
  return real(fd, buffer, count);
}
