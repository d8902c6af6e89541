// Tests of the search for a line's end a block at a time, which tells
// whether a long line is ASCII as it looks for its end.
#include <gtest/gtest.h>

#include "tests/console/line_end_cases.h"

namespace coin_flip {
namespace {

// Told by the line's own bytes alone, never by those after its end in the
// same block of 64, at any length.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(find_line_end, tells_whether_a_long_line_is_ascii) {
  for (const std::size_t length : {0, 1, 40, 41, 63, 64, 65, 127, 128, 200, 5000}) {
    for (const std::size_t beyond_at : {std::size_t{0}, length / 2, length - 1, length}) {
      const auto [found_the_end, told_ascii] = testing::seen_of_line(length, beyond_at);
      EXPECT_TRUE(found_the_end) << length;
      EXPECT_EQ(told_ascii, beyond_at >= length) << length << " " << beyond_at;
    }
  }
}

}  // namespace
}  // namespace coin_flip
