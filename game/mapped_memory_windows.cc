// Memory mapped from the system, on Windows: fresh pages that cost nothing
// until first written. Windows cannot move pages, so a mapping that grows is
// copied, and one that shrinks gives back its last pages where it stands.
// Large pages need a privilege that players lack.
#include <windows.h>

#include "game/mapped_memory.h"

namespace coin_flip::mapped_memory {

char* map(std::size_t size) {
  return static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

char* move(char* data, std::size_t size, std::size_t new_size) {
  if (new_size > size) {
    return nullptr;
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
