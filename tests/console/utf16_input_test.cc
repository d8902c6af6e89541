// Tests of UTF-16 input, made UTF-8 as it is read and cut into lines.
#include "game/console/utf16_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "tests/text/utf16_reading.h"

namespace coin_flip {
namespace {

using coin_flip::testing::utf16_bytes;

void feed(utf16_input& input, line_splitter& lines, std::string_view bytes) {
  const auto room = input.room(bytes.size());
  std::copy(bytes.begin(), bytes.end(), room.begin());
  input.add(bytes.size(), lines);
}

// The lines of UTF-16 `bytes` in `order`, read in `reads`, then ended.
std::vector<std::string> split(const std::vector<std::string>& reads, std::endian order) {
  utf16_input input{order};
  line_splitter lines;
  std::vector<std::string> taken;
  for (const auto& read : reads) {
    feed(input, lines, read);
    while (auto line = lines.next_line()) {
      taken.emplace_back(*line);
    }
  }
  input.finish(lines);
  if (auto line = lines.last_line()) {
    taken.emplace_back(*line);
  }
  return taken;
}

// However its bytes arrive: a byte of 0x0A or 0x0D within another character
// ends nothing, a pair is one character even where a read cuts it, and each
// lone surrogate is U+FFFD.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(utf16_input, gives_the_same_utf8_lines_however_the_bytes_arrive) {
  const std::u16string lone_high{0xD800};
  const std::u16string lone_low{0xDC00};
  const struct {
    std::u16string text;
    std::vector<std::string> lines;
  } cases[] = {
      {u"1\nyes\r\n2\rno", {"1", "yes", "2", "no"}},
      {u"\u010A\u0A31\u0D0D\u0A0A\n", {"\u010A\u0A31\u0D0D\u0A0A"}},
      {u"\r\r\n\n", {"", "", ""}},
      {u"\U0001D7CF\r\n\uFF12", {"\U0001D7CF", "\uFF12"}},
      {lone_high + u"1\n" + lone_low + u"2", {"\uFFFD1", "\uFFFD2"}},
      {lone_high + lone_high + u"\r" + lone_high, {"\uFFFD\uFFFD", "\uFFFD"}},
      {u"\n" + lone_low + lone_high + u"\U0001D7CF", {"", "\uFFFD\uFFFD\U0001D7CF"}},
      {u"0123456789abcdef0123456789abcdef\u0A66\r\n", {"0123456789abcdef0123456789abcdef\u0A66"}},
  };
  for (const std::endian order : {std::endian::little, std::endian::big}) {
    for (const auto& [text, expected] : cases) {
      const std::string bytes = utf16_bytes(text, order);
      for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        EXPECT_EQ(split({bytes.substr(0, cut), bytes.substr(cut)}, order), expected)
            << ::testing::PrintToString(bytes) << " cut at " << cut;
      }
      std::vector<std::string> bytewise;
      for (const char byte : bytes) {
        bytewise.emplace_back(1, byte);
      }
      EXPECT_EQ(split(bytewise, order), expected) << ::testing::PrintToString(bytes);
    }
  }
}

TEST(utf16_input, reads_a_last_odd_byte_as_a_replacement) {
  EXPECT_EQ(split({std::string("1\0\n\0"
                               "2",
                               5)},
                  std::endian::little),
            (std::vector<std::string>{"1", "\uFFFD"}));
  EXPECT_EQ(split({std::string("\0"
                               "1\xd8",
                               3)},
                  std::endian::big),
            (std::vector<std::string>{"1\uFFFD"}));
}

// What is left after "no" goes back to a file: counted in the input's bytes.
TEST(utf16_input, counts_the_input_that_was_read_and_not_used) {
  utf16_input input{std::endian::big};
  line_splitter lines;
  feed(input, lines,
       std::string("\0"
                   "1\0\r",
                   4));
  EXPECT_EQ(lines.next_line(), "1");
  EXPECT_TRUE(lines.awaits_lf());
  EXPECT_EQ(input.input_size(lines.unread()), 0u);
  feed(input, lines, std::string("\0\n\0n\xd8\x35\xdf\xcf\xff\x12\xd8", 11));
  EXPECT_EQ(lines.unread(), "n\U0001D7CF\uFF12");  // the LF belongs to the line before
  EXPECT_EQ(input.input_size(lines.unread()), 2u + 4u + 2u + 1u);  // and a byte that waits
}

}  // namespace
}  // namespace coin_flip
