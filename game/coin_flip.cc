// Reading a guess: whether it is a number, and which side it calls.
#include "game/coin_flip.h"

#include <cstdint>
#include <optional>

#include "game/text/byte_words.h"
#include "game/text/decimal_run.h"
#include "game/text/text.h"

namespace coin_flip {
namespace {

// The guess's value where it matters: 0, 1 or 2, or `big` for any larger value.
constexpr int big = 10;

constexpr std::uint64_t zeros = every_byte('0');

bool only_zeros(std::string_view text) {
  return or_over_words(text, [](std::uint64_t word) { return word ^ zeros; }) == 0;
}

// A byte is a digit when its distance above '0' fits in the low half of the
// byte and stays there when 6 is added (so it is at most 9).
bool all_ascii_digits(std::string_view text) {
  const std::uint64_t outside = or_over_words(text, [](std::uint64_t word) {
    const std::uint64_t distance = word ^ zeros;
    return distance | (distance + every_byte(6));
  });
  return (outside & every_byte(0xF0)) == 0;
}

// Reads a guess character by character, in the digits of any script. Kept
// apart, so that the common guesses are read without its costs.
[[gnu::noinline]] guess_reading read_any_script(std::string_view guess) {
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

}  // namespace

guess_reading read_guess(std::string_view guess) {
  if (guess.empty()) {
    return guess_reading::not_a_number;
  }
  // No ASCII character but a digit is numeric, so most words are told by
  // their first letter; a guess that starts beyond ASCII is no ASCII number.
  const auto first = static_cast<unsigned char>(guess.front());
  if (first >= 0x80) {
    return read_any_script(guess);
  }
  if (first < '0' || first > '9') {
    return guess_reading::not_a_number;
  }
  // Most guesses are a digit, perhaps after zeros: one pass over them tells.
  const std::string_view before_last = guess.substr(0, guess.size() - 1);
  if (before_last.empty() || only_zeros(before_last)) {
    const char last = guess.back();
    if (last == '1' || last == '2') {
      return last == '1' ? guess_reading::heads : guess_reading::tails;
    }
    if (last >= '0' && last <= '9') {
      return guess_reading::out_of_range;
    }
  } else if (all_ascii_digits(guess)) {
    return guess_reading::out_of_range;  // a digit other than 0 before the last: 10 or more
  }
  return read_any_script(guess);
}

}  // namespace coin_flip
