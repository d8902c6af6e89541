// Lines to text: in every character set the game may meet, decoding gives
// valid UTF-8 with no line end in it, keeps valid UTF-8 as it is, and gives
// the same text however the line's bytes were split across reads.
#include <unicode/utf8.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"
#include "game/text.h"

namespace coin_flip::fuzzing {
namespace {

// What nl_langinfo(CODESET) may name: UTF-8, the C locale's ASCII, legacy
// sets of one and of several bytes, and a name no converter knows.
constexpr std::array<const char*, 9> charsets = {"UTF-8",      "ANSI_X3.4-1968", "ISO-8859-1",
                                                 "ISO-8859-3", "KOI8-R",         "EUC-JP",
                                                 "GB18030",    "SHIFT_JIS",      "no-such-charset"};

bool is_valid_utf8(std::string_view text) {
  const char* const bytes = text.data();
  for (std::size_t pos = 0; pos < text.size();) {
    UChar32 c = 0;
    U8_NEXT(bytes, pos, text.size(), c);
    if (c < 0) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> decoded_lines(text_decoder& decoder, std::string_view bytes,
                                       std::size_t cut) {
  auto lines = split_reads(line_splitter{}, bytes, {cut, bytes.size()});
  for (auto& line : lines) {
    decoder.decode(line);
  }
  return lines;
}

}  // namespace
}  // namespace coin_flip::fuzzing

// The first byte picks the character set, the second where the reads are cut;
// the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip::fuzzing;
  if (size < 2) {
    return 0;
  }
  const std::string charset = charsets[data[0] % charsets.size()];
  const std::string_view bytes = as_text(data + 2, size - 2);
  const std::size_t cut = bytes.size() * data[1] / 256;
  coin_flip::text_decoder decoder{charset};

  std::string text{bytes};
  decoder.decode(text);
  check(is_valid_utf8(text), "decoding gives valid UTF-8");
  const bool reads_as_utf8 =
      charset == "UTF-8" || charset == "ANSI_X3.4-1968" || charset == "no-such-charset";
  if (reads_as_utf8 && is_valid_utf8(bytes)) {
    check(text == bytes, "valid UTF-8 is kept as it is");
  }
  std::string again{bytes};
  decoder.decode(again);
  check(again == text, "each decoding starts afresh");

  const auto whole = decoded_lines(decoder, bytes, bytes.size());
  check(decoded_lines(decoder, bytes, cut) == whole, "a cut between reads changes no text");
  for (const auto& line : whole) {
    check(line.find_first_of("\r\n") == std::string::npos, "no line end is decoded into a line");
  }
  return 0;
}
