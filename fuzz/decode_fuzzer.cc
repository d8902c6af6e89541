// Lines to text: in every character set the game may meet, decoding gives
// valid UTF-8 with no line end in it, keeps valid UTF-8 as it is, and gives
// the same text however the line's bytes were split across reads, and
// however the converter was fed.
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"
#include "game/text_decoder.h"

namespace coin_flip::fuzzing {
namespace {

// What nl_langinfo(CODESET) may name: UTF-8, the C locale's ASCII, legacy
// sets of one and of several bytes, sets that only iconv knows, and a name
// no converter knows.
constexpr std::array<const char*, 11> charsets = {
    "UTF-8",   "ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-3", "KOI8-R",         "EUC-JP",
    "GB18030", "SHIFT_JIS",      "PT154",      "KOI8-T",     "no-such-charset"};

// By ICU's string conversion, not the macros that the decoder itself uses.
bool is_valid_utf8(std::string_view text) {
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &error);
  return error != U_INVALID_CHAR_FOUND;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::vector<std::string> decoded_lines(text_decoder& decoder, std::string_view bytes,
                                       std::size_t cut) {
  auto lines = split_reads(bytes, {cut, bytes.size()});
  for (auto& line : lines) {
    line = decoder.decode(line);
  }
  return lines;
}

}  // namespace
}  // namespace coin_flip::fuzzing

// The first byte picks the character set, the second where the reads are cut
// and how large the converter's slices are; the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip::fuzzing;
  if (size < 2) {
    return 0;
  }
  const std::string charset = charsets[data[0] % charsets.size()];
  const std::string_view bytes = as_text(data + 2, size - 2);
  const std::size_t cut = bytes.size() * data[1] / 256;
  coin_flip::text_decoder decoder{charset};

  const std::string text{decoder.decode(bytes)};
  check(is_valid_utf8(text), "decoding gives valid UTF-8");
  const bool reads_as_utf8 = charset == "UTF-8" || charset == "ANSI_X3.4-1968";
  if (reads_as_utf8 && is_valid_utf8(bytes)) {
    check(text == bytes, "valid UTF-8 is kept as it is");
  }
  if (charset == "no-such-charset") {
    check(is_ascii(bytes) == (text == bytes), "where no converter reads, only ASCII is kept");
  }
  check(decoder.decode(bytes) == text, "each decoding starts afresh");
  coin_flip::text_decoder sliced{charset, 1U + data[1] % 8};
  check(sliced.decode(bytes) == text, "slices fed to the converter make the same text");

  const auto whole = decoded_lines(decoder, bytes, bytes.size());
  check(decoded_lines(decoder, bytes, cut) == whole, "a cut between reads changes no text");
  for (const auto& line : whole) {
    check(line.find_first_of("\r\n") == std::string::npos, "no line end is decoded into a line");
  }
  return 0;
}
