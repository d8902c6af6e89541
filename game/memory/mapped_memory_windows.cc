// Memory mapped from the system, on Windows: address space is reserved
// beyond what a block holds, and pages are committed as the block grows, so
// that growing never copies until the reservation is full. Pages cost nothing
// until first written. Large pages need a privilege that players lack.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "game/memory/mapped_memory.h"

namespace coin_flip::mapped_memory {
namespace {

// The address space a block first reserves. Not more: Wine spends time and
// memory on each page reserved.
constexpr std::size_t first_reservation = sizeof(void*) >= 8 ? std::size_t{1} << 30 : 0;
// A block that outgrows its reservation moves to one this many times larger.
constexpr std::size_t reservation_growth = 64;
// ... a step at a time, each step's old pages given back before the next is
// copied, so that the old block and the new are never both held.
constexpr std::size_t move_step = std::size_t{8} << 20;

char* reserve(std::size_t size) {
  return static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
}

bool commit(char* first, std::size_t size) {
  return VirtualAlloc(first, size, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

// The address space reserved, not committed, just after [data, data + size)
// in the block that starts at `data`.
std::size_t reserved_after(char* data, std::size_t size) {
  MEMORY_BASIC_INFORMATION after{};
  if (VirtualQuery(data + size, &after, sizeof after) == 0 || after.AllocationBase != data ||
      after.State != MEM_RESERVE) {
    return 0;
  }
  return after.RegionSize;
}

// The block `data` of `size` bytes, moved to a fresh reservation with room
// for `new_size`; nothing, and `data` unchanged, if there is none to be had.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): as move() takes them
char* move_to_larger_reservation(char* data, std::size_t size, std::size_t new_size) {
  const std::size_t reserved = size + reserved_after(data, size);
  std::size_t wanted = new_size;
  if (reserved <= largest_size / reservation_growth) {
    wanted = std::max(new_size, reserved * reservation_growth);
  }
  char* moved = reserve(wanted);
  if (moved == nullptr && wanted != new_size) {
    moved = reserve(new_size);
  }
  if (moved == nullptr) {
    return nullptr;
  }
  if (!commit(moved, new_size)) {
    VirtualFree(moved, 0, MEM_RELEASE);
    return nullptr;
  }
  for (std::size_t done = 0; done < size; done += move_step) {
    const std::size_t count = std::min(move_step, size - done);
    std::memcpy(moved + done, data + done, count);
    VirtualFree(data + done, count, MEM_DECOMMIT);
  }
  VirtualFree(data, 0, MEM_RELEASE);
  return moved;
}

}  // namespace

char* map(std::size_t size) {
  char* const data = reserve(std::max(size, first_reservation));
  if (data == nullptr) {
    return nullptr;
  }
  if (!commit(data, size)) {
    VirtualFree(data, 0, MEM_RELEASE);
    return nullptr;
  }
  return data;
}

char* move(char* data, std::size_t size, std::size_t new_size) {
  if (new_size > size) {
    if (reserved_after(data, size) < new_size - size) {
      return move_to_larger_reservation(data, size, new_size);
    }
    return commit(data + size, new_size - size) ? data : nullptr;
  }
  if (new_size < size && VirtualFree(data + new_size, size - new_size, MEM_DECOMMIT) == 0) {
    return nullptr;
  }
  return data;  // its address space is held until unmapped whole
}

// Writing each page first maps it once. A read that checks its room by
// reading each page before it writes there (as Wine does) would map a shared
// page of zeros first, then fault again to replace it.
void populate(char* first, std::size_t size) {
  constexpr std::size_t page = 4096;  // no larger than any Windows page
  for (std::size_t offset = 0; offset < size; offset += page) {
    first[offset] = 0;
  }
}

const bool charges_untouched_room = true;

void unmap(char* data, std::size_t /*size*/) {
  VirtualFree(data, 0, MEM_RELEASE);
}

bool has_room_for(std::size_t size) {
  char* const data = reserve(size);
  if (data == nullptr) {
    return false;
  }
  VirtualFree(data, 0, MEM_RELEASE);
  return true;
}

}  // namespace coin_flip::mapped_memory
