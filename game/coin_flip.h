// One coin flip: draw a side, ask for a guess, answer it. The flip is
// defined here, so that the game's course takes it in: its texts and its
// prompt are then known where they are shown, and copied in a few moves.
// It is a template of the console and the coin, so that it is made for the
// process's own and their calls need not go through an interface.
#pragma once

#include <string_view>

#include "game/coin_tosser.h"
#include "game/console/console.h"

namespace coin_flip {

constexpr std::string_view first_flip_prompt = "Enter     1 for Heads     2for Tails     ";
constexpr std::string_view replay_prompt =
    "Enter             1 for Heads             2 for Tails             ";

// What a guess says, by the number test and the range test.
enum class guess_reading { not_a_number, out_of_range, heads, tails };

// A guess is a number when it is not empty and every character in it is
// numeric. Its value counts only when every character is a decimal digit, of
// any script; leading zeros add nothing and the length has no limit.
guess_reading read_guess(std::string_view guess);

namespace detail {

// The side the coin showed, then whether `guess` called it.
inline void reveal(console auto& console, int side, int guess) {
  if (side == heads) {
    console.show_line("The coin is Heads");
  } else {
    console.show_line("The coin is Tails");
  }
  if (guess == side) {
    console.show_line("You Won!");
  } else {
    console.show_line("You Lost!");
  }
}

}  // namespace detail

// Plays one flip, its side tossed of `coin`, with the prompt `gus`. Returns
// false if the player has gone.
inline bool play_coin_flip(console auto& console, coin auto& coin, std::string_view gus) {
  const int side = coin.toss();
  console.show_line("Guess the coin flip!");
  const auto guess = console.ask_line(gus);
  if (!guess) {
    return false;
  }
  switch (read_guess(*guess)) {
    case guess_reading::not_a_number:
      console.show_line("Please, Enter a number ");
      break;
    case guess_reading::out_of_range:
      console.show_line("Please, Enter a number between (1,2) ");
      break;
    case guess_reading::heads:
      detail::reveal(console, side, heads);
      break;
    case guess_reading::tails:
      detail::reveal(console, side, tails);
      break;
  }
  return true;
}

}  // namespace coin_flip
