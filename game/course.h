// The game's whole course: the first flip, then a flip for every yes.
#pragma once

#include <string_view>

#include "game/coin_flip.h"
#include "game/coin_tosser.h"
#include "game/console/console.h"
#include "game/text/text.h"

namespace coin_flip {

enum class answer { yes, no, other };

// Beyond ASCII, "yes" and "no" are told by lowercasing; kept apart, so that
// the common answers are read without its costs.
answer read_answer_beyond_ascii(std::string_view response);

// "yes" or "no" in any mix of capitals and small letters, and nothing else.
// Defined here, where the course asks, so that the common answers are read
// with no call.
inline answer read_answer(std::string_view response) {
  // Lowercasing never turns a character into nothing, so a text of more than
  // three characters (twelve bytes) can never become "yes" or "no".
  if (response.size() > 12) {
    return answer::other;
  }
  // Most answers are ASCII, which lowercases letter by letter.
  if (ascii_lowercases_to(response, "yes")) {
    return answer::yes;
  }
  if (ascii_lowercases_to(response, "no")) {
    return answer::no;
  }
  if (is_ascii(response)) {
    return answer::other;
  }
  return read_answer_beyond_ascii(response);
}

namespace detail {

// Asks whether to play again and does as the player says: false once the
// game is over. A call for every round, never one loop in one call: a
// WebAssembly engine optimizes a function for its calls once it has run a
// while, never a call that is running, and the game's loop is that call.
// Every call the round makes is taken into it, as into the loop it was part
// of: a compiler left to itself keeps some of them calls, which natively
// cost a round more than the call of the round itself.
[[gnu::noinline, gnu::flatten]] inline bool play_round(console auto& console, coin auto& coin) {
  const auto response = console.ask_line("Do you want to run the app again? (yes/no) ");
  if (!response) {
    return false;
  }
  switch (read_answer(*response)) {
    case answer::no:
      console.show_line("Exiting the application.");
      return false;
    case answer::yes:
      console.show_line("Running application again...");
      return play_coin_flip(console, coin, replay_prompt);
    case answer::other:
      console.show_line("Invalid response. Please enter 'yes' or 'no'.");
      return true;
  }
  return true;
}

}  // namespace detail

// Plays the game on `console`, every side tossed of `coin`, until the player
// says no or has gone.
inline void play_game(console auto& console, coin auto& coin) {
  console.show_line("Running application...");
  if (!play_coin_flip(console, coin, first_flip_prompt)) {
    return;
  }
  while (detail::play_round(console, coin)) {
  }
}

}  // namespace coin_flip
