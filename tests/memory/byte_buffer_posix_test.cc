// Tests of the memory that holds a line, where the system limits a process's
// address space: growing never holds the old block and the new at once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>

#include "game/memory/byte_buffer.h"

namespace coin_flip {
namespace {

constexpr std::size_t mib = std::size_t{1} << 20;

// The process's address space in use, or 0 where the system does not say.
std::size_t address_space_in_use() {
  std::ifstream statm{"/proc/self/statm"};
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Within `address_space`, grows a buffer a mebibyte at a time to `size`,
// writing every byte: exit status 0 if it gets there, 1 if memory runs out first.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
[[noreturn]] void grow_within(std::size_t address_space, std::size_t size) {
  const rlimit limit{address_space, address_space};
  setrlimit(RLIMIT_AS, &limit);
  byte_buffer buffer;
  while (buffer.size() < size) {
    buffer.reserve(buffer.size() + mib);  // the game fails, with status 1, if memory runs out
    std::fill_n(buffer.data() + buffer.size(), mib, 'x');
    buffer.add(mib);
  }
  std::_Exit(0);
}

#ifdef COIN_FLIP_NO_LINUX_CALLS
constexpr bool moves_pages = false;
#else
constexpr bool moves_pages = true;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// 48 MiB fit in 64 MiB beyond what the process holds only if no growth holds
// the old block beside the new: a copy from 32 MiB would need 65.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's death-test macros
TEST(byte_buffer, grows_within_an_address_space_barely_larger_than_its_bytes) {
  if (sanitized) {
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit allows";
  }
  if (std::getenv("COIN_FLIP_EMULATED") != nullptr) {
    GTEST_SKIP() << "an address space limit would bind the emulator, not the test";
  }
  if (!moves_pages) {
    GTEST_SKIP() << "without Linux's page moves, a block that outgrows its reservation holds "
                    "the old address space beside the new while it is copied";
  }
  const std::size_t in_use = address_space_in_use();
  if (in_use == 0) {
    GTEST_SKIP() << "the system does not say how much address space the process uses";
  }
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(grow_within(in_use + 64 * mib, 48 * mib), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(grow_within(in_use + 64 * mib, 80 * mib), ::testing::ExitedWithCode(1),
              "coin_flip: memory exhausted");
}

// Room that is never written costs address space alone. On a 32-bit machine
// fourfold growth past 1 GiB passes the largest size there is: it must ask
// for less, not wrap and creep on by what each read needs, each step a move
// of the whole block that soon finds no room (under qemu-arm, at 1152 MiB).
std::size_t room_held_growing_to(std::size_t size) {
  byte_buffer buffer;
  for (std::size_t needed = 64 * mib; needed <= size; needed += 64 * mib) {
    buffer.reserve(needed);
  }
  return buffer.capacity();
}

TEST(byte_buffer, grows_past_a_gibibyte_in_any_address_space) {
  EXPECT_GE(room_held_growing_to(1280 * mib) / mib, 1280u);
}

}  // namespace
}  // namespace coin_flip
