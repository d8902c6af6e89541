// Standard input read through views of its file: what every platform shares.
#include "game/console/file_views.h"

#include <algorithm>
#include <limits>

namespace coin_flip {
namespace {

// The view that short lines are read from; a long line's grows from it,
// twofold at a time.
constexpr std::uint64_t short_view_size = std::uint64_t{1} << 20;
// No view is larger than half the address space.
constexpr std::uint64_t largest_view = std::numeric_limits<std::size_t>::max() / 2;

}  // namespace

file_views::file_views() {
  in_use_ = open();  // once every member has its first value
}

file_views::~file_views() {
  close();
  release();
}

file_views::next file_views::view_next(line_splitter& lines) {
  // Each view ends where the file ends as it is made: only a file cut short
  // while it is viewed leaves pages of a view past its end.
  const std::uint64_t size = std::min(size_now(), mapped_size_);
  if (size < next_offset_) {
    end_where_cut_short(lines, size);
    in_use_ = false;
    return next::end_of_file;
  }
  if (next_offset_ == size) {
    in_use_ = false;
    // Input that has grown past the views is read on.
    return size_now() > next_offset_ ? next::read_on : next::end_of_file;
  }
  // The view starts at the first byte not taken, or a little before it.
  const std::uint64_t first = next_offset_ - lines.unread().size();
  const std::uint64_t start = first / alignment() * alignment();
  const std::uint64_t wanted =
      std::min(std::max(short_view_size, 2 * (next_offset_ - start)), largest_view);
  const std::uint64_t end = std::min(size, start + wanted);
  char* const view = map(start, static_cast<std::size_t>(end - start));
  if (view == nullptr) {
    in_use_ = false;
    return next::read_on;
  }
  lines.hold({view + (first - start), static_cast<std::size_t>(end - first)});
  close();
  view_ = view;
  view_size_ = static_cast<std::size_t>(end - start);
  next_offset_ = end;
  set_offset(next_offset_);
  return next::viewed;
}

// The bytes that the lines hold past the file's end, `size`, are no input.
void file_views::end_where_cut_short(line_splitter& lines, std::uint64_t size) {
  const std::uint64_t held_from = next_offset_ - lines.unread().size();
  const std::uint64_t end = std::max(size, held_from);
  lines.drop_last(static_cast<std::size_t>(next_offset_ - end));
  next_offset_ = end;
  set_offset(next_offset_);
}

void file_views::close() {
  if (view_ != nullptr) {
    unmap(view_, view_size_);
    view_ = nullptr;
  }
}

}  // namespace coin_flip
