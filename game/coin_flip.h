// One coin flip: draw a side, ask for a guess, answer it.
#pragma once

#include <functional>
#include <string_view>

#include "game/console/console.h"

namespace coin_flip {

constexpr int heads = 1;
constexpr int tails = 2;

// Draws the side of a flip's coin: `heads` or `tails`.
using coin_toss = std::function<int()>;

constexpr std::string_view first_flip_prompt = "Enter     1 for Heads     2for Tails     ";
constexpr std::string_view replay_prompt =
    "Enter             1 for Heads             2 for Tails             ";

// What a guess says, by the number test and the range test.
enum class guess_reading { not_a_number, out_of_range, heads, tails };

// A guess is a number when it is not empty and every character in it is
// numeric. Its value counts only when every character is a decimal digit, of
// any script; leading zeros add nothing and the length has no limit.
guess_reading read_guess(std::string_view guess);

// Plays one flip with the prompt `gus`. Returns false if the player has gone.
bool play_coin_flip(console& console, const coin_toss& toss, std::string_view gus);

}  // namespace coin_flip
