// One coin flip: draw a side, ask for a guess, answer it. The flip is
// defined here, so that the game's course takes it in: its texts and its
// prompt are then known where they are shown, and copied in a few moves.
// It is a template of the console and the coin, so that it is made for the
// process's own and their calls need not go through an interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/coin_tosser.h"
#include "game/console/console.h"
#include "game/text/byte_words.h"

namespace coin_flip {

constexpr std::string_view first_flip_prompt = "Enter     1 for Heads     2for Tails     ";
constexpr std::string_view replay_prompt =
    "Enter             1 for Heads             2 for Tails             ";

// What a guess says, by the number test and the range test.
enum class guess_reading { not_a_number, out_of_range, heads, tails };

// A guess character by character, in the digits of any script; kept apart,
// so that the common guesses are read without its costs.
guess_reading read_guess_in_any_script(std::string_view guess);

namespace detail {

constexpr std::uint64_t zeros = every_byte('0');

inline bool only_zeros(std::string_view text) {
  return or_over_words(text, [](std::uint64_t word) { return word ^ zeros; }) == 0;
}

// A byte is a digit when its distance above '0' fits in the low half of the
// byte and stays there when 6 is added (so it is at most 9).
inline bool all_ascii_digits(std::string_view text) {
  const std::uint64_t outside = or_over_words(text, [](std::uint64_t word) {
    const std::uint64_t distance = word ^ zeros;
    return distance | (distance + every_byte(6));
  });
  return (outside & every_byte(0xF0)) == 0;
}

}  // namespace detail

// A guess is a number when it is not empty and every character in it is
// numeric. Its value counts only when every character is a decimal digit, of
// any script; leading zeros add nothing and the length has no limit. Defined
// here, where the flip asks, so that the common guesses are read with no call
// (and, on Windows, no copy of the text for one).
inline guess_reading read_guess(std::string_view guess) {
  if (guess.empty()) {
    return guess_reading::not_a_number;
  }
  // No ASCII character but a digit is numeric, so most words are told by
  // their first letter; a guess that starts beyond ASCII is no ASCII number.
  const auto first = static_cast<unsigned char>(guess.front());
  if (first >= 0x80) {
    return read_guess_in_any_script(guess);
  }
  if (first < '0' || first > '9') {
    return guess_reading::not_a_number;
  }
  // Most guesses are a digit, perhaps after zeros: one pass over them tells.
  const std::string_view before_last = guess.substr(0, guess.size() - 1);
  if (before_last.empty() || detail::only_zeros(before_last)) {
    const char last = guess.back();
    if (last == '1' || last == '2') {
      return last == '1' ? guess_reading::heads : guess_reading::tails;
    }
    if (last >= '0' && last <= '9') {
      return guess_reading::out_of_range;
    }
  } else if (detail::all_ascii_digits(guess)) {
    return guess_reading::out_of_range;  // a digit other than 0 before the last: 10 or more
  }
  return read_guess_in_any_script(guess);
}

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
// false if the player has gone. Taken into each place that plays it, so that
// its prompt is known there.
[[gnu::always_inline]] inline bool play_coin_flip(console auto& console, coin auto& coin,
                                                  std::string_view gus) {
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
