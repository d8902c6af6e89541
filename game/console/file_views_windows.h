// Standard input read through views of its file, on Windows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "game/console/line_splitter.h"

namespace coin_flip {

// A disk file read through views of it: the system maps the file's own
// pages, where a read would copy them into fresh ones of the game's (4 KiB
// each under Wine, and each a fault). Short lines come from small views that
// follow the reading, a long line from one view from its start, mapped again
// larger as it grows; so a line costs about its own bytes, and the views of
// a file of short lines stay small. The file pointer is kept at the end of
// the last view, as if that much had been read.
class file_views {
 public:
  // Views of `file` from where its pointer stands to its end as it is now;
  // none where it is no disk file, or cannot be mapped.
  explicit file_views(HANDLE file);
  ~file_views();
  file_views(const file_views&) = delete;
  file_views& operator=(const file_views&) = delete;

  // Whether views are read: until the file's end as mapped, or a view that
  // cannot be had.
  bool in_use() const {
    return file_ != nullptr;
  }

  // Gives `lines` the next view, which starts with the bytes they have not
  // taken, and returns how many bytes follow those. Returns none where there
  // are no more to view, or no view can be had; then in_use() turns false,
  // and the file is read on from the end of the last view (it may have grown,
  // or end in an error), whose bytes `lines` hold until they next ask for room.
  std::size_t view_next(line_splitter& lines);

  // Gives the last view back, once `lines` hold none of its bytes.
  void close();

 private:
  HANDLE file_;
  HANDLE mapping_ = nullptr;
  std::uint64_t mapped_size_ = 0;  // of the file, when mapping_ was made
  char* view_ = nullptr;           // the last view, which the lines may hold
  std::uint64_t next_offset_ = 0;  // in the file, of the first byte not yet in a view
};

}  // namespace coin_flip
