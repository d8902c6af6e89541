// A library that the end-to-end tests preload into the game to make a call
// of the C library fail as it rarely does: COIN_FLIP_FAULT=poll makes poll()
// fail for lack of memory, COIN_FLIP_FAULT=iconv_open makes iconv_open() fail
// for lack of memory, and COIN_FLIP_FAULT=iconv makes iconv() fail as if its
// converter were broken; the C++ library's random device may fail too (below).
// Every other call goes on to the library.
#include <dlfcn.h>
#include <iconv.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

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

// COIN_FLIP_FAULT=random_device makes every call of the C++ library's random
// device fail; random_device_later lets the first call through, then fails
// the rest.
namespace {

unsigned random_device_calls = 0;

bool random_device_fails() {
  ++random_device_calls;
  return fails("random_device") || (fails("random_device_later") && random_device_calls > 1);
}

}  // namespace

// The device's call, by its name in each C++ library: libc++'s operator(),
// or libstdc++'s _M_getval, which its operator() calls.
#ifdef _LIBCPP_VERSION
#define COIN_FLIP_RANDOM_DEVICE_CALL _ZNSt3__113random_deviceclEv
#else
#define COIN_FLIP_RANDOM_DEVICE_CALL _ZNSt13random_device9_M_getvalEv
#endif
#define COIN_FLIP_NAME_OF(name) #name
#define COIN_FLIP_NAME(name) COIN_FLIP_NAME_OF(name)

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" unsigned COIN_FLIP_RANDOM_DEVICE_CALL(void* device) {
  if (random_device_fails()) {
    throw std::system_error(EIO, std::generic_category(), "random_device");
  }
  static const auto real =
      next_definition<unsigned (*)(void*)>(COIN_FLIP_NAME(COIN_FLIP_RANDOM_DEVICE_CALL));
  return real(device);
}
