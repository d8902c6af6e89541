// Bytes to lines: however the bytes arrive, the lines are those of a plain
// reading of the stream, where LF, CR LF and a lone CR each end a line.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "game/line_splitter.h"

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

// Feeds the bytes in reads of the given sizes, in turn, taking lines as the
// console does: after every read, then the last one at the end.
std::vector<std::string> split(std::string_view bytes, const std::vector<std::size_t>& sizes) {
  line_splitter splitter;
  std::vector<std::string> lines;
  for (std::size_t turn = 0; !bytes.empty(); ++turn) {
    const std::string_view read = bytes.substr(0, sizes[turn % sizes.size()]);
    bytes.remove_prefix(read.size());
    const auto room = splitter.room(read.size() + turn % 3);  // rooms larger than the read, too
    read.copy(room.data(), read.size());
    splitter.add(read.size());
    while (auto line = splitter.next_line()) {
      lines.push_back(std::move(*line));
    }
  }
  if (auto line = splitter.last_line()) {
    lines.push_back(std::move(*line));
  }
  check(!splitter.next_line() && !splitter.last_line(), "nothing is left after the end");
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
  check(split(bytes, {bytes.size() + 1}) == expected, "one read gives the plain lines");
  check(split(bytes, {1}) == expected, "byte by byte gives the plain lines");
  const std::size_t first = data[0] % 8 + 1;
  const std::size_t second = data[0] / 8 % 4 + 1;
  check(split(bytes, {first, second}) == expected, "reads of changing sizes give the plain lines");
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    check(split(bytes, {cut, bytes.size()}) == expected,
          "two reads cut anywhere give the plain lines");
  }
  return 0;
}
