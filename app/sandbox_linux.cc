// The sandbox on Linux: the seccomp filter of the game's own calls
// (app/seccomp_filter.h). A process without privileges may take a filter
// only once it can gain none, so that no program it started could shed the
// filter by a set-user-ID bit.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "app/sandbox.h"
#include "app/seccomp_filter.h"

namespace coin_flip {
namespace {

// The sanitizers' runtimes, as they report, read the process's maps and
// start a symbolizer: their builds play unsandboxed.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer) || \
    __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define COIN_FLIP_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define COIN_FLIP_SANITIZED 1
#endif
#ifdef COIN_FLIP_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

}  // namespace

void enter_sandbox() {
  if (sanitized || !seccomp_filter::for_this_machine) {
    return;
  }
  const seccomp_filter filter{getpid()};
  const auto program = filter.program();
  // The kernel reads the program and never writes it.
  sock_fprog filter_program{
      static_cast<unsigned short>(program.size()),
      const_cast<sock_filter*>(program.data())};  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    return;
  }
  // qemu-user refuses a filter, which would filter its own calls too.
  static_cast<void>(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter_program));
}

}  // namespace coin_flip
