// The game's whole course: the first flip, then a flip for every yes.
#pragma once

#include <string_view>

#include "game/coin_flip.h"
#include "game/console/console.h"

namespace coin_flip {

enum class answer { yes, no, other };

// "yes" or "no" in any mix of capitals and small letters, and nothing else.
answer read_answer(std::string_view response);

// Plays the game on the process's own console with a fair coin, and returns
// the process's exit status.
int run_app();

// Plays the game on `console` with the coin `toss`.
void run_app(console& console, const coin_toss& toss);

}  // namespace coin_flip
