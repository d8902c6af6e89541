// Wine's floor: what reading a long line costs a Windows program and no
// more. Reads standard input to its end into one reservation of address
// space, committed a quarter more at a time as it fills and each page
// written once before a read fills it, in reads of 4 KiB doubling to
// 256 KiB, as the game reads a pipe; then writes one line.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

int main() {
  constexpr std::size_t reservation = std::size_t{1} << 34;
  constexpr std::size_t commit_unit = std::size_t{2} << 20;
  constexpr std::size_t page = 4096;
  constexpr DWORD largest_read = 256 * 1024;
  auto* const base =
      static_cast<char*>(VirtualAlloc(nullptr, reservation, MEM_RESERVE, PAGE_NOACCESS));
  if (base == nullptr) {
    return 1;
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::size_t size = 0;
  std::size_t committed = 0;
  std::size_t touched = 0;
  DWORD read_size = 4096;
  for (;;) {
    if (size + read_size > committed) {
      std::size_t wanted = std::max(size + read_size, committed + committed / 4);
      wanted = (wanted + commit_unit - 1) / commit_unit * commit_unit;
      if (wanted > reservation || VirtualAlloc(base + committed, wanted - committed, MEM_COMMIT,
                                               PAGE_READWRITE) == nullptr) {
        return 1;
      }
      committed = wanted;
    }
    for (; touched < size + read_size; touched += page) {
      base[touched] = 0;
    }
    DWORD count = 0;
    if (ReadFile(input, base + size, read_size, &count, nullptr) == 0 || count == 0) {
      break;
    }
    size += count;
    if (count == read_size) {
      read_size = std::min(2 * read_size, largest_read);
    }
  }
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%zu bytes\r\n", size);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
  return 0;
}
