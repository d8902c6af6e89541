// Standard input read through views of its file: what every platform shares.
#include "game/console/file_views.h"

#include <algorithm>
#include <limits>

namespace coin_flip {
namespace {

// The view that short lines are read from.
constexpr std::uint64_t short_view_size = std::uint64_t{1} << 20;
// Where the address space is 32 bits, views end within the first 4 GiB of
// the file, and the rest is read: qemu-user for such machines maps an offset
// beyond as one 4 GiB nearer (its offsets are 32 bits), and reads zeros.
constexpr std::uint64_t farthest_view_end = sizeof(std::size_t) < sizeof(std::uint64_t)
                                                ? std::uint64_t{1} << 32
                                                : std::numeric_limits<std::uint64_t>::max();
// The view of text made UTF-8 as it is read.
constexpr std::uint64_t converted_view_size = std::uint64_t{4} << 20;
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
  }
  if (const auto past = past_the_views(size)) {
    return *past;
  }
  // The view starts at the first byte not taken, or a little before it. A
  // line that outgrows a short view is viewed to the file's end at once: its
  // pages are then mapped once, and a page costs only when the line reaches it.
  const std::uint64_t first = next_offset_ - lines.unread().size();
  const std::uint64_t start = first / alignment() * alignment();
  const std::uint64_t wanted =
      next_offset_ - start < short_view_size / 2 ? short_view_size : largest_view;
  char* const bytes = view(start, size - start > wanted ? start + wanted : size);
  if (bytes == nullptr) {
    return next::read_on;
  }
  lines.hold({bytes + (first - start), static_cast<std::size_t>(next_offset_ - first)});
  return next::viewed;
}

// Text made UTF-8 as it is read is copied as it is made: its views need
// not follow a line, and are larger, so that there are few of them.
file_views::next file_views::view_next(std::string_view& bytes) {
  const std::uint64_t size = std::min(size_now(), mapped_size_);
  if (const auto past = past_the_views(size)) {
    return *past;
  }
  const std::uint64_t start = next_offset_ / alignment() * alignment();
  const std::uint64_t first = next_offset_;
  char* const viewed =
      view(start, size - start > converted_view_size ? start + converted_view_size : size);
  if (viewed == nullptr) {
    return next::read_on;
  }
  bytes = {viewed + (first - start), static_cast<std::size_t>(next_offset_ - first)};
  return next::viewed;
}

// What there is past the views, where they have reached `size`, the file's
// end as they see it; nothing while there is more to view.
std::optional<file_views::next> file_views::past_the_views(std::uint64_t size) {
  if (next_offset_ < size) {
    return std::nullopt;
  }
  in_use_ = false;
  // Input that has grown past the views is read on.
  return size_now() > next_offset_ ? next::read_on : next::end_of_file;
}

// Maps [start, end) of the file in place of the last view, and moves the
// file's offset to its end; null, and no view, if it cannot be had.
char* file_views::view(std::uint64_t start, std::uint64_t end) {
  char* const bytes =
      end <= farthest_view_end ? map(start, static_cast<std::size_t>(end - start)) : nullptr;
  if (bytes == nullptr) {
    in_use_ = false;
    return nullptr;
  }
  close();
  view_ = bytes;
  view_size_ = static_cast<std::size_t>(end - start);
  next_offset_ = end;
  set_offset(next_offset_);
  return bytes;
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
