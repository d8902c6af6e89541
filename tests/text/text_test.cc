// Tests of the Unicode helpers: reading UTF-8, numeric properties, lowercasing.
#include "game/text/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/text/characters.h"

namespace coin_flip {
namespace {

// Each maximal subpart of a malformed sequence is one U+FFFD, and a byte that
// cannot continue it starts afresh.
TEST(next_character, reads_utf8_with_one_replacement_per_malformed_subpart) {
  const struct {
    std::string bytes;
    std::u32string characters;
  } cases[] = {
      {"a\xc3\xa9\xe4\xb8\x89\xf0\x9d\x9f\x8f", U"a\u00E9\u4E09\U0001D7CF"},
      {"\xc0\xb1", U"\uFFFD\uFFFD"},                      // overlong "1": never a 1
      {"\xe0\x80\xb2", U"\uFFFD\uFFFD\uFFFD"},            // overlong "2"
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xe2\x82", U"\uFFFD"},                            // cut short by the end
      {"\xe2\x82"
       "1",
       U"\uFFFD1"},  // cut short by a character
      {"\xf0\x9f\x98\xe2\x82\xac", U"\uFFFD\u20AC"},
      {"\x80\xbf", U"\uFFFD\uFFFD"},  // lone continuation bytes
      {"\xf8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xfe\xff", U"\uFFFD\uFFFD"},
      {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", U"\uFFFF\U0010FFFF"},  // noncharacters are characters
  };
  for (const auto& [bytes, characters] : cases) {
    EXPECT_EQ(testing::characters_of(bytes), characters) << ::testing::PrintToString(bytes);
  }
}

std::u32string lowercase_of(char32_t c) {
  const lowercase lower{c};
  return {lower.begin(), lower.end()};
}

TEST(lowercase, takes_the_full_mapping_without_conditions) {
  const struct {
    char32_t c;
    std::u32string lower;
  } cases[] = {
      {U'A', U"a"},           {U'a', U"a"},
      {U'\u00C9', U"\u00E9"}, {U'\u0130', U"i\u0307"},  // two characters
      {U'\u212A', U"k"},      {U'\u03A3', U"\u03C3"},   // final or not, by no context
      {U'\u0100', U"\u0101"},                           // a run of every other character
      {U'\u0101', U"\u0101"}, {U'\U0001E900', U"\U0001E922"},
      {U'\uFFFD', U"\uFFFD"},
  };
  for (const auto& [c, lower] : cases) {
    EXPECT_EQ(lowercase_of(c), lower) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(lowercases_to, compares_whole_texts) {
  EXPECT_TRUE(lowercases_to("NO", "no"));
  EXPECT_TRUE(lowercases_to("\xc4\xb0", "i\xcc\x87"));
  EXPECT_FALSE(lowercases_to("\xc4\xb0", "i"));
  EXPECT_FALSE(lowercases_to("NOx", "no"));
  EXPECT_FALSE(lowercases_to("N", "no"));
  EXPECT_FALSE(lowercases_to("", "no"));
}

TEST(is_valid_utf8, finds_any_malformed_sequence) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"yes", true},
      {"\xd9\xa1", true},      // Arabic-Indic one
      {"\xef\xbf\xbd", true},  // U+FFFD itself
      {"\xf0\x9d\x9f\x8f", true},
      {"\xff", false},
      {"1\xe9", false},         // Latin-1's e with an acute accent
      {"\xc0\xb1", false},      // overlong
      {"\xed\xa0\x80", false},  // a surrogate
      {"1\xe2\x82", false},     // cut short by the end
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(is_valid_utf8(text), valid) << ::testing::PrintToString(text);
  }
}

// Bytes are checked eight at a time, and a text's last word may overlap the
// one before: a byte beyond ASCII must show wherever it stands.
TEST(is_ascii, sees_every_byte) {
  for (std::size_t length = 0; length <= 25; ++length) {
    const std::string text(length, '\x7f');
    EXPECT_TRUE(is_ascii(text)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string marked = text;
      marked[at] = '\x80';
      EXPECT_FALSE(is_ascii(marked)) << length << " at " << at;
    }
  }
}

}  // namespace
}  // namespace coin_flip
