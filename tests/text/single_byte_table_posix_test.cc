// Tests of the tables of single-byte sets, against the C library's own
// converters: every byte of every set it has.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/text/charset_converter.h"
#include "game/text/converter_memo.h"
#include "game/text/single_byte_table.h"
#include "game/text/text.h"

namespace coin_flip {
namespace {

// Every name the C library's converters go by, as `iconv -l` lists them.
std::vector<std::string> charsets_of_the_c_library() {
  struct closer {
    void operator()(FILE* pipe) const {
      pclose(pipe);
    }
  };
  // The C library's own iconv program lists them; a fixed command, no input.
  const std::unique_ptr<FILE, closer> list{
      popen("iconv -l 2>/dev/null", "r")};  // NOLINT(cert-env33-c)
  std::string text;
  std::array<char, 4096> chunk{};
  while (list && std::fgets(chunk.data(), chunk.size(), list.get()) != nullptr) {
    text += chunk.data();
  }
  std::vector<std::string> names;
  std::istringstream words{text};
  for (std::string word; words >> word;) {
    while (!word.empty() && (word.back() == ',' || word.back() == '/')) {
      word.pop_back();
    }
    if (!word.empty()) {
      names.push_back(word);
    }
  }
  return names;
}

// What the converter itself makes of `byte` alone, from its first state:
// U+FFFD where it reads no character there.
std::string converter_reading(charset_converter& converter, char byte) {
  std::array<char, 64> out{};
  converter.reset();
  const auto converted = converter.convert({&byte, 1}, out);
  if (converted.why != charset_converter::stop::done) {
    return std::string{replacement_character_utf8};
  }
  const auto flushed = converter.flush(std::span{out}.subspan(converted.written));
  return {out.data(), converted.written + flushed.written};
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(single_byte_table, reads_every_byte_as_the_c_librarys_converter_does) {
  const std::vector<std::string> charsets = charsets_of_the_c_library();
  if (charsets.empty()) {
    GTEST_SKIP() << "iconv -l lists no character sets here";
  }
  std::set<std::string> tabled;
  std::size_t opened = 0;
  for (const std::string& charset : charsets) {
    charset_converter converter{charset.c_str()};
    if (!converter.can_convert()) {
      continue;
    }
    ++opened;
    converter_memo memo{converter};
    const auto table = single_byte_table::of(memo, replacement_character_utf8);
    if (!table) {
      continue;
    }
    tabled.insert(charset);
    std::array<std::string, 256> readings;
    for (int code = 0; code < 256; ++code) {
      const char byte = static_cast<char>(code);
      readings.at(code) = converter_reading(converter, byte);
      std::string tabled_reading(table->room_for(1), '\0');
      tabled_reading.resize(table->to_utf8({&byte, 1}, tabled_reading.data()));
      ASSERT_EQ(tabled_reading, readings.at(code)) << charset << " byte " << code;
    }
    // Every byte in a row, in orders that put bytes of each size of UTF-8
    // side by side, as the table joins them; step 1 and 255 (down) put runs
    // of one kind of byte after another.
    for (const int step : {1, 37, 101, 255}) {
      std::string bytes;
      std::string expected;
      for (int at = 0; at < 256; ++at) {
        const int code = at * step % 256;
        bytes += static_cast<char>(code);
        expected += readings.at(code);
      }
      std::string text(table->room_for(bytes.size()), '\0');
      text.resize(table->to_utf8(bytes, text.data()));
      EXPECT_EQ(text, expected) << charset << ": the bytes in a row, step " << step;
    }
  }
  if (opened == 0) {
    GTEST_SKIP() << "the C library here opens none of its " << charsets.size() << " sets";
  }
  // The tables are for the sets of single bytes alone, and for all of them.
  for (const char* single : {"ISO-8859-1", "ISO-8859-3", "KOI8-R", "CP1251", "TIS-620"}) {
    EXPECT_TRUE(tabled.contains(single)) << single;
  }
  for (const char* other : {"UTF-8", "EUC-JP", "GB18030", "TCVN5712-1", "ISO-2022-JP", "UTF-7"}) {
    EXPECT_FALSE(tabled.contains(other)) << other;
  }
}

}  // namespace
}  // namespace coin_flip
