// Bytes to lines: however the bytes arrive, the lines are those of a plain
// reading of the stream, where LF, CR LF and a lone CR each end a line: in
// single bytes; in UTF-16 of either byte order, made UTF-8 as it is read,
// whose lines are those of a plain reading of its units one by one; and in
// a set of single bytes, made UTF-8 through its table as it is read, whose
// lines are those of its bytes read through the table one by one.
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"
#include "game/text/charset_converter.h"
#include "game/text/converter_memo.h"
#include "game/text/text.h"
#include "tests/text/utf16_reading.h"

namespace coin_flip::fuzzing {
namespace {

// The stream read a byte at a time.
std::vector<std::string> plain_reading(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool after_cr = false;
  for (const char byte : bytes) {
    const bool lf_of_crlf = after_cr && byte == '\n';
    after_cr = byte == '\r';
    if (lf_of_crlf) {
      continue;
    }
    if (byte == '\n' || byte == '\r') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += byte;
    }
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

void put_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6U);
    out += static_cast<char>(0x80 | (c & 0x3FU));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12U);
    out += static_cast<char>(0x80 | (c >> 6U & 0x3FU));
    out += static_cast<char>(0x80 | (c & 0x3FU));
  } else {
    out += static_cast<char>(0xF0 | c >> 18U);
    out += static_cast<char>(0x80 | (c >> 12U & 0x3FU));
    out += static_cast<char>(0x80 | (c >> 6U & 0x3FU));
    out += static_cast<char>(0x80 | (c & 0x3FU));
  }
}

// UTF-16 `bytes` in `order` read a unit at a time into UTF-8, a last odd
// byte U+FFFD.
std::string plain_utf8_of_utf16(std::string_view bytes, std::endian order) {
  std::string utf8;
  for (const char32_t c : testing::plain_reading(testing::utf16_units(bytes, order))) {
    put_utf8(c, utf8);
  }
  if (bytes.size() % 2 != 0) {
    put_utf8(0xFFFD, utf8);
  }
  return utf8;
}

// CP1252's table, which holds characters of one, two and three bytes in
// UTF-8; null where no converter reads it.
const single_byte_table* cp1252() {
  static const std::optional<single_byte_table> table = [] {
    charset_converter converter{"CP1252"};
    if (!converter.can_convert()) {
      return std::optional<single_byte_table>{};
    }
    converter_memo memo{converter};
    return single_byte_table::of(memo, replacement_character_utf8);
  }();
  return table ? &*table : nullptr;
}

// `bytes` read through `table` a byte at a time.
std::string plain_utf8_through(const single_byte_table& table, std::string_view bytes) {
  std::string utf8;
  for (const char byte : bytes) {
    std::string character(table.room_for(1), '\0');
    character.resize(table.to_utf8({&byte, 1}, character.data()));
    utf8 += character;
  }
  return utf8;
}

// The stream as its form reads it, a character at a time, into UTF-8.
std::string plain_utf8(std::string_view bytes, const input_form& form) {
  if (const auto* const order = std::get_if<std::endian>(&form)) {
    return plain_utf8_of_utf16(bytes, *order);
  }
  if (const auto* const table = std::get_if<const single_byte_table*>(&form)) {
    return plain_utf8_through(**table, bytes);
  }
  return std::string{bytes};
}

}  // namespace
}  // namespace coin_flip::fuzzing

// The first byte picks a pattern of read sizes, the second whether the
// stream is of bytes (read as they stand, or from 128 on through CP1252's
// table) or of UTF-16LE or UTF-16BE units; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip::fuzzing;
  if (size < 2) {
    return 0;
  }
  const input_form forms[] = {std::monostate{}, std::endian::little, std::endian::big};
  input_form form = forms[data[1] % 3];
  if (data[1] % 3 == 0 && data[1] >= 128) {
    const coin_flip::single_byte_table* const table = cp1252();
    if (table == nullptr) {
      return 0;
    }
    form = table;
  }
  const std::string_view bytes = as_text(data + 2, size - 2);
  const auto expected = plain_reading(plain_utf8(bytes, form));
  const auto split = [&](const std::vector<std::size_t>& sizes, std::size_t mapped) {
    return split_reads(bytes, sizes, mapped, form);
  };
  // Small buffers are mapped as well, as a long line's are.
  const std::size_t mapped = data[0] / 32U + 1;
  const std::size_t unmapped = coin_flip::mapped_memory::huge_page_size;
  check(split({bytes.size() + 1}, unmapped) == expected, "one read gives the plain lines");
  check(split({bytes.size() + 1}, mapped) == expected,
        "one read gives the plain lines, in mapped memory");
  check(split({1}, unmapped) == expected, "byte by byte gives the plain lines");
  const std::size_t first = data[0] % 8 + 1;
  const std::size_t second = data[0] / 8 % 4 + 1;
  check(split({first, second}, mapped) == expected, "reads of changing sizes give the plain lines");
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    check(split({cut, bytes.size()}, cut % 4 == 0 ? mapped : unmapped) == expected,
          "two reads cut anywhere give the plain lines");
  }
  return 0;
}
