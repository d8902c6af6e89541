// One coin flip: draw a side, ask for a guess, answer it.
#include "game/coin_flip.h"

#include "game/text.h"

namespace coin_flip {
namespace {

// The guess's value where it matters: 0, 1 or 2, or `big` for any larger value.
constexpr int big = 10;

void reveal(console& console, int coin, int guess) {
  console.show_line(coin == heads ? "The coin is Heads" : "The coin is Tails");
  console.show_line(guess == coin ? "You Won!" : "You Lost!");
}

}  // namespace

guess_reading read_guess(std::string_view guess) {
  if (guess.empty()) {
    return guess_reading::not_a_number;
  }
  int value = 0;
  bool all_decimal = true;
  for (std::size_t pos = 0; pos < guess.size();) {
    const char32_t c = next_character(guess, pos);
    const int digit = decimal_digit_value(c);
    if (digit >= 0) {
      value = value == 0 ? digit : big;
    } else if (is_numeric(c)) {
      all_decimal = false;  // numeric, like U+00B2 or U+00BD, but no digit of a value
    } else {
      return guess_reading::not_a_number;
    }
  }
  if (!all_decimal) {
    return guess_reading::out_of_range;
  }
  switch (value) {
    case heads:
      return guess_reading::heads;
    case tails:
      return guess_reading::tails;
    default:
      return guess_reading::out_of_range;
  }
}

bool play_coin_flip(console& console, const coin_toss& toss, std::string_view gus) {
  const int coin = toss();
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
      reveal(console, coin, heads);
      break;
    case guess_reading::tails:
      reveal(console, coin, tails);
      break;
  }
  return true;
}

}  // namespace coin_flip
