// Tests of decoding Windows' code pages, converted by the system.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "game/text/charset_converter.h"
#include "game/text/text_decoder.h"
#include "tests/text/characters.h"
#include "tests/text/decode_test.h"

namespace coin_flip::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(
    code_pages, decode_test,
    ::testing::Values(decode_case{"CP1252", "\xe9", U"\u00E9"},
                      decode_case{"CP1252", "\xb2", U"\u00B2"},  // superscript two
                      decode_case{"CP1252", "\x80yes", U"\u20ACyes"},
                      decode_case{"CP1251", "\xe0", U"\u0430"},     // Cyrillic a
                      decode_case{"CP932", "\x82\x51", U"\uFF12"},  // fullwidth two
                      decode_case{"CP932", "\x82", U"\uFFFD"},      // cut short
                      decode_case{"CP932", "1\x82\x51\x82", U"1\uFF12\uFFFD"},
                      // A lead byte before a byte that cannot follow it is
                      // malformed alone: the "1" is read.
                      decode_case{"CP932",
                                  "\x82"
                                  "1",
                                  U"\uFFFD1"},
                      decode_case{"CP932",
                                  "\x82\x51\x82\x51\x82\x51\x82\x51\x82\x51\x82\xff\x82\x51",
                                  U"\uFF12\uFF12\uFF12\uFF12\uFF12\uFFFD\uFFFD\uFF12"},
                      decode_case{"CP936", "\xa3\xb1", U"\uFF11"}));  // fullwidth one

// A code page that the system does not have: only ASCII is read.
INSTANTIATE_TEST_SUITE_P(unknown_code_page, decode_test,
                         ::testing::Values(decode_case{"CP99999", "No", U"No"},
                                           decode_case{"CP99999", "\xe9", U"\uFFFD"}));

TEST(text_decoder, reads_ascii_in_place_where_the_code_page_spells_it_so) {
  const std::string ascii = "yes";
  text_decoder cp1252{"CP1252"};
  EXPECT_EQ(cp1252.decode(ascii).data(), ascii.data());
}

TEST(text_decoder, decodes_each_text_afresh) {
  text_decoder decoder{"CP932"};
  EXPECT_EQ(characters_of(decoder.decode("\x82")), U"\uFFFD");
  EXPECT_EQ(characters_of(decoder.decode("\x51")), U"Q");  // not the end of the last text's two
}

// Long enough to be taken in many runs, with a malformed byte among them.
TEST(text_decoder, decodes_long_text_whole) {
  text_decoder decoder{"CP932"};
  std::string bytes;
  for (int i = 0; i < 100'000; ++i) {
    bytes += "\x82\x51";
  }
  bytes += "\x82\xff";
  bytes += std::string(50'000, '\xb1');  // half-width katakana a
  const std::u32string characters = characters_of(decoder.decode(bytes));
  ASSERT_EQ(characters.size(), 100'000u + 2 + 50'000);
  EXPECT_EQ(characters.substr(99'999, 4), U"\uFF12\uFFFD\uFFFD\uFF71");
}

// What writes to a pipe may write UTF-8 or the code page: each text that is
// valid UTF-8 is read as UTF-8.
TEST(text_decoder, reads_valid_utf8_first_where_asked) {
  text_decoder decoder{"CP1252"};
  decoder.read_valid_utf8_first();
  EXPECT_EQ(characters_of(decoder.decode("\xef\xbc\x92")), U"\uFF12");  // fullwidth two
  EXPECT_EQ(characters_of(decoder.decode("\xb2")), U"\u00B2");          // 1252's superscript two
  EXPECT_EQ(characters_of(decoder.decode("\xd9\xa1")), U"\u0661");      // UTF-8 before 1252
  // A byte-order mark is text here: the console drops the one that starts the input.
  EXPECT_EQ(characters_of(decoder.decode("\xef\xbb\xbf")), U"\uFEFF");
}

// Windows counts in int: more room than that, committed but never touched,
// must still take a conversion.
TEST(charset_converter, converts_into_more_room_than_an_int_counts) {
  constexpr std::size_t room = std::size_t{5} << 29;  // 2.5 GiB
  char* const memory =
      static_cast<char*>(VirtualAlloc(nullptr, room, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(memory, nullptr);
  charset_converter converter{"CP1252"};
  const auto result = converter.convert("\xe9", {memory, room});
  EXPECT_EQ(result.why, charset_converter::stop::done);
  EXPECT_EQ(std::string(memory, result.written), "\xc3\xa9");
  VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace coin_flip::testing
