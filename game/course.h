// The game's whole course: the first flip, then a flip for every yes.
#pragma once

#include <string_view>

#include "game/coin_flip.h"
#include "game/coin_tosser.h"
#include "game/console/console.h"

namespace coin_flip {

enum class answer { yes, no, other };

// "yes" or "no" in any mix of capitals and small letters, and nothing else.
answer read_answer(std::string_view response);

// Plays the game on `console`, every side tossed of `coin`, until the player
// says no or has gone.
inline void play_game(console auto& console, coin auto& coin) {
  console.show_line("Running application...");
  if (!play_coin_flip(console, coin, first_flip_prompt)) {
    return;
  }
  while (const auto response = console.ask_line("Do you want to run the app again? (yes/no) ")) {
    switch (read_answer(*response)) {
      case answer::no:
        console.show_line("Exiting the application.");
        return;
      case answer::yes:
        console.show_line("Running application again...");
        if (!play_coin_flip(console, coin, replay_prompt)) {
          return;
        }
        break;
      case answer::other:
        console.show_line("Invalid response. Please enter 'yes' or 'no'.");
        break;
    }
  }
}

}  // namespace coin_flip
