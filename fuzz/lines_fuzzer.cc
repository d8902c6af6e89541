// Bytes to lines: however the bytes arrive, the lines are those of a plain
// reading of the stream, where LF, CR LF and a lone CR each end a line.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"

namespace coin_flip::fuzzing {
namespace {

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
      line.push_back(byte);
    }
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace
}  // namespace coin_flip::fuzzing

// The first byte picks a pattern of read sizes; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip::fuzzing;
  if (size == 0) {
    return 0;
  }
  const std::string_view bytes = as_text(data + 1, size - 1);
  const auto expected = plain_reading(bytes);
  // Small buffers are mapped as well, as a long line's are.
  const std::size_t mapped = data[0] / 32U + 1;
  check(split_reads(bytes, {bytes.size() + 1}) == expected, "one read gives the plain lines");
  check(split_reads(bytes, {bytes.size() + 1}, mapped) == expected,
        "one read gives the plain lines, in mapped memory");
  check(split_reads(bytes, {1}) == expected, "byte by byte gives the plain lines");
  const std::size_t first = data[0] % 8 + 1;
  const std::size_t second = data[0] / 8 % 4 + 1;
  check(split_reads(bytes, {first, second}, mapped) == expected,
        "reads of changing sizes give the plain lines");
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    check(split_reads(bytes, {cut, bytes.size()},
                      cut % 4 == 0 ? mapped : coin_flip::mapped_memory::huge_page_size) == expected,
          "two reads cut anywhere give the plain lines");
  }
  return 0;
}
