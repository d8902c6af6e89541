// Input in UTF-16, or in a set of single bytes, made UTF-8 as it is read.
#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

#include "game/console/line_splitter.h"
#include "game/memory/byte_buffer.h"
#include "game/text/single_byte_table.h"

namespace coin_flip {

// Bytes of input arrive in reads of any size, and each read's whole
// characters go on at once, as UTF-8, to a line_splitter, which cuts and
// holds them as it does UTF-8 read as it stands: a line costs its UTF-8
// alone, and is looked at once. Of UTF-16, a unit that the read cut, and a
// high surrogate whose pair may come next, wait for the next read; of a set
// of single bytes, nothing waits.
class converted_input {
 public:
  // UTF-16 in the byte order `utf16`.
  explicit converted_input(std::endian utf16) : form_(utf16) {}
  // A set of single bytes, through its `table`, which outlives this.
  explicit converted_input(const single_byte_table& table) : form_(&table) {}

  // Room for exactly `size` more bytes, to read into.
  std::span<char> room(std::size_t size);
  // Gives the bytes waiting, and the first `count` bytes of that room, to
  // `lines` as UTF-8, as far as they are whole characters.
  void add(std::size_t count, line_splitter& lines);
  // At the end of input: gives what still waits, a lone surrogate or a last
  // odd byte of UTF-16, as U+FFFD.
  void finish(line_splitter& lines);

  // How many bytes of input `text`, UTF-8 that came from here, was read
  // from, with those waiting after it.
  std::size_t input_size(std::string_view text) const;

 private:
  void give(std::size_t size, line_splitter& lines);

  std::variant<std::endian, const single_byte_table*> form_;
  // Those waiting, then those read. Once reads are large, in a huge page:
  // where each read lands on small pages, the system's copy into them costs
  // several times as much.
  byte_buffer bytes_{std::size_t{128} * 1024};
};

}  // namespace coin_flip
