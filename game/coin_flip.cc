// One coin flip: draw a side, ask for a guess, answer it.
#include "game/coin_flip.h"

#include <algorithm>

#include "game/text.h"

namespace coin_flip {
namespace {

// The guess's value where it matters: 0, 1 or 2, or `big` for any larger value.
constexpr int big = 10;

void reveal(console& console, int coin, int guess) {
  console.show_line(coin == heads ? "The coin is Heads" : "The coin is Tails");
  console.show_line(guess == coin ? "You Won!" : "You Lost!");
}

// The reading of a guess of ASCII digits only, in passes the compiler can
// vectorize: its value is 1 or 2 when every digit before the last is 0.
guess_reading read_ascii_digits(std::string_view guess) {
  char others = 0;
  for (const char digit : guess.substr(0, guess.size() - 1)) {
    others = static_cast<char>(others | (digit ^ '0'));
  }
  if (others == 0 && guess.back() == '1') {
    return guess_reading::heads;
  }
  if (others == 0 && guess.back() == '2') {
    return guess_reading::tails;
  }
  return guess_reading::out_of_range;
}

bool all_ascii_digits(std::string_view text) {
  unsigned char highest = 0;  // of the bytes' distances above '0': a maximum vectorizes
  for (const char c : text) {
    highest = std::max(highest, static_cast<unsigned char>(c - '0'));
  }
  return highest <= 9;
}

}  // namespace

guess_reading read_guess(std::string_view guess) {
  if (guess.empty()) {
    return guess_reading::not_a_number;
  }
  if (all_ascii_digits(guess)) {
    return read_ascii_digits(guess);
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
