// Tests of what the memo of a converter remembers, with the C library's iconv.
#include <gtest/gtest.h>

#include <string>

#include "game/converter_memo.h"
#include "tests/converters_here.h"

namespace coin_flip {
namespace {

using kind = converter_memo::reading::kind;

struct memo_case {
  const char* charset;
  std::string bytes;
  kind what;
  std::size_t length;
  std::string utf8;
};

// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(converter_memo, remembers_only_what_the_converter_says_of_a_sequence_alone) {
  const memo_case cases[] = {
      {"EUC-JP", "\xff", kind::malformed, 1, ""},
      {"EUC-JP", "\xa3\xb1\xff", kind::character, 2, "\xef\xbc\x91"},  // fullwidth one
      {"EUC-JP", "\xa3\xff", kind::malformed, 1, ""},    // a lead that cannot be followed so
      {"EUC-JP", "\xa3", kind::unknown, 0, ""},          // the rest is not there yet
      {"EUC-JP", "\x8f\xb0\xa1", kind::unknown, 0, ""},  // three bytes: for the converter
      {"EUC-JP", "1", kind::character, 1, "1"},
      {"GBK", "\x80", kind::character, 1, "\xe2\x82\xac"},  // the euro sign, in the C library's GBK
      {"GBK", "\x81\x80", kind::character, 2, "\xe4\xba\x90"},
      {"TCVN5712-1", "a", kind::unknown, 0, ""},  // held back for a combining mark
      {"TCVN5712-1", "1", kind::character, 1, "1"},
  };
  for (const auto& [charset, bytes, what, length, utf8] : cases) {
    if (const auto why = testing::why_not_converted_here(charset)) {
      GTEST_SKIP() << *why;
    }
    charset_converter converter{charset};
    converter_memo memo{converter};
    for (int asked = 0; asked < 2; ++asked) {  // asked, then remembered
      const auto reading = memo.read(bytes);
      EXPECT_EQ(reading.what, what) << charset << ' ' << ::testing::PrintToString(bytes);
      EXPECT_EQ(reading.length, length) << charset << ' ' << ::testing::PrintToString(bytes);
      EXPECT_EQ(reading.utf8, utf8) << charset << ' ' << ::testing::PrintToString(bytes);
    }
  }
}

TEST(converter_memo, transcribes_what_it_knows_until_the_converter_or_more_room_is_needed) {
  if (const auto why = testing::why_not_converted_here("EUC-JP")) {
    GTEST_SKIP() << *why;
  }
  charset_converter converter{"EUC-JP"};
  converter_memo memo{converter};
  // A3 B1 is a fullwidth one; 8F B0 A1, a character of three bytes.
  const std::string bytes = "\xff\xff\xa3\xb1\xff\x31\x8f\xb0\xa1";
  std::string out(64, '\0');
  const auto done = memo.transcribe(bytes, "?", out);
  EXPECT_EQ(out.substr(0, done.written), "??\xef\xbc\x91?1");
  EXPECT_EQ(done.read, 6u);
  EXPECT_TRUE(done.stuck);  // at a sequence of three bytes

  // Once fewer than four bytes of room are left, nothing more is read.
  const auto short_of_room = memo.transcribe(bytes, "?", std::span{out}.first(9));
  EXPECT_EQ(short_of_room.read, 5u);
  EXPECT_EQ(short_of_room.written, 6u);
  EXPECT_FALSE(short_of_room.stuck);
}

}  // namespace
}  // namespace coin_flip
