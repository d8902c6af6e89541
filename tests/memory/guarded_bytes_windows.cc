// Bytes before a guard page, on Windows.
#include <windows.h>

#include <algorithm>

#include "tests/memory/guarded_bytes.h"

namespace coin_flip::testing {

guarded_bytes::guarded_bytes(std::string_view bytes) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  // The 2 covers a partial page and the guard: 5000 bytes in 4096-byte pages take 3.
  size_ = (bytes.size() / page + 2) * page;
  memory_ =
      static_cast<char*>(VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  guard_ = memory_ + size_ - page;
  // VirtualProtect fails without a place for the old protection.
  DWORD old_protection = 0;
  VirtualProtect(guard_, page, PAGE_NOACCESS, &old_protection);
  first_ = guard_ - bytes.size();
  std::copy(bytes.begin(), bytes.end(), first_);
}

guarded_bytes::~guarded_bytes() {
  // MEM_RELEASE requires a size of 0 and frees the whole reservation, guard included.
  VirtualFree(memory_, 0, MEM_RELEASE);
}

}  // namespace coin_flip::testing
