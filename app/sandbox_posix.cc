// The sandbox on the other POSIX systems: OpenBSD's pledge, FreeBSD's
// capability mode; elsewhere (macOS, which has no sandbox a program may
// enter by itself alone) none.
#if defined(__OpenBSD__)
#include <unistd.h>
#elif defined(__FreeBSD__)
#include <sys/capsicum.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "app/sandbox.h"

namespace coin_flip {

#if defined(__OpenBSD__)

// stdio: reading, writing, memory, the generator, signals and ending, on
// the descriptors the process holds, and nothing that opens another.
void enter_sandbox() {
  static_cast<void>(pledge("stdio", nullptr));
}

#elif defined(__FreeBSD__)

namespace {

// `fd` keeps only what the game does with it; of the terminal's requests,
// only isatty()'s.
void limit(int fd, const cap_rights_t& rights) {
  static_cast<void>(cap_rights_limit(fd, &rights));
  const cap_ioctl_t is_a_terminal[] = {TIOCGETA};
  static_cast<void>(cap_ioctls_limit(fd, is_a_terminal, 1));
}

}  // namespace

// In capability mode nothing can be named, only used through descriptors
// held already: the standard streams, each limited to what the game does
// with it. (Reading at an offset is reading and seeking.)
void enter_sandbox() {
  cap_rights_t input;
  cap_rights_init(&input, CAP_READ, CAP_SEEK, CAP_FSTAT, CAP_MMAP_R, CAP_EVENT, CAP_IOCTL);
  cap_rights_t output;
  cap_rights_init(&output, CAP_WRITE, CAP_FSTAT, CAP_EVENT, CAP_IOCTL);
  limit(STDIN_FILENO, input);
  limit(STDOUT_FILENO, output);
  limit(STDERR_FILENO, output);
  static_cast<void>(cap_enter());
}

#else

void enter_sandbox() {}

#endif

}  // namespace coin_flip
