// A single-byte character set as 256 answers.
#include "game/text/single_byte_table.h"

#include <algorithm>
#include <cstring>

namespace coin_flip {

std::optional<single_byte_table> single_byte_table::of(converter_memo& memo,
                                                       std::string_view replacement) {
  single_byte_table table;
  for (std::size_t code = 0; code < table.entries_.size(); ++code) {
    const char byte = static_cast<char>(code);
    const converter_memo::reading reading = memo.read({&byte, 1});
    entry& answer = table.entries_.at(code);
    if (reading.what == converter_memo::reading::kind::character && reading.length == 1) {
      std::copy(reading.utf8.begin(), reading.utf8.end(), answer.utf8.begin());
      answer.size = static_cast<std::uint8_t>(reading.utf8.size());
    } else if (reading.what == converter_memo::reading::kind::malformed) {
      std::copy(replacement.begin(), replacement.end(), answer.utf8.begin());
      answer.size = static_cast<std::uint8_t>(replacement.size());
    } else {
      return std::nullopt;  // a longer sequence, or one only the converter can tell
    }
  }
  return table;
}

std::size_t single_byte_table::utf8_size(std::string_view bytes) const {
  std::size_t size = 0;
  for (const char byte : bytes) {
    size += entries_[static_cast<unsigned char>(byte)].size;
  }
  return size;
}

// Each answer's four bytes are copied whole, and the next written over what
// it did not need.
std::size_t single_byte_table::to_utf8(std::string_view bytes, char* out) const {
  char* const first = out;
  for (const char byte : bytes) {
    const entry& answer = entries_[static_cast<unsigned char>(byte)];
    std::memcpy(out, answer.utf8.data(), answer.utf8.size());
    out += answer.size;
  }
  return static_cast<std::size_t>(out - first);
}

}  // namespace coin_flip
