// Tests of the game's course: the replay question and the run from start to end.
#include "game/course.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/console/fake_console.h"
#include "tests/fixed_coin.h"

namespace coin_flip {
namespace {

const std::string question = "Do you want to run the app again? (yes/no) ";
const std::string first_flip = "Guess the coin flip!\nEnter     1 for Heads     2for Tails     ";
const std::string replay_flip =
    "Running application again...\n"
    "Guess the coin flip!\n"
    "Enter             1 for Heads             2 for Tails             ";
const std::string refused = "Invalid response. Please enter 'yes' or 'no'.\n";
const std::string exiting = "Exiting the application.\n";

// Plays a whole game on a fake console with coins drawn from `coins` in turn.
std::string play(std::deque<std::string> lines, std::vector<int> coins = {heads}) {
  testing::fake_console console{std::move(lines)};
  auto coin = testing::coin_showing(std::move(coins));
  play_game(console, coin);
  return console.output();
}

TEST(read_answer, takes_yes_and_no_in_any_case) {
  for (const char* yes : {"yes", "YES", "Yes", "yEs", "yeS"}) {
    EXPECT_EQ(read_answer(yes), answer::yes) << yes;
  }
  for (const char* no : {"no", "NO", "No", "nO"}) {
    EXPECT_EQ(read_answer(no), answer::no) << no;
  }
}

TEST(read_answer, refuses_anything_else) {
  for (const std::string& other : std::vector<std::string>{
           "",
           "y",
           "n",
           "Y",
           "N",
           " yes",
           "yes ",
           " no",
           "no ",
           "yes\t",
           "maybe",
           "yess",
           "noo",
           "yesno",
           "ye",
           "nope",
           "true",
           "1",
           std::string("no\0", 3),
           std::string("\0yes", 4),
           std::string("\xef\xbd\x99\xef\xbd\x85\xef\xbd\x93"),  // fullwidth yes
           std::string("n\xcc\x8a"),                             // n and a combining ring
           std::string("\xe2\x84\xaa"),   // U+212A KELVIN SIGN lowercases to k
           std::string("N\xe2\x84\xaa"),  // N and a Kelvin sign
           std::string("\xc4\xb0"),       // U+0130 lowercases to i and U+0307
           std::string("\xce\xa3"),       // a final sigma is a sigma still
           std::string("yes\xcc\x87"),    // a combining dot above stays
           std::string("n\xc0\xaf"),      // an overlong slash is no letter
           std::string("\xef\xbf\xbdyes"),
           std::string(1000, 'y')}) {
    EXPECT_EQ(read_answer(other), answer::other) << ::testing::PrintToString(other);
  }
}

TEST(play_game, plays_each_course_to_its_end) {
  const struct {
    const char* course;
    std::deque<std::string> lines;
    std::vector<int> coins;
    std::string shown;  // after "Running application..." and the first flip's prompt
  } cases[] = {
      {"the typical run",
       {"1", "yes", "7", "maybe", "no"},
       {heads, tails},
       "The coin is Heads\nYou Won!\n" + question + replay_flip +
           "Please, Enter a number between (1,2) \n" + question + refused + question + exiting},
      {"no at the first question",
       {"2", "no"},
       {heads},
       "The coin is Heads\nYou Lost!\n" + question + exiting},
      {"refused answers, each asked again",
       {"x", "", "y", "n", " yes", "no "},
       {heads},
       "Please, Enter a number \n" + question + refused + question + refused + question + refused +
           question + refused + question + refused + question},
      {"yes in any case",
       {"1", "YES", "2", "Yes", "", "NO"},
       {tails},
       "The coin is Tails\nYou Lost!\n" + question + replay_flip + "The coin is Tails\nYou Won!\n" +
           question + replay_flip + "Please, Enter a number \n" + question + exiting},
  };
  const std::string start = "Running application...\n" + first_flip;
  for (const auto& [course, lines, coins, shown] : cases) {
    EXPECT_EQ(play(lines, coins), start + shown) << course;
  }
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(play_game, draws_a_side_for_every_flip) {
  std::vector<std::string> lines;
  for (int flip = 0; flip < 40; ++flip) {
    lines.insert(lines.end(), {"1", "yes"});
  }
  lines.back() = "no";
  testing::fake_console console{{lines.begin(), lines.end()}};
  int words = 0;
  coin_tosser coin{[&words] { return ++words % 2 == 1 ? 0x0000'0000U : 0xFFFF'FFFFU; }};
  play_game(console, coin);
  // 32 heads, then 8 tails from the second word: one side for each flip.
  EXPECT_EQ(words, 2);
  EXPECT_EQ(occurrences(console.output(), "The coin is Heads\nYou Won!\n"), 32u);
  EXPECT_EQ(occurrences(console.output(), "The coin is Tails\nYou Lost!\n"), 8u);
}

TEST(play_game, stops_where_the_input_ends) {
  EXPECT_EQ(play({}), "Running application...\n" + first_flip);
  EXPECT_EQ(play({"1"}),
            "Running application...\n" + first_flip + "The coin is Heads\nYou Won!\n" + question);
  EXPECT_EQ(play({"1", "yes"}), "Running application...\n" + first_flip +
                                    "The coin is Heads\nYou Won!\n" + question + replay_flip);
}

}  // namespace
}  // namespace coin_flip
