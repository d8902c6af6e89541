// Standard input read through views of its file, on Windows.
#include "game/console/file_views_windows.h"

#include <algorithm>
#include <limits>

namespace coin_flip {
namespace {

// The view that short lines are read from; a long line's grows from it,
// twofold at a time.
constexpr std::uint64_t short_view_size = std::uint64_t{1} << 20;
// No view is larger than half the address space.
constexpr std::uint64_t largest_view = std::numeric_limits<std::size_t>::max() / 2;

// Views start at a multiple of this (64 KiB).
std::uint64_t allocation_granularity() {
  static const std::uint64_t granularity = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return std::uint64_t{info.dwAllocationGranularity};
  }();
  return granularity;
}

LARGE_INTEGER large_integer(std::uint64_t value) {
  LARGE_INTEGER large{};
  large.QuadPart = static_cast<LONGLONG>(value);
  return large;
}

}  // namespace

file_views::file_views(HANDLE file) : file_(file) {
  LARGE_INTEGER position{};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK ||
      SetFilePointerEx(file, large_integer(0), &position, FILE_CURRENT) == 0 ||
      GetFileSizeEx(file, &size) == 0 || size.QuadPart <= position.QuadPart) {
    file_ = nullptr;
    return;
  }
  next_offset_ = static_cast<std::uint64_t>(position.QuadPart);
  mapped_size_ = static_cast<std::uint64_t>(size.QuadPart);
  // Pages mapped for copy on write: the game's own to hold, the file's where they stand.
  mapping_ = CreateFileMappingW(file, nullptr, PAGE_WRITECOPY, 0, 0, nullptr);
  if (mapping_ == nullptr) {
    file_ = nullptr;
  }
}

file_views::~file_views() {
  close();
  if (mapping_ != nullptr) {
    CloseHandle(mapping_);
  }
}

std::size_t file_views::view_next(line_splitter& lines) {
  if (next_offset_ >= mapped_size_) {
    file_ = nullptr;  // the file may have grown: it is read on
    return 0;
  }
  // The view starts at the first byte not taken, or a little before it.
  const std::uint64_t first = next_offset_ - lines.unread().size();
  const std::uint64_t start = first / allocation_granularity() * allocation_granularity();
  const std::uint64_t wanted =
      std::min(std::max(short_view_size, 2 * (next_offset_ - start)), largest_view);
  const std::uint64_t end = std::min(mapped_size_, start + wanted);
  void* const view =
      MapViewOfFile(mapping_, FILE_MAP_COPY, static_cast<DWORD>(start >> 32U),
                    static_cast<DWORD>(start & 0xFFFFFFFFU), static_cast<std::size_t>(end - start));
  if (view == nullptr) {
    file_ = nullptr;
    return 0;
  }
  char* const bytes = static_cast<char*>(view);
  lines.hold({bytes + (first - start), static_cast<std::size_t>(end - first)});
  close();
  view_ = bytes;
  const auto added = static_cast<std::size_t>(end - next_offset_);
  next_offset_ = end;
  SetFilePointerEx(file_, large_integer(next_offset_), nullptr, FILE_BEGIN);
  return added;
}

void file_views::close() {
  if (view_ != nullptr) {
    UnmapViewOfFile(view_);
    view_ = nullptr;
  }
}

}  // namespace coin_flip
