// Tests of decoding the console's bytes into UTF-8 text.
#include "game/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace coin_flip {
namespace {

struct decode_case {
  const char* charset;
  std::string bytes;
  std::string text;
};

void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.charset << ' ' << ::testing::PrintToString(c.bytes);
}

std::string decoded(text_decoder& decoder, std::string_view bytes) {
  return std::string{decoder.decode(bytes)};
}

class decode_test : public ::testing::TestWithParam<decode_case> {};

// Whole, and fed to the converter in slices of every small size: a slice may
// cut a sequence anywhere.
TEST_P(decode_test, decodes_to_utf8_whole_and_in_slices) {
  const auto& [charset, bytes, text] = GetParam();
  text_decoder decoder{charset};
  EXPECT_EQ(decoded(decoder, bytes), text);
  for (std::size_t slice = 1; slice <= 4; ++slice) {
    text_decoder sliced{charset, slice};
    EXPECT_EQ(decoded(sliced, bytes), text) << "slices of " << slice;
  }
}

const std::string fffd = "\xef\xbf\xbd";

INSTANTIATE_TEST_SUITE_P(
    utf8, decode_test,
    ::testing::Values(decode_case{"UTF-8", "yes", "yes"},
                      decode_case{"UTF-8", "\xc3\xa9", "\xc3\xa9"},
                      decode_case{"UTF-8",
                                  std::string("1\0"
                                              "2",
                                              3),
                                  std::string("1\0"
                                              "2",
                                              3)},
                      decode_case{"UTF-8", "\xf0\x9d\x9f\x8f", "\xf0\x9d\x9f\x8f"},
                      decode_case{"UTF-8", "\xff", fffd}, decode_case{"UTF-8", "1\xff", "1" + fffd},
                      decode_case{"UTF-8", "\xc0\xb1", fffd + fffd},             // overlong "1"
                      decode_case{"UTF-8", "\xe0\x80\xb2", fffd + fffd + fffd},  // overlong "2"
                      decode_case{"UTF-8", "\xed\xa0\x80", fffd + fffd + fffd},  // a surrogate
                      decode_case{"UTF-8", "\xe2\x82", fffd},                    // cut short
                      decode_case{"UTF-8",
                                  "\x80"
                                  "1",
                                  fffd + "1"},  // lone continuation byte
                      decode_case{"UTF-8",
                                  "\xc3"
                                  "1",
                                  fffd + "1"},  // lead byte, no continuation
                      decode_case{"UTF-8", "\xd9\xa1\xe2\x82\xd9\xa0",
                                  "\xd9\xa1" + fffd + "\xd9\xa0"}));

// Plain ASCII is what the C locale names; its users type UTF-8.
INSTANTIATE_TEST_SUITE_P(ascii, decode_test,
                         ::testing::Values(decode_case{"ANSI_X3.4-1968", "\xc3\xa9", "\xc3\xa9"},
                                           decode_case{"ANSI_X3.4-1968", "\xe9", fffd}));

INSTANTIATE_TEST_SUITE_P(
    legacy_charsets, decode_test,
    ::testing::Values(decode_case{"ISO-8859-1", "\xe9", "\xc3\xa9"},
                      decode_case{"ISO-8859-1", "\xb2", "\xc2\xb2"},  // superscript two
                      decode_case{"ISO-8859-1", "yes", "yes"},
                      decode_case{"KOI8-R", "\xc1", "\xd0\xb0"},          // Cyrillic a
                      decode_case{"EUC-JP", "\xa3\xb2", "\xef\xbc\x92"},  // fullwidth two
                      decode_case{"EUC-JP", "\xa3", fffd},                // cut short
                      decode_case{"EUC-JP", "1\xa3\xb2\xa3", "1\xef\xbc\x92" + fffd},
                      decode_case{"GB18030", "\xa3\xb1", "\xef\xbc\x91"},  // fullwidth one
                      decode_case{"ISO-8859-3", "\xa5", fffd}));           // no character there

// Sets of the C library's locales that ICU has no converter for: iconv reads them.
INSTANTIATE_TEST_SUITE_P(
    sets_only_iconv_knows, decode_test,
    ::testing::Values(decode_case{"PT154", "\xd9\xa1", "\xd0\xa9\xd0\x8e"},  // two Cyrillic letters
                      decode_case{"KOI8-T", "\xb2", "\xc2\xb2"},             // superscript two
                      decode_case{"ARMSCII-8", "1\xb2", "1\xd4\xb1"},        // Armenian capital ayb
                      decode_case{"GEORGIAN-PS", "yes", "yes"},
                      decode_case{"KOI8-T",
                                  "1\x98"
                                  "2",
                                  "1" + fffd + "2"},          // no character there
                      decode_case{"RK1048", "\x98", fffd}));  // no character there

// Where neither ICU nor iconv knows the set, only ASCII can be read.
INSTANTIATE_TEST_SUITE_P(unknown_charset, decode_test,
                         ::testing::Values(decode_case{"no-such-charset", "No", "No"},
                                           decode_case{"no-such-charset", "\xd9\xa1", fffd + fffd},
                                           decode_case{"no-such-charset", "1\xef\xbc\x92",
                                                       "1" + fffd + fffd + fffd}));

TEST(text_decoder, decodes_each_text_afresh) {
  text_decoder decoder{"UTF-8"};
  EXPECT_EQ(decoded(decoder, "\xe2\x82"), fffd);
  EXPECT_EQ(decoded(decoder, "\xac"), fffd);  // not the end of the last text's euro sign
}

TEST(text_decoder, decodes_long_text_whole) {
  text_decoder decoder{"ISO-8859-1"};
  EXPECT_EQ(decoded(decoder, std::string(100'000, '\xe9')).size(), 200'000u);
}

}  // namespace
}  // namespace coin_flip
