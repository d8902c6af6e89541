// Tests of the memory that holds a line, where Windows charges it.
#include <gtest/gtest.h>

#include "game/memory/byte_buffer.h"

namespace coin_flip {
namespace {

// Windows charges room whether it is touched or not (the commit charge):
// what a long line is charged follows its bytes.
TEST(byte_buffer, is_charged_little_beyond_its_bytes_where_untouched_room_counts) {
  const std::size_t huge = mapped_memory::huge_page_size;
  byte_buffer buffer;
  for (std::size_t needed = huge; needed <= 256 * huge; needed += huge / 3) {
    buffer.reserve(needed);
    ASSERT_LE(buffer.capacity(), needed + needed / 4 + huge) << "grown to hold " << needed;
  }
}

}  // namespace
}  // namespace coin_flip
