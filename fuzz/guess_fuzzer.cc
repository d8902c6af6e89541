// Text to the reply of a flip: every entry gets exactly one of the replies,
// the ASCII shortcuts agree with the full Unicode rules, and nothing added to
// a number (U+FFFD, a space, a sign) leaves it a number.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "game/coin_flip.h"
#include "game/text/text.h"
#include "tests/console/fake_console.h"
#include "tests/fixed_coin.h"

namespace coin_flip::fuzzing {
namespace {

// Moves `pos` past the character it returns, so `pos` must be below the size on entry. Ill-formed
// bytes come back as U+FFFD and still move it on, which lets the caller's loop end.
UChar32 next_code_point(std::string_view text, std::size_t& pos) {
  const char* const bytes = text.data();
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
  return c;
}

// The rules read straight from ICU, one character at a time, with no shortcut.
guess_reading full_rules(std::string_view guess) {
  // Without this, empty text would skip the loop and come out as out of range.
  if (guess.empty()) {
    return guess_reading::not_a_number;
  }
  bool all_decimal = true;
  std::string value;  // the digits' values without leading zeros
  for (std::size_t pos = 0; pos < guess.size();) {
    const UChar32 c = next_code_point(guess, pos);
    const auto type = u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE);
    if (type == U_NT_NONE) {
      return guess_reading::not_a_number;
    }
    // A numeric character that is no decimal digit, such as a superscript two, rules out heads and
    // tails, but the loop goes on: a later character with no numeric type still makes the whole
    // text not a number.
    if (type != U_NT_DECIMAL) {
      all_decimal = false;
    } else if (const int digit = u_charDigitValue(c); digit != 0 || !value.empty()) {
      // A zero is kept only after another digit: "002" gives "2", "10" stays "10", and "00" leaves
      // the value empty, which ends as out of range. Held as text, the value cannot overflow
      // however long the guess is.
      value.push_back(static_cast<char>('0' + digit));
    }
  }
  if (all_decimal && value == "1") {
    return guess_reading::heads;
  }
  if (all_decimal && value == "2") {
    return guess_reading::tails;
  }
  return guess_reading::out_of_range;
}

// Plays one flip with the coin fixed on heads and returns only what was shown after the prompt.
std::string reply_to(const std::string& guess) {
  testing::fake_console console{{guess}};
  auto tosser = testing::coin_showing({heads});
  check(play_coin_flip(console, tosser, first_flip_prompt), "a flip with an entry goes on");
  const std::string before = "Guess the coin flip!\n" + std::string{first_flip_prompt};
  // Checked before the cut below, which counts on the output being at least this long.
  check(console.output().starts_with(before), "the prompt comes before the reply");
  return console.output().substr(before.size());
}

}  // namespace
}  // namespace coin_flip::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip;
  using namespace coin_flip::fuzzing;
  const std::string guess = console_text(data, size);

  const guess_reading reading = read_guess(guess);
  check(reading == full_rules(guess), "the reading is what the full rules give");

  const std::string reply = reply_to(guess);
  static constexpr std::array<std::string_view, 4> replies = {
      "Please, Enter a number \n", "Please, Enter a number between (1,2) \n",
      "The coin is Heads\nYou Won!\n", "The coin is Heads\nYou Lost!\n"};
  // As the coin shows heads, a guess of heads wins and the case left over, tails, loses.
  const std::string_view expected = reading == guess_reading::not_a_number   ? replies[0]
                                    : reading == guess_reading::out_of_range ? replies[1]
                                    : reading == guess_reading::heads        ? replies[2]
                                                                             : replies[3];
  check(reply == expected, "the entry gets exactly its one reply");

  // Out-of-range numbers are tried too: "12" must stop being a number once a space is added.
  if (reading != guess_reading::not_a_number) {
    for (const std::string_view added : {"\xef\xbf\xbd", " ", "+", "-"}) {
      check(read_guess(std::string{added} + guess) == guess_reading::not_a_number &&
                read_guess(guess + std::string{added}) == guess_reading::not_a_number,
            "a number with U+FFFD, a space or a sign added is no number");
    }
  }
  return 0;
}
