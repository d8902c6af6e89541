// Lines to text: in every character set the game may meet, decoding reads
// UTF-8 in place, converts any other set into valid UTF-8 with no line end in
// it, gives the same text however the line's bytes were split across reads
// and however the converter was fed, and gives the replies that ICU's
// conversion of the same bytes gives.
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/split_reads.h"
#include "game/coin_flip.h"
#include "game/course.h"
#include "game/text/text_decoder.h"
#include "tests/text/icu_reference.h"

namespace coin_flip::fuzzing {
namespace {

// What nl_langinfo(CODESET) may name: UTF-8, the C locale's ASCII, sets of
// one and of several bytes, sets whose converters hold characters back or
// keep a state, and a name no converter knows.
constexpr std::array<const char*, 14> charsets = {
    "UTF-8",      "ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-3",     "KOI8-R",
    "EUC-JP",     "GB18030",        "SHIFT_JIS",  "PT154",          "KOI8-T",
    "TCVN5712-1", "EUC-JISX0213",   "BIG5-HKSCS", "no-such-charset"};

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
  const char* const charset = charsets[data[0] % charsets.size()];
  const std::string_view bytes = as_text(data + 2, size - 2);
  const std::size_t cut = bytes.size() * data[1] / 256;
  coin_flip::text_decoder decoder{charset};

  const std::string_view decoded = decoder.decode(bytes);
  const std::string text{decoded};
  const bool reads_as_utf8 =
      charset == std::string_view{"UTF-8"} || charset == std::string_view{"ANSI_X3.4-1968"};
  if (reads_as_utf8) {
    check(decoded.data() == bytes.data() && decoded.size() == bytes.size(),
          "UTF-8 is read in place");
  } else {
    check(is_valid_utf8(text), "a conversion gives valid UTF-8");
  }
  if (charset == std::string_view{"no-such-charset"}) {
    check(is_ascii(bytes) == (text == bytes), "where no converter reads, only ASCII is kept");
  }
  // Where both find every byte a character: vendors differ on what some
  // unassigned codes of a set are, and the C library's reading is the locale's.
  using coin_flip::testing::has_replacement;
  const auto converter = coin_flip::testing::open_icu_converter(charset);
  const auto reference =
      converter ? coin_flip::testing::icu_conversion(converter.get(), bytes) : std::nullopt;
  check(!converter || reference, "ICU converts");
  if (reference && !reads_as_utf8 && !has_replacement(text) && !has_replacement(*reference)) {
    check(coin_flip::read_guess(text) == coin_flip::read_guess(*reference),
          "a guess reads as ICU's conversion of it reads");
    check(coin_flip::read_answer(text) == coin_flip::read_answer(*reference),
          "an answer reads as ICU's conversion of it reads");
  }
  check(decoder.decode(bytes) == text, "each decoding starts afresh");
  coin_flip::text_decoder sliced{charset, 1U + data[1] % 8};
  check(sliced.decode(bytes) == text, "slices fed to the converter make the same text");

  const auto whole = decoded_lines(decoder, bytes, bytes.size());
  check(decoded_lines(decoder, bytes, cut) == whole, "a cut between reads changes no text");
  for (const auto& line : whole) {
    check(line.find_first_of("\r\n") == std::string::npos, "no line end is decoded into a line");
  }
  if (const coin_flip::single_byte_table* const table = decoder.table_of_the_set()) {
    check(split_reads(bytes, {cut, bytes.size()}, coin_flip::mapped_memory::huge_page_size,
                      table) == whole,
          "a set of single bytes made UTF-8 as it is read has the lines decoded one by one");
  }
  return 0;
}
