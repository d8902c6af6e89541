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
  // Or, in place of room() and add(): gives the bytes waiting and `bytes`,
  // another's (a view of a file), to `lines` in the same way, made UTF-8
  // where they stand; those that wait are copied.
  void add_viewed(std::string_view bytes, line_splitter& lines);
  // At the end of input: gives what still waits, a lone surrogate or a last
  // odd byte of UTF-16, as U+FFFD.
  void finish(line_splitter& lines);

  // How many bytes of input `text`, UTF-8 that came from here, was read
  // from, with those waiting after it.
  std::size_t input_size(std::string_view text) const;

 private:
  std::string_view waiting() const;
  void give(std::size_t size, line_splitter& lines);
  void give_bytes(std::string_view bytes, line_splitter& lines) const;
  std::size_t readable_size(std::string_view bytes) const;
  void wait_with(std::string_view bytes);

  // The system copies a read several times as fast to the start of a cache
  // line as to any other address, and into a huge page as into small ones
  // (bench/RESULTS.md).
  static constexpr std::size_t read_alignment = 64;
  static constexpr std::size_t huge_from = std::size_t{128} * 1024;
  // A view is made UTF-8 this much at a time.
  static constexpr std::size_t viewed_piece = std::size_t{1} << 20;

  std::variant<std::endian, const single_byte_table*> form_;
  byte_buffer bytes_{huge_from};  // those given, then those waiting from first_ on
  std::size_t first_ = 0;
};

}  // namespace coin_flip
