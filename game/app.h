// The game's whole course: the first flip, then a flip for every yes.
#pragma once

#include <string_view>

#include "game/coin_flip.h"
#include "game/console/console.h"

namespace coin_flip {

enum class answer { yes, no, other };

// "yes" or "no" in any mix of capitals and small letters, and nothing else.
answer read_answer(std::string_view response);

// Plays the game on the process's own console, every side from the system's
// cryptographic generator, and returns the process's exit status.
int run_app();

// Plays the game on `console`, every side from `tosser`.
void run_app(console& console, coin_tosser& tosser);

}  // namespace coin_flip
