// Memory mapped from the system, on POSIX; Linux's huge pages and mremap.
#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "game/mapped_memory.h"

namespace coin_flip::mapped_memory {

char* map(std::size_t size) {
  void* const data =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) {
    return nullptr;
  }
#ifdef MADV_HUGEPAGE
  // Asked before any page is touched, so that the first write to each 2 MiB
  // faults in a whole huge page; where the system says no, pages stay small.
  static_cast<void>(madvise(data, size, MADV_HUGEPAGE));
#endif
  return static_cast<char*>(data);
}

char* remap(char* data, std::size_t size, std::size_t new_size, std::size_t kept) {
#ifdef MREMAP_MAYMOVE
  // The pages move, huge-page advice and all; nothing is copied or faulted in.
  static_cast<void>(kept);
  void* const moved = mremap(data, size, new_size, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : static_cast<char*>(moved);
#else
  char* const fresh = map(new_size);
  if (fresh != nullptr) {
    std::memcpy(fresh, data, std::min(kept, new_size));
    unmap(data, size);
  }
  return fresh;
#endif
}

void unmap(char* data, std::size_t size) {
  munmap(data, size);
}

}  // namespace coin_flip::mapped_memory
