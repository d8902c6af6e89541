// Tests of reading UTF-16: whole blocks of sixteen units are read at once,
// so that every kind of unit must count wherever it stands around them.
#include "game/text/utf16.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "tests/text/characters.h"
#include "tests/text/utf16_reading.h"

namespace coin_flip::testing {
namespace {

std::u32string read(const std::string& bytes, std::endian order) {
  std::string utf8(utf16::most_utf8_for(bytes.size()), '\0');
  utf8.resize(utf16::to_utf8(bytes, order, utf8.data()));
  return characters_of(utf8);
}

// Each kind of unit, or pair, set at every place in a text of 40 units of
// one kind (ASCII, characters of two or of three bytes, lone surrogates),
// in either byte order.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(utf16, reads_every_kind_of_unit_wherever_it_stands_among_blocks) {
  const std::u16string kinds[] = {
      u"7",
      u"\u00e9",                 // two bytes in UTF-8
      u"\u0a67",                 // three bytes, with a 0A byte
      u"\uffff",                 // the last of three bytes
      u"\U0001d7cf",             // a pair
      u"\xd800",                 // a high surrogate
      u"\xdfff",                 // a low surrogate
      u"\xdc00\xd800",           // a pair the wrong way round
      std::u16string(1, u'\0'),  // NUL
  };
  for (const std::u16string around : {u"0", u"\u0660", u"\u0a66", u"\uff10", u"\xd800"}) {
    for (const auto& units : kinds) {
      for (std::size_t at = 0; at <= 40; ++at) {
        std::u16string text;
        for (std::size_t place = 0; place <= 40; ++place) {
          if (place == at) {
            text += units;
          }
          if (place < 40) {
            text += around;
          }
        }
        for (const auto order : {std::endian::little, std::endian::big}) {
          EXPECT_EQ(read(utf16_bytes(text, order), order), plain_reading(text))
              << "around " << +around[0] << ", kind " << +units[0] << " at " << at;
        }
      }
    }
  }
}

// A pair cut by the end of the text, and a last odd byte, are each U+FFFD.
TEST(utf16, reads_what_the_end_cuts_short_as_u_fffd) {
  const std::string blocks = utf16_bytes(std::u16string(32, u'1'), std::endian::little);
  const std::u32string ones(32, U'1');
  EXPECT_EQ(read(blocks + utf16_bytes(u"\xd835", std::endian::little), std::endian::little),
            ones + U"\uFFFD");
  EXPECT_EQ(read(blocks + "2", std::endian::little), ones + U"\uFFFD");
  EXPECT_EQ(read(blocks + utf16_bytes(u"\xd835", std::endian::little) + "2", std::endian::little),
            ones + U"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace coin_flip::testing
