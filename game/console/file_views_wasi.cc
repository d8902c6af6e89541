// WASI has no mmap: a file given as input is read as any other input is.
// Not static: the other platforms' views need their file.
// NOLINTBEGIN(readability-convert-member-functions-to-static)
#include "game/console/file_views.h"

namespace coin_flip {

bool file_views::open() {
  return false;
}

void file_views::release() const {}

char* file_views::map(std::uint64_t /*offset*/, std::size_t /*size*/) const {
  return nullptr;
}

void file_views::unmap(char* /*view*/, std::size_t /*size*/) {}

void file_views::set_offset(std::uint64_t /*offset*/) const {}

std::uint64_t file_views::size_now() const {
  return 0;
}

std::uint64_t file_views::alignment() {
  return 1;
}

}  // namespace coin_flip
// NOLINTEND(readability-convert-member-functions-to-static)
