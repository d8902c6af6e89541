// Standard input's views, on Windows: MapViewOfFile of its file's mapping.
//
// Windows refuses to cut short a file that is mapped; Wine does not, and a
// page of a view past the file's new end then faults where it is read. The
// handler puts memory of the game's own in the view's place, holding the
// view's bytes that are still the file's and zeros past them, which hold no
// line end, and lets the read go on; the views then find the file's new end.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/console/file_views.h"
#include "game/memory/mapped_memory.h"

namespace coin_flip {
namespace {

HANDLE handle(std::uintptr_t value) {
  return reinterpret_cast<HANDLE>(value);  // NOLINT(performance-no-int-to-ptr): a handle kept
}

std::uintptr_t value_of(HANDLE handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

LARGE_INTEGER large_integer(std::uint64_t value) {
  LARGE_INTEGER large{};
  large.QuadPart = static_cast<LONGLONG>(value);
  return large;
}

// The view the handler may mend, and only it.
struct mendable_view {
  HANDLE file = nullptr;
  char* first = nullptr;
  std::size_t size = 0;
  std::uint64_t offset = 0;  // in the file
  bool mended = false;       // now memory of the game's own
};
mendable_view viewed;

// Puts memory of the game's own in place of the view, with the view's bytes
// before `at` that are still in the file; false if it cannot.
bool mend(const char* at) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(viewed.file, &size) == 0) {
    return false;
  }
  const auto in_file = static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart, 0));
  const std::size_t kept = static_cast<std::size_t>(
      std::min<std::uint64_t>(in_file > viewed.offset ? in_file - viewed.offset : 0,
                              static_cast<std::uint64_t>(at - viewed.first)));
  void* const copy =
      kept > 0 ? VirtualAlloc(nullptr, kept, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) : nullptr;
  if (kept > 0 && copy == nullptr) {
    return false;
  }
  if (kept > 0) {
    std::memcpy(copy, viewed.first, kept);
  }
  UnmapViewOfFile(viewed.first);
  const bool placed = VirtualAlloc(viewed.first, viewed.size, MEM_RESERVE | MEM_COMMIT,
                                   PAGE_READWRITE) == viewed.first;
  if (placed && kept > 0) {
    std::memcpy(viewed.first, copy, kept);
  }
  if (copy != nullptr) {
    VirtualFree(copy, 0, MEM_RELEASE);
  }
  viewed.mended = placed;
  return placed;
}

LONG CALLBACK zero_pages_past_the_end(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  const bool page_fault = record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR ||
                          record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION;
  if (!page_fault || record.NumberParameters < 2 || viewed.first == nullptr || viewed.mended) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the address the system gave
  const auto* const at = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
  if (at < viewed.first || at >= viewed.first + viewed.size || !mend(at)) {
    return EXCEPTION_CONTINUE_SEARCH;  // not the view's, or it cannot be mended: the system's end
  }
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Where a view of `size` bytes of the file from `offset` may start so that
// each 2 MiB of the file falls within 2 MiB of memory: Wine maps a view with
// mmap(2), and Linux maps the file's pages 2 MiB at a time, in one fault,
// where they fall so, and 64 KiB at a time where they fall at any multiple of
// the 64 KiB that Windows keeps to. Null, for the system to choose, for a
// smaller view, or where no room so large is free.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): as map() takes them
void* room_at_huge_pages(std::uint64_t offset, std::size_t size) {
  constexpr std::size_t huge_page = mapped_memory::huge_page_size;
  if (size < huge_page) {
    return nullptr;
  }
  void* const room = VirtualAlloc(nullptr, size + huge_page, MEM_RESERVE, PAGE_NOACCESS);
  if (room == nullptr) {
    return nullptr;
  }
  VirtualFree(room, 0, MEM_RELEASE);
  const auto first = reinterpret_cast<std::uintptr_t>(room);
  std::uintptr_t start = first / huge_page * huge_page + offset % huge_page;
  if (start < first) {
    start += huge_page;
  }
  return reinterpret_cast<void*>(start);  // NOLINT(performance-no-int-to-ptr): within the room
}

}  // namespace

bool file_views::open() {
  const HANDLE file = GetStdHandle(STD_INPUT_HANDLE);
  LARGE_INTEGER position{};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK ||
      SetFilePointerEx(file, large_integer(0), &position, FILE_CURRENT) == 0 ||
      GetFileSizeEx(file, &size) == 0 || size.QuadPart <= position.QuadPart) {
    return false;
  }
  // Read alone: the game never writes its input (and Wine maps read-only views faster).
  const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) {
    return false;
  }
  file_ = value_of(file);
  mapping_ = value_of(mapping);
  viewed.file = file;
  AddVectoredExceptionHandler(1, zero_pages_past_the_end);
  next_offset_ = static_cast<std::uint64_t>(position.QuadPart);
  mapped_size_ = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

void file_views::release() const {
  if (mapping_ != 0) {
    CloseHandle(handle(mapping_));
  }
}

char* file_views::map(std::uint64_t offset, std::size_t size) const {
  const auto map_at = [&](void* address) {
    return static_cast<char*>(
        MapViewOfFileEx(handle(mapping_), FILE_MAP_READ, static_cast<DWORD>(offset >> 32U),
                        static_cast<DWORD>(offset & 0xFFFFFFFFU), size, address));
  };
  void* const room = room_at_huge_pages(offset, size);
  char* view = room != nullptr ? map_at(room) : nullptr;
  if (view == nullptr) {
    view = map_at(nullptr);  // the room was taken meanwhile, or there was none
  }
  if (view != nullptr) {
    viewed.first = nullptr;
    viewed.offset = offset;
    viewed.size = size;
    viewed.mended = false;
    viewed.first = view;
  }
  return view;
}

void file_views::unmap(char* view, std::size_t /*size*/) {
  const bool mended = view == viewed.first && viewed.mended;
  if (view == viewed.first) {
    viewed.first = nullptr;
  }
  if (mended) {
    VirtualFree(view, 0, MEM_RELEASE);
  } else {
    UnmapViewOfFile(view);
  }
}

void file_views::set_offset(std::uint64_t offset) const {
  SetFilePointerEx(handle(file_), large_integer(offset), nullptr, FILE_BEGIN);
}

std::uint64_t file_views::size_now() const {
  LARGE_INTEGER size{};
  return GetFileSizeEx(handle(file_), &size) != 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

// Views start at a multiple of this (64 KiB).
std::uint64_t file_views::alignment() {
  static const std::uint64_t granularity = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return std::uint64_t{info.dwAllocationGranularity};
  }();
  return granularity;
}

}  // namespace coin_flip
