// Memory mapped from the system, on POSIX, with Linux's huge pages, page
// moves and prefaulting.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "game/memory/mapped_memory.h"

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

char* move(char* data, std::size_t size, std::size_t new_size) {
#ifdef MREMAP_MAYMOVE
  // Huge-page advice goes with the pages.
  void* const moved = mremap(data, size, new_size, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : static_cast<char*>(moved);
#else
  static_cast<void>(data);
  static_cast<void>(size);
  static_cast<void>(new_size);
  return nullptr;
#endif
}

void populate(char* first, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  // With small pages, one call for a read's pages costs less than a fault
  // for each. madvise takes whole pages: the range starts at its first.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::size_t into_page = reinterpret_cast<std::uintptr_t>(first) % page;
  static_cast<void>(madvise(first - into_page, size + into_page, MADV_POPULATE_WRITE));
#else
  static_cast<void>(first);
  static_cast<void>(size);
#endif
}

const bool charges_untouched_room = false;

void unmap(char* data, std::size_t size) {
  munmap(data, size);
}

bool has_room_for(std::size_t size) {
  void* const data =
      mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (data == MAP_FAILED) {
    return false;
  }
  munmap(data, size);
  return true;
}

}  // namespace coin_flip::mapped_memory
