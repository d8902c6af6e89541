// Memory mapped from the system, on POSIX. Linux moves a block's pages to
// grow it (mremap), with huge pages and prefaulting. Elsewhere (macOS, the
// BSDs), as on Windows, a block reserves address space beyond its bytes and
// makes more of it usable as it grows, so that growing never copies until
// the reservation is full.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/memory/mapped_memory.h"

#if defined(MREMAP_MAYMOVE) && !defined(COIN_FLIP_NO_LINUX_CALLS)
#define COIN_FLIP_MOVES_PAGES 1
#endif

namespace coin_flip::mapped_memory {
namespace {

constexpr int anonymous = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_NORESERVE
constexpr int reserved_only = anonymous | MAP_NORESERVE;
#else
constexpr int reserved_only = anonymous;
#endif

}  // namespace

#ifdef COIN_FLIP_MOVES_PAGES

char* map(std::size_t size) {
  void* const data = mmap(nullptr, size, PROT_READ | PROT_WRITE, anonymous, -1, 0);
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
  // Huge-page advice goes with the pages.
  void* const moved = mremap(data, size, new_size, MREMAP_MAYMOVE);
  return moved == MAP_FAILED ? nullptr : static_cast<char*>(moved);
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

void unmap(char* data, std::size_t size) {
  munmap(data, size);
}

#else

namespace {

// The address space a block first reserves, where the system lets it: room
// to grow in place for all but the longest lines. A block that outgrows its
// reservation moves to one just as large as it asks for (growth is fourfold
// here), not more: a limit on address space counts reservations too.
constexpr std::size_t first_reservation = sizeof(void*) >= 8 ? std::size_t{1} << 30 : 0;
// It moves a step at a time, each step's old pages given back before the
// next is copied, so that the old bytes and the new are never both held.
constexpr std::size_t move_step = std::size_t{8} << 20;

std::size_t page_size() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// A page before a block's bytes holds how many bytes it has reserved.
std::size_t& reserved(char* data) {
  return *reinterpret_cast<std::size_t*>(data - page_size());
}

// Address space for `size` bytes, none of them usable yet.
char* reserve(std::size_t size) {
  void* const base = mmap(nullptr, page_size() + size, PROT_NONE, reserved_only, -1, 0);
  if (base == MAP_FAILED) {
    return nullptr;
  }
  char* const data = static_cast<char*>(base) + page_size();
  if (mprotect(base, page_size(), PROT_READ | PROT_WRITE) != 0) {
    munmap(base, page_size() + size);
    return nullptr;
  }
  reserved(data) = size;
  return data;
}

bool commit(char* first, std::size_t size) {
  return size == 0 || mprotect(first, size, PROT_READ | PROT_WRITE) == 0;
}

// Gives the pages back, and keeps their address space reserved.
void decommit(char* first, std::size_t size) {
  static_cast<void>(mmap(first, size, PROT_NONE, reserved_only | MAP_FIXED, -1, 0));
}

void release(char* data) {
  munmap(data - page_size(), page_size() + reserved(data));
}

// A reservation for `size` bytes, or for as many more as growth wants where
// they are to be had, with the first `size` usable.
char* reserve_and_commit(std::size_t size, std::size_t wanted) {
  char* data = wanted > size ? reserve(wanted) : nullptr;
  if (data == nullptr) {
    data = reserve(size);
  }
  if (data != nullptr && !commit(data, size)) {
    release(data);
    return nullptr;
  }
  return data;
}

// The block `data` of `size` bytes, moved to a fresh reservation of
// `new_size`; nothing, and `data` unchanged, if there is none to be had.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): as move() takes them
char* move_to_larger_reservation(char* data, std::size_t size, std::size_t new_size) {
  char* const moved = reserve_and_commit(new_size, new_size);
  if (moved == nullptr) {
    return nullptr;
  }
  for (std::size_t done = 0; done < size; done += move_step) {
    const std::size_t count = std::min(move_step, size - done);
    std::memcpy(moved + done, data + done, count);
    decommit(data + done, count);
  }
  release(data);
  return moved;
}

}  // namespace

char* map(std::size_t size) {
  return reserve_and_commit(size, std::max(size, first_reservation));
}

char* move(char* data, std::size_t size, std::size_t new_size) {
  if (new_size > reserved(data)) {
    return move_to_larger_reservation(data, size, new_size);
  }
  if (new_size > size) {
    return commit(data + size, new_size - size) ? data : nullptr;
  }
  decommit(data + new_size, size - new_size);
  return data;  // its address space is held until unmapped whole
}

void populate(char* /*first*/, std::size_t /*size*/) {}

void unmap(char* data, std::size_t /*size*/) {
  release(data);
}

#endif

const bool charges_untouched_room = false;

bool has_room_for(std::size_t size) {
  void* const data = mmap(nullptr, size, PROT_NONE, reserved_only, -1, 0);
  if (data == MAP_FAILED) {
    return false;
  }
  munmap(data, size);
  return true;
}

}  // namespace coin_flip::mapped_memory
