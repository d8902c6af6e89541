// Tests of the memory that holds a line while it is read.
#include "game/memory/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace coin_flip {
namespace {

constexpr std::size_t kib = 1024;

// Bytes in which no stretch repeats one at another position.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size; ++at) {
    bytes[at] = static_cast<char>(at * 7 + at / 251);
  }
  return bytes;
}

void append(byte_buffer& buffer, std::string_view bytes) {
  buffer.reserve(buffer.size() + bytes.size());
  std::memcpy(buffer.data() + buffer.size(), bytes.data(), bytes.size());
  buffer.add(bytes.size());
}

std::string held(const byte_buffer& buffer) {
  return {buffer.data(), buffer.size()};
}

TEST(byte_buffer, keeps_its_bytes_as_it_grows_from_the_heap_into_mapped_memory) {
  constexpr std::size_t mapped_size = 64 * kib;
  byte_buffer buffer{mapped_size};
  const std::string bytes = pattern(1'000'000);
  std::size_t filled = 0;
  for (const std::size_t size : {1, 100, 5000, 60'000, 70'000, 300'000, 1'000'000}) {
    append(buffer, std::string_view(bytes).substr(filled, size - filled));
    filled = size;
    EXPECT_EQ(buffer.is_mapped(), buffer.capacity() >= mapped_size) << size;
    ASSERT_EQ(held(buffer), bytes.substr(0, filled)) << "grown to hold " << size;
  }
}

TEST(byte_buffer, drops_bytes_from_the_front) {
  byte_buffer buffer;
  append(buffer, "1\nyes\n");
  buffer.drop_front(2);
  EXPECT_EQ(held(buffer), "yes\n");
  buffer.drop_front(4);
  EXPECT_EQ(held(buffer), "");
}

// Another's bytes are held where they stand, and copied only to grow.
TEST(byte_buffer, holds_borrowed_bytes_in_place_until_they_must_grow) {
  std::string lent = "1\nyes\n";
  byte_buffer buffer;
  append(buffer, "old bytes");
  buffer.borrow(lent.data(), lent.size());
  EXPECT_EQ(buffer.data(), lent.data());
  buffer.drop_front(2);
  EXPECT_EQ(buffer.data(), lent.data() + 2);
  EXPECT_EQ(held(buffer), "yes\n");
  append(buffer, "no\n");
  EXPECT_FALSE(buffer.is_borrowed());
  EXPECT_EQ(held(buffer), "yes\nno\n");
  EXPECT_EQ(lent, "1\nyes\n");
}

TEST(byte_buffer, goes_back_to_the_heap_only_where_its_bytes_fit_there) {
  constexpr std::size_t mapped_size = 64 * kib;
  byte_buffer buffer{mapped_size};
  const std::string bytes = pattern(1000);
  buffer.reserve(200 * kib);
  append(buffer, bytes);
  buffer.shrink(mapped_size);
  EXPECT_TRUE(buffer.is_mapped());
  buffer.shrink(5000);
  EXPECT_FALSE(buffer.is_mapped());
  EXPECT_EQ(buffer.capacity(), 5000u);
  EXPECT_EQ(held(buffer), bytes);
  buffer.shrink(2000);  // the heap's blocks stay as they are
  EXPECT_EQ(buffer.capacity(), 5000u);
}

TEST(byte_buffer, trims_mapped_room_to_the_huge_pages_its_bytes_need) {
  const std::size_t huge = mapped_memory::huge_page_size;
  byte_buffer buffer;
  const std::string bytes = pattern(huge + 10);
  buffer.reserve(8 * huge);
  append(buffer, bytes);
  buffer.trim();
  EXPECT_EQ(buffer.capacity(), 2 * huge);
  EXPECT_EQ(held(buffer), bytes);
  byte_buffer heap;
  heap.reserve(5000);
  heap.trim();  // the heap's blocks stay as they are
  EXPECT_EQ(heap.capacity(), 5000u);
}

// Room beyond what a block first reserves of address space (on Windows,
// 1 GiB): committed, never touched, it costs no memory.
TEST(byte_buffer, keeps_its_bytes_as_it_grows_beyond_a_gibibyte) {
  if (sizeof(void*) < 8) {
    GTEST_SKIP() << "a 32-bit process has no address space to spare";
  }
  constexpr std::size_t gib = kib * kib * kib;
  byte_buffer buffer;
  const std::string bytes = pattern(3 * mapped_memory::huge_page_size);
  append(buffer, bytes);
  for (const std::size_t room : {gib + gib / 2, 2 * gib}) {
    buffer.reserve(room);
    ASSERT_GE(buffer.capacity(), room);
    buffer.data()[room - 1] = 'x';  // writable to its end
    ASSERT_EQ(held(buffer), bytes) << "grown to " << room;
  }
}

}  // namespace
}  // namespace coin_flip
