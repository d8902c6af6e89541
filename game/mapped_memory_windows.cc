// Memory mapped from the system, on Windows: address space is reserved far
// beyond what a block holds, and pages are committed as the block grows, so
// that growing never copies. Pages cost nothing until first written. Large
// pages need a privilege that players lack.
#include <windows.h>

#include "game/mapped_memory.h"

namespace coin_flip::mapped_memory {
namespace {

// A 64-bit process has address space to spare: each block may grow to this
// where it stands.
constexpr std::size_t reservation = sizeof(void*) >= 8 ? std::size_t{64} << 30 : 0;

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

}  // namespace

char* map(std::size_t size) {
  void* const data =
      VirtualAlloc(nullptr, size > reservation ? size : reservation, MEM_RESERVE, PAGE_NOACCESS);
  if (data == nullptr) {
    return nullptr;
  }
  if (!commit(static_cast<char*>(data), size)) {
    VirtualFree(data, 0, MEM_RELEASE);
    return nullptr;
  }
  return static_cast<char*>(data);
}

char* move(char* data, std::size_t size, std::size_t new_size) {
  if (new_size > size) {
    const bool room = reserved_after(data, size) >= new_size - size;
    return room && commit(data + size, new_size - size) ? data : nullptr;
  }
  if (new_size < size && VirtualFree(data + new_size, size - new_size, MEM_DECOMMIT) == 0) {
    return nullptr;
  }
  return data;  // its address space is held until unmapped whole
}

void populate(char* /*first*/, std::size_t /*size*/) {}

void unmap(char* data, std::size_t /*size*/) {
  VirtualFree(data, 0, MEM_RELEASE);
}

bool has_room_for(std::size_t size) {
  void* const data = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
  if (data == nullptr) {
    return false;
  }
  VirtualFree(data, 0, MEM_RELEASE);
  return true;
}

}  // namespace coin_flip::mapped_memory
