// Tests of the memory that holds a line while it is read.
#include "game/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace coin_flip {
namespace {

// Fills the buffer's first `size` bytes with a pattern that no other position repeats.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size; ++at) {
    // Multiples of 7 alone would repeat every 256 bytes; at / 251 shifts them, so position 0 holds
    // 0 but position 256 holds 1 (1793 modulo 256).
    bytes[at] = static_cast<char>(at * 7 + at / 251);
  }
  return bytes;
}

std::string held(const byte_buffer& buffer, std::size_t size) {
  return {buffer.data(), size};
}

TEST(byte_buffer, keeps_its_bytes_as_it_grows_from_the_heap_into_mapped_memory) {
  constexpr std::size_t mapped_size = 64 * 1024;
  byte_buffer buffer{mapped_size};
  const std::string bytes = pattern(1'000'000);
  std::size_t filled = 0;
  // 60'000 is below the 65'536 from which memory is mapped and 70'000 is above it, so that step
  // has to carry 60'000 bytes from the heap into mapped memory.
  for (const std::size_t size : {1, 100, 5000, 60'000, 70'000, 300'000, 1'000'000}) {
    buffer.grow(size, filled);
    // Stops the test here on failure, since the memcpy below would write past a buffer that is too
    // small.
    ASSERT_GE(buffer.capacity(), size);
    EXPECT_EQ(buffer.is_mapped(), buffer.capacity() >= mapped_size) << size;
    EXPECT_EQ(held(buffer, filled), bytes.substr(0, filled)) << "grown to hold " << size;
    std::memcpy(buffer.data() + filled, bytes.data() + filled, size - filled);
    filled = size;
  }
  EXPECT_EQ(held(buffer, filled), bytes);
}

TEST(byte_buffer, grows_fourfold) {
  byte_buffer buffer;
  buffer.grow(1000, 0);
  EXPECT_EQ(buffer.capacity(), 1000u);
  // One byte too many makes the capacity 4 * 1000, not 1001.
  buffer.grow(1001, 0);
  EXPECT_EQ(buffer.capacity(), 4000u);
  buffer.grow(20'000, 0);  // more than fourfold: just what is needed
  EXPECT_EQ(buffer.capacity(), 20'000u);
}

TEST(byte_buffer, mapped_memory_is_whole_huge_pages) {
  byte_buffer buffer;
  // The single byte beyond the first page takes up a whole second one.
  buffer.grow(mapped_memory::huge_page_size + 1, 0);
  EXPECT_TRUE(buffer.is_mapped());
  EXPECT_EQ(buffer.capacity(), 2 * mapped_memory::huge_page_size);
}

TEST(byte_buffer, goes_back_to_the_heap_only_where_its_bytes_fit_there) {
  constexpr std::size_t mapped_size = 64 * 1024;
  byte_buffer buffer{mapped_size};
  const std::string bytes = pattern(1000);
  buffer.grow(200'000, 0);
  std::memcpy(buffer.data(), bytes.data(), bytes.size());
  // A capacity of mapped_size still counts as mapped, so nothing moves; 5000 is below it, and the
  // 1000 bytes in use must come along to the heap.
  buffer.shrink(mapped_size, bytes.size());
  EXPECT_TRUE(buffer.is_mapped());
  buffer.shrink(5000, bytes.size());
  EXPECT_FALSE(buffer.is_mapped());
  EXPECT_EQ(buffer.capacity(), 5000u);
  EXPECT_EQ(held(buffer, bytes.size()), bytes);
  buffer.shrink(2000, bytes.size());  // the heap's blocks stay as they are
  EXPECT_EQ(buffer.capacity(), 5000u);
}

}  // namespace
}  // namespace coin_flip
