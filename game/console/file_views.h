// Standard input read through views of its file, where it is a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/console/line_splitter.h"

namespace coin_flip {

// A regular file read through views of it: the system maps the file's own
// pages, where a read would copy them into fresh ones of the game's, each a
// fault (and, for a long line, fresh memory that the system must clear).
// Short lines come from small views that follow the reading, a long line from
// one view from its start to the file's end; so a line costs about its own
// bytes, and the views of a file of short lines stay small. The
// file's offset is kept at the end of the last view, as if that much had been
// read.
//
// A file that another program cuts short while it is viewed ends where its
// bytes end: its pages past the end read as no line end (on POSIX the system
// would raise SIGBUS for them; on Windows, a page fault), and once the views
// reach them the bytes the lines hold past the end are let go. A file that
// grows is read on past its views.
class file_views {
 public:
  // Views of standard input from where its offset stands to its end as it
  // is now; none where it is no regular file, or cannot be mapped.
  file_views();
  ~file_views();
  file_views(const file_views&) = delete;
  file_views& operator=(const file_views&) = delete;

  // Whether views are read: until the file's end as mapped, or a view that
  // cannot be had.
  bool in_use() const {
    return in_use_;
  }

  // Gives `lines` the next view, which starts with the bytes they have not
  // taken and goes on past them: viewed. Or there is no more to view, and
  // in_use() turns false: at the end_of_file, where the lines may go on
  // holding the last view's bytes, or where the file has grown or no view
  // can be had, read_on from the end of the last view, whose bytes the
  // lines hold until they next ask for room.
  enum class next { viewed, end_of_file, read_on };
  next view_next(line_splitter& lines);

  // Or, for input that is made UTF-8 as it is read: the next view's bytes,
  // from the first not yet viewed, good until the next call; what it says,
  // as view_next() says it.
  next view_next(std::string_view& bytes);

  // Gives the last view back, once `lines` hold none of its bytes.
  void close();

 private:
  // The platform's own (file_views_posix.cc, file_views_windows.cc).
  bool open();
  void release() const;
  char* map(std::uint64_t offset, std::size_t size) const;
  static void unmap(char* view, std::size_t size);
  void set_offset(std::uint64_t offset) const;
  std::uint64_t size_now() const;
  static std::uint64_t alignment();

  void end_where_cut_short(line_splitter& lines, std::uint64_t size);
  std::optional<next> past_the_views(std::uint64_t size);
  char* view(std::uint64_t start, std::uint64_t end);

  // A descriptor on POSIX; on Windows, the file's handle and its mapping's.
  std::uintptr_t file_ = 0;
  std::uintptr_t mapping_ = 0;
  bool in_use_ = false;
  std::uint64_t mapped_size_ = 0;  // of the file, when the views began
  char* view_ = nullptr;           // the last view, which the lines may hold
  std::size_t view_size_ = 0;
  std::uint64_t next_offset_ = 0;  // in the file, of the first byte not yet in a view
};

}  // namespace coin_flip
