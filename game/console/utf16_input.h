// Input in UTF-16, made UTF-8 as it is read.
#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <string_view>

#include "game/console/line_splitter.h"
#include "game/memory/byte_buffer.h"

namespace coin_flip {

// Bytes of UTF-16 in one byte order arrive in reads of any size, and each
// read's whole characters go on at once, as UTF-8, to a line_splitter, which
// cuts and holds them as it does UTF-8 read as it stands: a line costs its
// UTF-8 alone, and is looked at once. A unit that the read cut, and a high
// surrogate whose pair may come next, wait for the next read.
class utf16_input {
 public:
  explicit utf16_input(std::endian order) : order_(order) {}

  // Room for exactly `size` more bytes, to read into.
  std::span<char> room(std::size_t size);
  // Gives the bytes waiting, and the first `count` bytes of that room, to
  // `lines` as UTF-8, as far as they are whole characters.
  void add(std::size_t count, line_splitter& lines);
  // At the end of input: gives what still waits, a lone surrogate or a last
  // odd byte, as U+FFFD.
  void finish(line_splitter& lines);

  // How many bytes of input `text`, UTF-8 that came from here, was read
  // from, with those waiting after it.
  std::size_t input_size(std::string_view text) const;

 private:
  void give(std::size_t size, line_splitter& lines);

  std::endian order_;
  byte_buffer bytes_;  // those waiting, then those read
};

}  // namespace coin_flip
