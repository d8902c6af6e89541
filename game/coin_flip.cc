// Reading a guess: whether it is a number, and which side it calls.
#include "game/coin_flip.h"

#include <cstdint>
#include <optional>

#include "game/text/decimal_run.h"
#include "game/text/text.h"

namespace coin_flip {
namespace {

// The guess's value where it matters: 0, 1 or 2, or `big` for any larger value.
constexpr int big = 10;

}  // namespace

guess_reading read_guess_in_any_script(std::string_view guess) {
  int value = 0;
  bool all_decimal = true;
  // A guess's digits beyond ASCII mostly come from one run of ten: the run
  // of the last one read tells, byte-wise, how far its digits go that cannot
  // change the value (zeros before any other digit, any digit once it is big).
  std::optional<decimal_run> run;
  for (std::size_t pos = 0; pos < guess.size();) {
    if (run && (value == 0 || value == big)) {
      const std::string_view rest = guess.substr(pos);
      pos += value == 0 ? run->zeros(rest) : run->digits_below(rest, 10);
      if (pos == guess.size()) {
        break;
      }
    }
    const char32_t c = next_character(guess, pos);
    const int digit = decimal_digit_value(c);
    if (digit >= 0) {
      value = value == 0 ? digit : big;
      if (c >= 0x80) {
        run.emplace(c - static_cast<char32_t>(digit));
      }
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

}  // namespace coin_flip
