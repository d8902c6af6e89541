// Tests of what the memo of a converter remembers, with the C library's iconv.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <string>

#include "game/text/converter_memo.h"
#include "game/text/text_decoder.h"

namespace {

std::size_t iconv_calls = 0;

}  // namespace

// Every conversion the game asks of the C library comes here first, to be
// counted, and goes on to the C library's own iconv.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" std::size_t iconv(iconv_t converter, char** in, std::size_t* in_left, char** out,
                             std::size_t* out_left) {
  using iconv_function = std::size_t (*)(iconv_t, char**, std::size_t*, char**, std::size_t*);
  static const auto real = reinterpret_cast<iconv_function>(dlsym(RTLD_NEXT, "iconv"));
  ++iconv_calls;
  return real(converter, in, in_left, out, out_left);
}

namespace coin_flip {
namespace {

using kind = converter_memo::start::kind;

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

// A line of malformed bytes by the thousand costs the converter a few calls
// for what it says of each byte, once, not a call for each.
TEST(converter_memo, spares_the_converter_a_call_for_each_malformed_byte) {
  constexpr std::size_t malformed = 100'000;
  std::string line;
  std::string expected;
  for (std::size_t i = 0; i < malformed; ++i) {
    line += "\xff\xa3\xb1";  // a malformed byte, then a fullwidth one
    expected += "\xef\xbf\xbd\xef\xbc\x91";
  }
  text_decoder decoder{"EUC-JP"};
  static_cast<void>(decoder.decode("x"));  // the converter opens, and is asked what each byte is
  iconv_calls = 0;
  const std::string_view text = decoder.decode(line);
  EXPECT_EQ(text, expected);
  EXPECT_LT(iconv_calls, malformed / 100);
}

}  // namespace
}  // namespace coin_flip
