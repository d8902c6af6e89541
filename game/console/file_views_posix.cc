// Standard input's views, on POSIX: mmap(2) of its descriptor.
//
// A page of a view past the file's end, once another program has cut the
// file short, raises SIGBUS where it is read. The handler puts a page of
// zeros, which holds no line end, in place of each such page of the view
// and lets the read go on; the views then find the file's new end.
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "game/console/file_views.h"

namespace coin_flip {
namespace {

int descriptor(std::uintptr_t file) {
  return static_cast<int>(file);
}

// The view the handler may mend, and only it; and where in it the handler
// put zeros last, from there to its end.
char* volatile mended_first = nullptr;
volatile std::size_t mended_size = 0;
volatile std::uintptr_t zeros_from = 0;

extern "C" void zero_pages_past_the_end(int /*signal_number*/, siginfo_t* info, void* /*context*/) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  const auto first = reinterpret_cast<std::uintptr_t>(mended_first);
  const std::uintptr_t from = at / page * page;
  // Not the view's, or a page that holds zeros already (where the system did
  // not put them in place): the system's end, when the fault comes again.
  if (first == 0 || at < first || at - first >= mended_size ||
      (zeros_from != 0 && from >= zeros_from)) {
    static_cast<void>(signal(SIGBUS, SIG_DFL));
    return;
  }
  // Every page from here to the view's end is past the file's end.
  zeros_from = from;
  const std::uintptr_t to = first + mended_size;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the address the system gave
  void* const zeros = reinterpret_cast<void*>(from);
  if (mmap(zeros, to - from, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
           0) == MAP_FAILED) {
    static_cast<void>(signal(SIGBUS, SIG_DFL));
  }
}

void mend_faults_past_the_end() {
  struct sigaction action {};
  action.sa_sigaction = zero_pages_past_the_end;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

bool file_views::open() {
  struct stat status {};
  const off_t offset = lseek(STDIN_FILENO, 0, SEEK_CUR);
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode) || offset < 0 ||
      status.st_size <= offset) {
    return false;
  }
  file_ = STDIN_FILENO;
  next_offset_ = static_cast<std::uint64_t>(offset);
  mapped_size_ = static_cast<std::uint64_t>(status.st_size);
  mend_faults_past_the_end();
  return true;
}

void file_views::release() const {}

// Read alone: the game never writes its input.
char* file_views::map(std::uint64_t offset, std::size_t size) const {
  void* const view =
      mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor(file_), static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    return nullptr;
  }
  mended_size = 0;
  zeros_from = 0;
  mended_first = static_cast<char*>(view);
  mended_size = size;
  return static_cast<char*>(view);
}

void file_views::unmap(char* view, std::size_t size) {
  if (view == mended_first) {
    mended_first = nullptr;
    mended_size = 0;
  }
  munmap(view, size);
}

void file_views::set_offset(std::uint64_t offset) const {
  static_cast<void>(lseek(descriptor(file_), static_cast<off_t>(offset), SEEK_SET));
}

std::uint64_t file_views::size_now() const {
  struct stat status {};
  return fstat(descriptor(file_), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::uint64_t file_views::alignment() {
  static const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace coin_flip
