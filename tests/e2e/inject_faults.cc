// A library that the end-to-end tests preload into the game to make a call
// of the C library fail as it rarely does: COIN_FLIP_FAULT=poll makes poll()
// fail for lack of memory, COIN_FLIP_FAULT=iconv_open makes iconv_open() fail
// for lack of memory, and COIN_FLIP_FAULT=iconv makes iconv() fail as if its
// converter were broken; the kernel's generator may fail too (below).
// Every other call goes on to the library.
#include <dlfcn.h>
#include <iconv.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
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
  if (fails("iconv_open")) {
    errno = ENOMEM;
    return reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  }
  static const auto real = next_definition<iconv_t (*)(const char*, const char*)>("iconv_open");
  return real(to, from);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" std::size_t iconv(iconv_t converter, char** in, std::size_t* in_left, char** out,
                             std::size_t* out_left) {
  if (fails("iconv")) {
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
