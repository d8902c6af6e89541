// Tests of what the first bytes of a pipe or a file tell of its text's form.
#include "game/text/text_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>

namespace coin_flip {
namespace {

// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(read_input_start, tells_the_form_by_a_byte_order_mark_and_waits_while_one_may_come) {
  constexpr auto little = std::endian::little;
  constexpr auto big = std::endian::big;
  constexpr std::optional<std::endian> none;  // a set's bytes
  const struct {
    std::string first;
    std::size_t mark_size;
    std::optional<std::endian> utf16;  // of the form told
    bool reads_utf8;
    bool at_end;
    bool told;
  } cases[] = {
      {"\xff\xfe"
       "1",
       2, little, true, false, true},
      {"\xfe\xff", 2, big, true, false, true},
      {"\xfe\xff", 2, big, false, false, true},  // UTF-16's mark, whatever the set
      {"\xef\xbb\xbf"
       "1",
       3, none, true, false, true},
      {"\xef\xbb\xbf", 0, none, false, false, true},  // text, where UTF-8 is not read
      {"1\n", 0, none, true, false, true},
      {"\xfe"
       "1",
       0, none, true, false, true},  // no mark goes on so
      {"", 0, none, true, false, false},
      {"\xff", 0, none, true, false, false},
      {"\xef\xbb", 0, none, true, false, false},
      {"\xef\xbb", 0, none, true, true, true},  // a mark's start, at the end of input
      {"", 0, none, true, true, true},
  };
  for (const auto& [first, mark_size, utf16, reads_utf8, at_end, told] : cases) {
    const auto start = read_input_start(first, reads_utf8, at_end);
    ASSERT_EQ(start.has_value(), told) << ::testing::PrintToString(first);
    if (start) {
      EXPECT_EQ(start->form.utf16, utf16) << ::testing::PrintToString(first);
      EXPECT_EQ(start->mark_size, mark_size) << ::testing::PrintToString(first);
    }
  }
}

}  // namespace
}  // namespace coin_flip
