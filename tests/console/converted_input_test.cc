// Tests of input in UTF-16 and in a set of single bytes, made UTF-8 as it is
// read and cut into lines.
#include "game/console/converted_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "game/text/charset_converter.h"
#include "game/text/converter_memo.h"
#include "game/text/text.h"
#include "tests/text/utf16_reading.h"

namespace coin_flip {
namespace {

using coin_flip::testing::utf16_bytes;

void feed(converted_input& input, line_splitter& lines, std::string_view bytes) {
  const auto room = input.room(bytes.size());
  std::copy(bytes.begin(), bytes.end(), room.begin());
  input.add(bytes.size(), lines);
}

// How the input's bytes come: read into the input's room, or views of a file
// that stand elsewhere, each gone once the next comes.
enum class coming { read, viewed };

void feed(converted_input& input, line_splitter& lines, std::string_view bytes, coming way) {
  if (way == coming::read) {
    feed(input, lines, bytes);
    return;
  }
  std::string view{bytes};
  input.add_viewed(view, lines);
  view.assign(view.size(), '\xff');  // nothing of a view is kept past its turn
}

// The lines of the input read in `reads` through `input`, then ended.
std::vector<std::string> split(const std::vector<std::string>& reads, converted_input&& input,
                               coming way = coming::read) {
  line_splitter lines;
  std::vector<std::string> taken;
  for (const auto& read : reads) {
    feed(input, lines, read, way);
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

// The lines of UTF-16 read in `reads`, in `order`.
std::vector<std::string> split(const std::vector<std::string>& reads, std::endian order,
                               coming way = coming::read) {
  return split(reads, converted_input{order}, way);
}

// Every cut of `bytes` into two reads, and a read for each byte.
std::vector<std::vector<std::string>> every_way_to_read(const std::string& bytes) {
  std::vector<std::vector<std::string>> ways;
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    ways.push_back({bytes.substr(0, cut), bytes.substr(cut)});
  }
  std::vector<std::string> bytewise;
  for (const char byte : bytes) {
    bytewise.emplace_back(1, byte);
  }
  ways.push_back(bytewise);
  return ways;
}

// However its bytes arrive: a byte of 0x0A or 0x0D within another character
// ends nothing, a pair is one character even where a read cuts it, and each
// lone surrogate is U+FFFD.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(converted_input, gives_the_same_utf8_lines_however_the_bytes_arrive) {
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
      for (const auto& reads : every_way_to_read(bytes)) {
        EXPECT_EQ(split(reads, order), expected) << ::testing::PrintToString(reads);
        EXPECT_EQ(split(reads, order, coming::viewed), expected)
            << "viewed " << ::testing::PrintToString(reads);
      }
    }
  }
}

TEST(converted_input, reads_a_last_odd_byte_as_a_replacement) {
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
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(converted_input, counts_the_input_that_was_read_and_not_used) {
  for (const coming way : {coming::read, coming::viewed}) {
    converted_input input{std::endian::big};
    line_splitter lines;
    feed(input, lines,
         std::string("\0"
                     "1\0\r",
                     4),
         way);
    EXPECT_EQ(lines.next_line(), "1");
    EXPECT_TRUE(lines.awaits_lf());
    EXPECT_EQ(input.input_size(lines.unread()), 0u);
    feed(input, lines, std::string("\0\n\0n\xd8\x35\xdf\xcf\xff\x12\xd8", 11), way);
    EXPECT_EQ(lines.unread(), "n\U0001D7CF\uFF12");  // the LF belongs to the line before
    EXPECT_EQ(input.input_size(lines.unread()), 2u + 4u + 2u + 1u);  // and a byte that waits
  }
}

// A set of single bytes: each byte is one character (the euro sign, 0x80 in
// CP1252, is three bytes of UTF-8), however the bytes arrive, and the input
// not used is counted a byte a character.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(converted_input, reads_a_set_of_single_bytes_through_its_table) {
  charset_converter converter{"CP1252"};
  if (!converter.can_convert()) {
    GTEST_SKIP() << "no converter from CP1252 here";
  }
  converter_memo memo{converter};
  const std::optional<single_byte_table> table =
      single_byte_table::of(memo, replacement_character_utf8);
  ASSERT_TRUE(table);
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"caf\xe9\r\nyes\r\x80\n", {"caf\u00e9", "yes", "\u20ac"}},
      {"0123456789\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\x80\x80\r\r\n",
       {"0123456789\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u20ac\u20ac", ""}},
      {std::string("\0\xb2\n2", 4), {std::string("\0\u00b2", 3), "2"}},
  };
  for (const auto& [bytes, expected] : cases) {
    for (const auto& reads : every_way_to_read(bytes)) {
      EXPECT_EQ(split(reads, converted_input{*table}), expected) << ::testing::PrintToString(reads);
      EXPECT_EQ(split(reads, converted_input{*table}, coming::viewed), expected)
          << "viewed " << ::testing::PrintToString(reads);
    }
  }

  converted_input input{*table};
  line_splitter lines;
  feed(input, lines, "1\r\n\x80\xe9\xb2no");
  EXPECT_EQ(lines.next_line(), "1");
  EXPECT_EQ(lines.unread(), "\u20ac\u00e9\u00b2no");
  EXPECT_EQ(input.input_size(lines.unread()), 5u);
}

}  // namespace
}  // namespace coin_flip
