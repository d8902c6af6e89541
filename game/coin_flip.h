// One coin flip: draw a side, ask for a guess, answer it.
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

// Plays one flip, its side from `tosser`, with the prompt `gus`. Returns
// false if the player has gone.
bool play_coin_flip(console& console, coin_tosser& tosser, std::string_view gus);

}  // namespace coin_flip
