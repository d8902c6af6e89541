// Feeding bytes to a line splitter in reads, the way the console does.
#pragma once

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/check.h"
#include "game/console/converted_input.h"
#include "game/console/line_splitter.h"

namespace coin_flip::fuzzing {

// Feeds `bytes` to a splitter in reads of the sizes in `sizes`, in turn (a
// size of 0 counts as 1), taking the lines after every read and the last one
// at the end. Every third read is offered more room than it fills. Buffers of
// `mapped_size` bytes or more are mapped memory. The bytes are read as they
// stand, or `form` makes them UTF-8 as they are read: UTF-16 in a byte
// order, or a set of single bytes through its table.
using input_form = std::variant<std::monostate, std::endian, const single_byte_table*>;
inline std::vector<std::string> split_reads(std::string_view bytes,
                                            const std::vector<std::size_t>& sizes,
                                            std::size_t mapped_size = mapped_memory::huge_page_size,
                                            input_form form = {}) {
  line_splitter splitter{mapped_size};
  std::optional<converted_input> input;
  if (const auto* const order = std::get_if<std::endian>(&form)) {
    input.emplace(*order);
  } else if (const auto* const table = std::get_if<const single_byte_table*>(&form)) {
    input.emplace(**table);
  }
  std::vector<std::string> lines;
  for (std::size_t turn = 0; !bytes.empty(); ++turn) {
    const std::size_t size = std::max<std::size_t>(1, sizes[turn % sizes.size()]);
    const std::string_view read = bytes.substr(0, size);
    bytes.remove_prefix(read.size());
    const auto room =
        input ? input->room(read.size() + turn % 3) : splitter.room(read.size() + turn % 3);
    read.copy(room.data(), read.size());
    if (input) {
      input->add(read.size(), splitter);
    } else {
      splitter.add(read.size());
    }
    while (auto line = splitter.next_line()) {
      lines.emplace_back(*line);
    }
  }
  if (input) {
    input->finish(splitter);
  }
  if (auto line = splitter.last_line()) {
    lines.emplace_back(*line);
  }
  check(!splitter.next_line() && !splitter.last_line(), "nothing is left after the end");
  return lines;
}

}  // namespace coin_flip::fuzzing
