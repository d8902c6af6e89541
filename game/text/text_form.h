// How input spells its text: in the bytes of a character set, or in UTF-16's
// units of one byte order; and what the start of a pipe or a file tells of it.
#pragma once

#include <bit>
#include <cstddef>
#include <optional>
#include <string_view>

namespace coin_flip {

struct text_form {
  std::optional<std::endian> utf16;  // UTF-16's byte order; none for a set's bytes

  // An LF as the form spells it.
  std::string_view line_feed() const {
    using namespace std::string_view_literals;
    return !utf16 ? "\n"sv : *utf16 == std::endian::big ? "\0\n"sv : "\n\0"sv;
  }
};

// What the first bytes of a pipe or a file tell: the form of the input, and
// the size of the byte-order mark it starts with, which is no part of its
// text. UTF-16's mark (what PowerShell and Notepad write) makes the input
// UTF-16 to its end; UTF-8's is a mark only where UTF-8 is read.
struct input_start {
  text_form form;
  std::size_t mark_size = 0;
};

// The start of input that begins with `first`; nothing while more bytes
// could change it (`first` may be the start of a mark). Where `at_end`, no
// more bytes come.
std::optional<input_start> read_input_start(std::string_view first, bool reads_utf8, bool at_end);

}  // namespace coin_flip
