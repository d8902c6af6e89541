// Tests of the words the coin takes from the system's generator.
#include "game/system_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <vector>

#include "game/coin_tosser.h"
#include "game/memory/failure.h"

namespace coin_flip {
namespace {

// A generator whose words count up from 1, across the blocks asked of it.
std::uint32_t counted = 0;
int blocks_asked = 0;
void count_up(std::span<std::uint32_t> words) {
  ++blocks_asked;
  for (std::uint32_t& word : words) {
    word = ++counted;
  }
}

TEST(system_random, gives_every_word_of_a_block_once_and_asks_a_block_at_a_time) {
  counted = 0;
  blocks_asked = 0;
  system_random random{count_up};
  EXPECT_EQ(blocks_asked, 0) << "nothing is asked before a word is needed";
  for (std::uint32_t expected = 1; expected <= 130; ++expected) {
    ASSERT_EQ(random.next_word(), expected);
  }
  EXPECT_EQ(blocks_asked, 3) << "64 words a block";
}

// A generator that gives the blocks left, then fails as the system's does.
int good_blocks_left = 0;
void fail_when_spent(std::span<std::uint32_t> words) {
  if (good_blocks_left-- == 0) {
    fail("getentropy", EIO);
  }
  words[0] = 1;
}

// Tosses the sides of `good_blocks` blocks, then one more: exit status 0 if
// that one is had.
[[noreturn]] void toss_past(int good_blocks) {
  good_blocks_left = good_blocks;
  system_random random{fail_when_spent};
  coin_tosser tosser{[&random] { return random.next_word(); }};
  for (int side = 0; side <= good_blocks * 64 * 32; ++side) {
    tosser.toss();
  }
  std::_Exit(0);
}

// A failed generator ends the game where a side is needed, at the first
// block or a later one.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's death-test macros
TEST(system_random, a_failed_generator_ends_the_game_where_a_side_is_needed) {
  for (const int good_blocks : {0, 1}) {
    EXPECT_EXIT(toss_past(good_blocks), ::testing::ExitedWithCode(1), "coin_flip: getentropy")
        << good_blocks << " good blocks";
  }
}

// The system's own words: two blocks of 2,048 bits that were alike would
// tell of a generator that gives one word over and over.
TEST(system_random, the_systems_words_differ_from_block_to_block) {
  std::array<std::uint32_t, 64> first{};
  std::array<std::uint32_t, 64> second{};
  system_random::fill_from_system(first);
  system_random::fill_from_system(second);
  EXPECT_NE(first, second);
  const std::set<std::uint32_t> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 60u) << "a block of few distinct words";
}

}  // namespace
}  // namespace coin_flip
