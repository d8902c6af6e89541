// Tests of the means of putting runs of three-byte blocks of UTF-16: every
// one that this machine has, the one in standard C++ among them, stops at
// the first block that is not of three-byte characters, reads the blocks
// before it as they read one by one, and writes nothing past a unit's room.
#include "game/text/utf16_three_bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "tests/text/characters.h"
#include "tests/text/utf16_reading.h"

namespace coin_flip::testing {
namespace {

using utf16::block_units;

// How many whole blocks from the start of `units` are of units that become
// three bytes of UTF-8 each, none a pair's half.
std::size_t three_byte_blocks(std::u16string_view units) {
  std::size_t blocks = 0;
  for (; (blocks + 1) * block_units <= units.size(); ++blocks) {
    const std::u16string_view block = units.substr(blocks * block_units, block_units);
    for (const char16_t unit : block) {
      if (unit < 0x800 || is_low_surrogate_unit(unit)) {
        return blocks;
      }
    }
    const std::size_t next = (blocks + 1) * block_units;
    if (is_high_surrogate_unit(block.back()) && next < units.size() &&
        is_low_surrogate_unit(units[next])) {
      return blocks;
    }
  }
  return blocks;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(utf16_three_byte_runs, every_means_reads_as_units_read_one_by_one) {
  const std::u16string kinds[] = {
      u"7",
      u"\u07ff",  // the last of two bytes
      u"\u0800",  // the first of three
      u"\uffff",
      u"\U0001d7cf",    // a pair
      u"\xd800",        // a high surrogate
      u"\xdfff",        // a low surrogate
      u"\xdc00\xd800",  // a pair the wrong way round
  };
  constexpr std::size_t length = 4 * block_units;
  for (const utf16::three_byte_run run : utf16::three_byte_runs()) {
    for (const std::u16string around : {u"\u0a66", u"\uff10", u"\xdbff"}) {
      for (const auto& kind : kinds) {
        for (std::size_t at = 0; at <= length; ++at) {
          std::u16string units;
          for (std::size_t place = 0; place < length; ++place) {
            units += place == at ? kind : around;
          }
          for (const auto order : {std::endian::little, std::endian::big}) {
            const std::string bytes = utf16_bytes(units, order);
            const std::size_t room = utf16::most_utf8_for(bytes.size());
            constexpr char untouched = '\x5a';
            std::string out(room + block_units, untouched);
            const utf16::progress end =
                run({bytes.data(), out.data()}, bytes.data() + bytes.size(), order);
            const auto read = static_cast<std::size_t>(end.in - bytes.data());
            const auto written = static_cast<std::size_t>(end.out - out.data());
            const auto where = ::testing::Message()
                               << "around " << +around[0] << ", kind " << +kind[0] << " at " << at;
            EXPECT_EQ(read, 2 * block_units * three_byte_blocks(units)) << where;
            EXPECT_EQ(characters_of(out.substr(0, written)),
                      plain_reading(units.substr(0, read / 2)))
                << where;
            EXPECT_EQ(out.substr(room), std::string(block_units, untouched))
                << where << ": written past the room";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace coin_flip::testing
