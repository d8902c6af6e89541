// Bytes before a guard page, on POSIX.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "tests/memory/guarded_bytes.h"

namespace coin_flip::testing {

guarded_bytes::guarded_bytes(std::string_view bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // One page is the guard and the rest hold the bytes: with 4096-byte pages, 10 bytes take 2 pages
  // and 4096 take 3.
  size_ = (bytes.size() / page + 2) * page;
  memory_ = static_cast<char*>(
      mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  guard_ = memory_ + size_ - page;
  mprotect(guard_, page, PROT_NONE);
  // The slack lies before the bytes, so with none first_ equals guard_.
  first_ = guard_ - bytes.size();
  std::copy(bytes.begin(), bytes.end(), first_);
}

guarded_bytes::~guarded_bytes() {
  munmap(memory_, size_);
}

}  // namespace coin_flip::testing
