// What the start of a pipe or a file tells of its text's form.
#include "game/text/text_form.h"

#include <array>

namespace coin_flip {

std::optional<input_start> read_input_start(std::string_view first, bool reads_utf8, bool at_end) {
  struct mark {
    std::string_view bytes;
    input_start start;
  };
  const std::array<mark, 3> marks = {{
      {"\xff\xfe", {{std::endian::little}, 2}},
      {"\xfe\xff", {{std::endian::big}, 2}},
      {"\xef\xbb\xbf", {{}, reads_utf8 ? std::size_t{3} : 0}},
  }};
  for (const mark& known : marks) {
    if (first.starts_with(known.bytes)) {
      return known.start;
    }
    if (!at_end && known.bytes.starts_with(first)) {
      return std::nullopt;  // a mark's start: its next byte tells
    }
  }
  return input_start{};
}

}  // namespace coin_flip
