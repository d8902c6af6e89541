// Tests of cutting bytes into lines.
#include "game/console/line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/text/text.h"
#include "tests/console/line_end_cases.h"
#include "tests/memory/guarded_bytes.h"

namespace coin_flip {
namespace {

void feed(line_splitter& lines, std::string_view bytes) {
  const auto room = lines.room(bytes.size());
  std::copy(bytes.begin(), bytes.end(), room.begin());
  lines.add(bytes.size());
}

// The lines a splitter takes; where `told` is given, it gets what the
// splitter told of each, whether it is ASCII.
class taker {
 public:
  explicit taker(line_splitter& lines, std::vector<bool>* told) : lines_(lines), told_(told) {}
  void take_lines() {
    while (auto line = lines_.next_line()) {
      keep(*line);
    }
  }
  std::vector<std::string> end_input() {
    if (auto line = lines_.last_line()) {
      keep(*line);
    }
    return taken_;
  }

 private:
  void keep(std::string_view line) {
    taken_.emplace_back(line);
    if (told_ != nullptr) {
      told_->push_back(lines_.line_is_ascii());
    }
  }
  line_splitter& lines_;
  std::vector<bool>* told_;
  std::vector<std::string> taken_;
};

// Feeds `reads` to `lines` one after the other, taking lines after each,
// then ends the input.
std::vector<std::string> split_with(line_splitter& lines, const std::vector<std::string>& reads,
                                    std::vector<bool>* told = nullptr) {
  taker taken{lines, told};
  for (const auto& read : reads) {
    feed(lines, read);
    taken.take_lines();
  }
  return taken.end_input();
}

// Holds `file` through views of it, as a file's pages are mapped: the first
// ends at `cut`, the next goes from the first byte not taken to the end;
// then ends the input. Where `then_read`, the second part is read into the
// splitter's own room instead, as where a view cannot be had.
std::vector<std::string> split_in_views(std::string file, std::size_t cut, bool then_read = false,
                                        std::vector<bool>* told = nullptr) {
  line_splitter lines;
  taker taken{lines, told};
  lines.hold({file.data(), cut});
  taken.take_lines();
  if (then_read) {
    feed(lines, std::string_view(file).substr(cut));
  } else {
    const std::size_t held_from = cut - lines.unread().size();
    lines.hold({file.data() + held_from, file.size() - held_from});
  }
  taken.take_lines();
  return taken.end_input();
}

// Buffers of `mapped_size` bytes or more are mapped memory.
std::vector<std::string> split(const std::vector<std::string>& reads,
                               std::size_t mapped_size = mapped_memory::huge_page_size,
                               std::vector<bool>* told = nullptr) {
  line_splitter lines{mapped_size};
  return split_with(lines, reads, told);
}

struct split_case {
  std::string bytes;
  std::vector<std::string> lines;
};

void PrintTo(const split_case& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.bytes);
}

class line_splitter_test : public ::testing::TestWithParam<split_case> {};

// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST_P(line_splitter_test, splits_the_same_however_the_bytes_arrive) {
  const auto& [bytes, expected] = GetParam();
  EXPECT_EQ(split({bytes}), expected);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    EXPECT_EQ(split({bytes.substr(0, cut), bytes.substr(cut)}), expected) << "cut at " << cut;
    EXPECT_EQ(split_in_views(bytes, cut), expected) << "views cut at " << cut;
    EXPECT_EQ(split_in_views(bytes, cut, true), expected) << "a view, then reads, cut at " << cut;
  }
  std::vector<std::string> bytewise;
  for (const char byte : bytes) {
    bytewise.emplace_back(1, byte);
  }
  EXPECT_EQ(split(bytewise), expected);
  EXPECT_EQ(split(bytewise, 1), expected) << "in mapped memory";
}

// What the splitter tells of each line, whether it is ASCII, is what the
// line is, however its bytes arrive, and whatever came before: lines this
// short are looked at whole on every platform.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST_P(line_splitter_test, tells_which_lines_are_ascii_however_the_bytes_arrive) {
  const std::string& bytes = GetParam().bytes;  // a structured binding, the lambdas could not take
  const std::vector<std::string>& expected = GetParam().lines;
  std::vector<bool> ascii;
  ascii.reserve(expected.size());
  for (const std::string& line : expected) {
    ascii.push_back(is_ascii(line));
  }
  const auto told_by = [](const auto& split_somehow) {
    std::vector<bool> told;
    split_somehow(&told);
    return told;
  };
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const std::vector<std::string> reads{bytes.substr(0, cut), bytes.substr(cut)};
    const auto mapped_size = mapped_memory::huge_page_size;
    EXPECT_EQ(told_by([&](auto* told) { split(reads, mapped_size, told); }), ascii)
        << "cut at " << cut;
    EXPECT_EQ(told_by([&](auto* told) { split_in_views(bytes, cut, false, told); }), ascii)
        << "views cut at " << cut;
    EXPECT_EQ(told_by([&](auto* told) { split_in_views(bytes, cut, true, told); }), ascii)
        << "a view, then reads, cut at " << cut;
  }
  std::vector<std::string> bytewise;
  for (const char byte : bytes) {
    bytewise.emplace_back(1, byte);
  }
  EXPECT_EQ(told_by([&](auto* told) { split(bytewise, 1, told); }), ascii) << "byte by byte";
}

INSTANTIATE_TEST_SUITE_P(
    line_ends, line_splitter_test,
    ::testing::Values(split_case{"", {}}, split_case{"\n", {""}}, split_case{"1\n", {"1"}},
                      split_case{"1\r\n", {"1"}}, split_case{"1\r", {"1"}}, split_case{"1", {"1"}},
                      split_case{"1\nyes\r\n2\rno", {"1", "yes", "2", "no"}},
                      split_case{"\r\n\r\n", {"", ""}}, split_case{"\r\r", {"", ""}},
                      split_case{"\n\r", {"", ""}}, split_case{"a\r\r\nb", {"a", "", "b"}},
                      split_case{" 1 \n", {" 1 "}},
                      // Bytes beyond ASCII at a line's start, its end and alone.
                      split_case{"\xe9\x31\x32\n12\xe9\r\n12\n\xe9\r12",
                                 {"\xe9\x31\x32", "12\xe9", "12", "\xe9", "12"}},
                      split_case{
                          "1\r\nyes\r2\nno\r\n\r\n7\rheads\r\n12345678\n123456789\r",
                          {"1", "yes", "2", "no", "", "7", "heads", "12345678", "123456789"}},
                      split_case{std::string("\0"
                                             "1\0\n",
                                             4),
                                 {std::string("\0"
                                              "1\0",
                                              3)}},
                      // VT, FF, NEL (U+0085), LS (U+2028) and PS (U+2029) are not line ends.
                      split_case{"a\vb\fc\xc2\x85"
                                 "d\xe2\x80\xa8"
                                 "e\xe2\x80\xa9\n",
                                 {"a\vb\fc\xc2\x85"
                                  "d\xe2\x80\xa8"
                                  "e\xe2\x80\xa9"}}));

TEST(line_splitter, gives_a_line_ended_by_cr_at_once) {
  line_splitter lines;
  feed(lines, "1\r");
  EXPECT_EQ(lines.next_line(), "1");
  EXPECT_EQ(lines.next_line(), std::nullopt);
  feed(lines, "\nno\n");  // the LF belongs to the CR before it
  EXPECT_EQ(lines.next_line(), "no");
}

TEST(line_splitter, keeps_an_unended_line_until_its_end) {
  line_splitter lines;
  feed(lines, "ye");
  EXPECT_EQ(lines.next_line(), std::nullopt);
  feed(lines, "s");
  EXPECT_EQ(lines.next_line(), std::nullopt);
  feed(lines, "\n");
  EXPECT_EQ(lines.next_line(), "yes");
  EXPECT_EQ(lines.last_line(), std::nullopt);
}

TEST(line_splitter, holds_a_line_longer_than_any_read) {
  const std::string long_line(3'000'000, '0');
  line_splitter lines;
  for (std::size_t at = 0; at < long_line.size(); at += 65536) {
    feed(lines, std::string_view(long_line).substr(at, 65536));
    ASSERT_EQ(lines.next_line(), std::nullopt);
  }
  feed(lines, "\r\n2\n");
  EXPECT_EQ(lines.next_line(), long_line);
  EXPECT_EQ(lines.next_line(), "2");
}

// A long line's buffer is mapped memory, which goes back once the line has
// been taken; what was read after it must stay, whatever its line ends.
TEST(line_splitter, keeps_what_follows_a_long_line) {
  const std::string long_line(std::size_t{1} << 21, '0');
  EXPECT_EQ(split({long_line + "\r", "\nab\rcd", "\n", "ef"}),
            (std::vector<std::string>{long_line, "ab", "cd", "ef"}));
  EXPECT_EQ(split({long_line.substr(0, 100), long_line.substr(100) + "\r\n1\n2"}),
            (std::vector<std::string>{long_line, "1", "2"}));
  EXPECT_EQ(split({"1\n" + long_line}), (std::vector<std::string>{"1", long_line}));
}

TEST(line_splitter, counts_what_was_read_and_not_used) {
  line_splitter lines;
  feed(lines, "1\nyes\r");
  EXPECT_EQ(lines.unread().size(), 6u);
  lines.next_line();
  EXPECT_EQ(lines.unread().size(), 4u);
  lines.next_line();
  EXPECT_EQ(lines.unread().size(), 0u);
  feed(lines, "\nno");  // the LF belongs to the line before
  EXPECT_EQ(lines.unread().size(), 2u);
  EXPECT_EQ(lines.next_line(), std::nullopt);
  EXPECT_EQ(lines.unread().size(), 2u);
}

using line_end_finder = line_end_seen (*)(const char*, const char*);

// Each search for a line's end: the one that lines take, and the platform's
// for a long line, from any byte.
const std::array<std::pair<const char*, line_end_finder>, 2> line_end_finders{{
    {"find_line_end", find_line_end},
    {"find_line_end_beyond", find_line_end_beyond},
}};

// Where lines end in a lone CR, the search for an LF must stop near the CR
// too, or each line costs a look through all the input read after it. Here
// the input after a line may be read for as long again as the line, and 64
// bytes more; what lies further is beyond a guard page.
TEST(find_line_end, looks_only_near_the_line_it_ends) {
  for (const auto& [name, find] : line_end_finders) {
    for (const std::size_t length : {0, 1, 31, 32, 33, 63, 64, 65, 100, 5000, 200'000}) {
      const std::string line(length, 'x');
      for (const std::string ending : {"\r", "\n", "\r\n"}) {
        const testing::guarded_bytes bytes(line + ending + std::string(length + 64, 'y'));
        const char* const far_beyond = bytes.guard() + (std::size_t{1} << 30);
        EXPECT_EQ(find(bytes.first(), far_beyond).end, bytes.first() + length)
            << name << " " << length << ::testing::PrintToString(ending);
      }
    }
  }
}

TEST(find_line_end, finds_the_first_of_either_end) {
  for (const auto& [name, find] : line_end_finders) {
    const std::string bytes = std::string(70, 'x') + "\n" + std::string(10, 'x') + "\r";
    EXPECT_EQ(find(bytes.data(), bytes.data() + bytes.size()).end, bytes.data() + 70) << name;
    const std::string none(1000, 'x');
    EXPECT_EQ(find(none.data(), none.data() + none.size()).end, none.data() + none.size()) << name;
  }
}

// A line is told ASCII by its own bytes alone, never by those after its
// end, even in the same word or block; and every line of ASCII whose end is
// within the first 40 bytes, which the search looks at itself, is told so.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(find_line_end, never_tells_ascii_of_a_line_that_is_not) {
  for (const std::size_t length : {0, 1, 7, 8, 9, 39, 40, 41, 63, 64, 65, 200}) {
    for (const std::size_t beyond_at : {std::size_t{0}, length / 2, length}) {
      const auto [found_the_end, told_ascii] = testing::seen_of_line(length, beyond_at);
      EXPECT_TRUE(found_the_end) << length;
      if (beyond_at < length) {
        EXPECT_FALSE(told_ascii) << length << " " << beyond_at;
      } else if (length < 40) {
        EXPECT_TRUE(told_ascii) << length;
      }
    }
  }
}

}  // namespace
}  // namespace coin_flip
