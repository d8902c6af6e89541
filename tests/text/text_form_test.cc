// Tests of what the first bytes of a pipe or a file tell of its text's form.
#include "game/text/text_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>

namespace coin_flip {
namespace {

TEST(read_input_start, tells_the_form_by_a_byte_order_mark_and_waits_while_one_may_come) {
  constexpr auto little = std::endian::little;
  constexpr auto big = std::endian::big;
  const struct {
    std::string first;
    bool reads_utf8;
    bool at_end;
    std::optional<std::endian> utf16;  // of the form told
    std::size_t mark_size;
    bool told;
  } cases[] = {
      {"\xff\xfe"
       "1",
       true, false, little, 2, true},
      {"\xfe\xff", true, false, big, 2, true},
      {"\xfe\xff", false, false, big, 2, true},  // UTF-16's mark, whatever the set
      {"\xef\xbb\xbf"
       "1",
       true,
       false,
       {},
       3,
       true},
      {"\xef\xbb\xbf", false, false, {}, 0, true},  // text, where UTF-8 is not read
      {"1\n", true, false, {}, 0, true},
      {"\xfe"
       "1",
       true,
       false,
       {},
       0,
       true},  // no mark goes on so
      {"", true, false, {}, 0, false},
      {"\xff", true, false, {}, 0, false},
      {"\xef\xbb", true, false, {}, 0, false},
      {"\xef\xbb", true, true, {}, 0, true},  // a mark's start, at the end of input
      {"", true, true, {}, 0, true},
  };
  for (const auto& [first, reads_utf8, at_end, utf16, mark_size, told] : cases) {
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
