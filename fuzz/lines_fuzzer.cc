// Bytes to lines: however the bytes arrive, the lines are those of a plain
// reading of the stream, where LF, CR LF and a lone CR each end a line: in
// single bytes, or in UTF-16's units of either byte order.
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"

namespace coin_flip::fuzzing {
namespace {

// The stream read a unit at a time: a byte, or two bytes of UTF-16, whose
// LF and CR are 00 0A and 00 0D in the byte order given. A last odd byte of
// UTF-16 is part of the last line.
std::vector<std::string> plain_reading(std::string_view bytes, text_form form) {
  const std::optional<std::endian> utf16 = form.utf16;
  const std::size_t unit_size = utf16 ? 2 : 1;
  const auto is = [&](std::string_view unit, char end) {
    if (!utf16) {
      return unit[0] == end;
    }
    return unit.size() == 2 && unit == (*utf16 == std::endian::little ? std::string{end, '\0'}
                                                                      : std::string{'\0', end});
  };
  std::vector<std::string> lines;
  std::string line;
  bool after_cr = false;
  for (std::size_t at = 0; at < bytes.size(); at += unit_size) {
    const std::string_view unit = bytes.substr(at, unit_size);
    const bool lf_of_crlf = after_cr && is(unit, '\n');
    after_cr = is(unit, '\r');
    if (lf_of_crlf) {
      continue;
    }
    if (is(unit, '\n') || is(unit, '\r')) {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += unit;
    }
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace
}  // namespace coin_flip::fuzzing

// The first byte picks a pattern of read sizes, the second whether the
// stream is of bytes or of UTF-16LE or UTF-16BE units; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip::fuzzing;
  if (size < 2) {
    return 0;
  }
  constexpr std::optional<std::endian> forms[] = {std::nullopt, std::endian::little,
                                                  std::endian::big};
  const coin_flip::text_form form{forms[data[1] % 3]};
  const std::string_view bytes = as_text(data + 2, size - 2);
  const auto expected = plain_reading(bytes, form);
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
