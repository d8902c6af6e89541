// Tests of one flip: reading a guess, and what the flip shows.
#include "game/coin_flip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/text/unicode_tables.h"
#include "tests/console/fake_console.h"
#include "tests/fixed_coin.h"

namespace coin_flip {
namespace {

// A guess is a std::string rather than a C string so that it can hold a NUL: std::string("1\0", 2)
// keeps both bytes, where a plain literal would end at the first.
struct guess_case {
  std::string guess;
  guess_reading expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// guess_case. PrintToString escapes unprintable bytes, which keeps a malformed guess legible in a
// failure message.
void PrintTo(const guess_case& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.guess);
}

// The name cannot be shortened to read_guess: the class would hide the function under test, and
// the plain TESTs below already use that suite name, which GoogleTest does not let a fixture
// share.
class read_guess_test : public ::testing::TestWithParam<guess_case> {};

TEST_P(read_guess_test, reads_the_guess) {
  EXPECT_EQ(read_guess(GetParam().guess), GetParam().expected);
}

// The readings of heads and tails have a prefix here because plain heads and tails are the sides
// of the coin, used in the flip cases below.
constexpr auto not_a_number = guess_reading::not_a_number;
constexpr auto out_of_range = guess_reading::out_of_range;
constexpr auto reads_heads = guess_reading::heads;
constexpr auto reads_tails = guess_reading::tails;

// Nothing is trimmed or skipped: one character that is not numeric spoils a guess even beside a
// good digit. Some literals are split in two because a hex escape takes in every hex digit after
// it, so "\x8b" and "1" written together would be a single escape.
INSTANTIATE_TEST_SUITE_P(
    not_a_number, read_guess_test,
    ::testing::Values(guess_case{"", not_a_number}, guess_case{" 1", not_a_number},
                      guess_case{"1 ", not_a_number}, guess_case{"+1", not_a_number},
                      guess_case{"-2", not_a_number}, guess_case{"1.0", not_a_number},
                      guess_case{"one", not_a_number}, guess_case{"Heads", not_a_number},
                      guess_case{"1\t", not_a_number}, guess_case{"/", not_a_number},
                      guess_case{":", not_a_number}, guess_case{"1/", not_a_number},
                      guess_case{":2", not_a_number},  // the neighbours of the ASCII digits
                      guess_case{std::string("1\0", 2), not_a_number},
                      guess_case{"\xef\xbf\xbd", not_a_number},   // U+FFFD
                      guess_case{"1\xef\xbf\xbd", not_a_number},  // 1 U+FFFD
                      guess_case{"\xe2\x80\x8b"
                                 "1",
                                 not_a_number},                  // zero width space, 1
                      guess_case{"1\xcc\x81", not_a_number},     // 1 and a combining acute
                      guess_case{"\xc0\xb1", not_a_number},      // an overlong "1"
                      guess_case{"\xd9\xa1\xd9", not_a_number},  // a digit, then a cut sequence
                      guess_case{"\xef\xbc\xa1", not_a_number},  // U+FF21 fullwidth A
                      guess_case{"\xc2\xb2x", not_a_number}));   // U+00B2 x

// Leading zeros do not change the value. The three long numbers are 2^32 + 1, 2^64 + 1 and 2^64 +
// 2: a sum kept in 32 or 64 bits would wrap round to 1 or 2 and pass for a side.
INSTANTIATE_TEST_SUITE_P(
    numbers, read_guess_test,
    ::testing::Values(guess_case{"1", reads_heads}, guess_case{"2", reads_tails},
                      guess_case{"01", reads_heads}, guess_case{"001", reads_heads},
                      guess_case{"02", reads_tails}, guess_case{"0", out_of_range},
                      guess_case{"00", out_of_range}, guess_case{"3", out_of_range},
                      guess_case{"9", out_of_range}, guess_case{"10", out_of_range},
                      guess_case{"12", out_of_range}, guess_case{"21", out_of_range},
                      guess_case{"4294967297", out_of_range},
                      guess_case{"18446744073709551617", out_of_range},
                      guess_case{"18446744073709551618", out_of_range}));

// Digits count by value and place, and scripts may mix within one guess: U+0660 and then ASCII 1
// is 0 * 10 + 1, so heads.
INSTANTIATE_TEST_SUITE_P(
    digits_of_any_script, read_guess_test,
    ::testing::Values(guess_case{"\xef\xbc\x92", reads_tails},  // U+FF12 fullwidth two
                      guess_case{"\xd9\xa1", reads_heads},      // U+0661 Arabic-Indic one
                      guess_case{"1\xd9\xa1", out_of_range},    // 1 U+0661: eleven
                      guess_case{"\xd9\xa0"
                                 "1",
                                 reads_heads},                      // U+0660 Arabic-Indic zero, 1
                      guess_case{"0\xe0\xa5\xa8", reads_tails},     // 0 U+0968 Devanagari two
                      guess_case{"\xf0\x9d\x9f\x8f", reads_heads},  // U+1D7CF bold digit one
                      guess_case{"\xf0\x91\xbd\x91", reads_heads},  // U+11F51 Kawi one (15.0)
                      guess_case{"\xf0\x9e\x93\xb2", reads_tails},  // U+1E4F2 Nag Mundari two
                      guess_case{"\xe0\xa5\xa6\xe1\x81\x82",
                                 reads_tails},                     // Devanagari zero, Myanmar two
                      guess_case{"\xef\xbc\x93", out_of_range}));  // U+FF13 fullwidth three

// Numeric without being decimal digits: they pass the number test but have no value.
INSTANTIATE_TEST_SUITE_P(
    numeric_without_value, read_guess_test,
    ::testing::Values(guess_case{"\xc2\xb2", out_of_range},          // U+00B2 superscript two
                      guess_case{"\xc2\xbd", out_of_range},          // U+00BD one half
                      guess_case{"\xe2\x85\xa7", out_of_range},      // U+2167 Roman numeral eight
                      guess_case{"\xe4\xb8\x89", out_of_range},      // U+4E09 CJK three
                      guess_case{"\xe2\x91\xa0", out_of_range},      // U+2460 circled one
                      guess_case{"1\xc2\xb2", out_of_range},         // 1 U+00B2
                      guess_case{"\xf0\x9d\x8b\x81", out_of_range},  // U+1D2C1 Kaktovik one
                      guess_case{"\xc2\xb9", out_of_range}));        // U+00B9 superscript one

// Neither end settles the reading alone: a 1 in front of the zeros puts the guess out of range,
// and a space after a million and one digits still makes it no number.
TEST(read_guess, has_no_limit_on_length) {
  const std::string zeros(1'000'000, '0');
  EXPECT_EQ(read_guess(zeros + "1"), reads_heads);
  EXPECT_EQ(read_guess(zeros + "2"), reads_tails);
  EXPECT_EQ(read_guess(zeros), out_of_range);
  EXPECT_EQ(read_guess("1" + zeros), out_of_range);
  EXPECT_EQ(read_guess(zeros + "1 "), not_a_number);
}

// Encodes one code point as UTF-8. There is no one-byte form, so c must be U+0080 or above. U+0661
// takes the first branch: 0x661 >> 6 is 0x19, giving D9, and the low six bits are 0x21, giving A1.
std::string utf8_of(char32_t c) {
  if (c < 0x800) {
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  if (c < 0x10000) {
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
  // Four bytes, for U+10000 and above: U+1D7CF gives F0 9D 9F 8F.
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The count constructor of std::string repeats a single char, but a digit here is two to four
// bytes long. A count of 0 gives an empty string.
std::string repeated(const std::string& text, std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) {
    all += text;
  }
  return all;
}

// Long guesses are read a run of ten at a time, and long stretches of zeros
// by comparing them with those before: whatever stands anywhere among them,
// in every script's digits, must count.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): GoogleTest's macros
TEST(read_guess, reads_long_guesses_in_the_digits_of_every_script) {
  // Counted in digits, not bytes: the zeros of one script take 2000 to 4000 bytes.
  constexpr std::size_t count = 1000;
  // Unicode gives the ten decimal digits of a script consecutive codes in order of value, so
  // zero_code + n is the digit n.
  for (const char32_t zero_code : unicode_tables::decimal_zeros) {
    const std::string zero = utf8_of(zero_code);
    const std::string one = utf8_of(zero_code + 1);
    const std::string two = utf8_of(zero_code + 2);
    const std::string zeros = repeated(zero, count);
    // Puts text after the first `at` of the zeros and a one at the very end. Without the text the
    // guess would read as heads, so any other reading comes from the text. `at` must not exceed
    // count, or the unsigned count - at would wrap.
    const auto with_at = [&](std::size_t at, const std::string& text) {
      std::string guess = repeated(zero, at);
      guess += text;
      guess += repeated(zero, count - at);
      guess += one;
      return guess;
    };
    EXPECT_EQ(read_guess(zeros + one), reads_heads) << zero;
    EXPECT_EQ(read_guess(zeros + two), reads_tails) << zero;
    EXPECT_EQ(read_guess(zeros), out_of_range) << zero;
    EXPECT_EQ(read_guess(zeros + utf8_of(zero_code + 9)), out_of_range) << zero;
    EXPECT_EQ(read_guess(one + zeros), out_of_range) << zero;
    EXPECT_EQ(read_guess(zeros + "1"), reads_heads) << zero;
    // Zeros of one script may lead up to a digit of another, here ASCII zeros before this script's
    // two, and in the check above the other way round.
    EXPECT_EQ(read_guess(std::string(count, '0') + two), reads_tails) << zero;
    EXPECT_EQ(read_guess(one + repeated(two, count)), out_of_range) << zero;
    // The places include the very start, both sides of 16, and 999, which leaves one zero between
    // the text and the final one.
    for (const std::size_t at : {0, 1, 15, 16, 17, 33, 64, 500, 999}) {
      // Even at 999 the value is 101, well past 2.
      EXPECT_EQ(read_guess(with_at(at, one)), out_of_range) << zero << " at " << at;
      EXPECT_EQ(read_guess(with_at(at, "x")), not_a_number) << zero << " at " << at;
      // A digit without its last byte, always followed by the lead byte of the next digit: the cut
      // must be noticed in the middle of a guess, not just at its end.
      EXPECT_EQ(read_guess(with_at(at, zero.substr(0, zero.size() - 1))), not_a_number)
          << zero << " at " << at;
      EXPECT_EQ(read_guess(with_at(at, "\xc2\xb2")), out_of_range) << zero << " at " << at;
      // The leading one already puts the value out of range, yet an x further on must still win,
      // so reading cannot stop once the value is too large.
      EXPECT_EQ(read_guess(one + repeated(two, at) + "x" + repeated(two, count - at)), not_a_number)
          << zero << " at " << at;
    }
  }
}

// The ASCII digits are checked eight bytes at a time, and a text's last word
// may overlap the one before: each byte must count wherever it stands, in
// guesses of every length around a word's.
std::string with_byte_at(std::string text, std::size_t at, char byte) {
  // text is a copy, so the caller can use the same guess again for the next place. `at` must be
  // less than its size.
  text[at] = byte;
  return text;
}

TEST(read_guess, sees_a_stray_byte_anywhere_in_an_ascii_guess) {
  // Up to 25 bytes is three words of eight and one byte over, so every remainder after whole words
  // occurs.
  for (std::size_t length = 1; length <= 25; ++length) {
    const std::string heads_guess = std::string(length - 1, '0') + "1";
    for (std::size_t at = 0; at < length; ++at) {
      for (const char stray : {'/', ':', ' ', 'a', '\0', '\x7f', '\xfa', '\xff'}) {
        // The unary plus promotes the char to int, so the message shows its code rather than an
        // unprintable character.
        EXPECT_EQ(read_guess(with_byte_at(heads_guess, at, stray)), not_a_number)
            << length << " at " << at << " " << +stray;
      }
    }
  }
}

TEST(read_guess, sees_a_digit_other_than_zero_anywhere_before_the_last) {
  for (std::size_t length = 1; length <= 25; ++length) {
    const std::string tails_guess = std::string(length - 1, '0') + "2";
    EXPECT_EQ(read_guess(tails_guess), reads_tails) << length;
    // Written as at + 1 < length so that the last digit, the 2, is left alone; for a length of 1
    // the loop does not run.
    for (std::size_t at = 0; at + 1 < length; ++at) {
      // With length 2 and at 0 the guess is "12", out of range although its last digit is a side.
      EXPECT_EQ(read_guess(with_byte_at(tails_guess, at, '1')), out_of_range)
          << length << " at " << at;
    }
  }
}

struct flip_case {
  int coin;
  std::string_view prompt;
  std::string guess;
  std::string shown;  // after the prompt
};

class play_coin_flip_test : public ::testing::TestWithParam<flip_case> {};

// True means that the player answered, not that the guess was good: an empty line or "two" also
// returns true. The whole output is compared, so anything shown beyond the expected text fails.
TEST_P(play_coin_flip_test, answers_the_guess_after_the_prompt_it_is_given) {
  const auto& [coin, prompt, guess, shown] = GetParam();
  testing::fake_console console{{guess}};
  auto tosser = testing::coin_showing({coin});
  EXPECT_TRUE(play_coin_flip(console, tosser, prompt));
  EXPECT_EQ(console.output(), "Guess the coin flip!\n" + std::string(prompt) + shown);
}

constexpr std::string_view first = first_flip_prompt;
constexpr std::string_view replay = replay_prompt;

// A guess that names no side gets only its message, and the coin is not revealed. An empty line
// counts as an answer that is not a number, unlike a player who has gone.
INSTANTIATE_TEST_SUITE_P(
    outcomes, play_coin_flip_test,
    ::testing::Values(flip_case{heads, first, "1", "The coin is Heads\nYou Won!\n"},
                      flip_case{heads, first, "2", "The coin is Heads\nYou Lost!\n"},
                      flip_case{tails, first, "2", "The coin is Tails\nYou Won!\n"},
                      flip_case{tails, replay, "1", "The coin is Tails\nYou Lost!\n"},
                      flip_case{tails, first, "\xef\xbc\x92", "The coin is Tails\nYou Won!\n"},
                      flip_case{heads, replay, "3", "Please, Enter a number between (1,2) \n"},
                      flip_case{tails, first, "\xc2\xb2",
                                "Please, Enter a number between (1,2) \n"},
                      flip_case{heads, replay, "", "Please, Enter a number \n"},
                      flip_case{tails, first, "two", "Please, Enter a number \n"}));

TEST(play_coin_flip, draws_the_side_before_showing_anything) {
  testing::fake_console console{{"1"}};
  std::vector<std::size_t> shown_at_draw;
  // The source of random words notes how much has been shown each time it is asked. The word 0 has
  // all its bits clear, so the toss is heads.
  coin_tosser tosser{[&] {
    shown_at_draw.push_back(console.output().size());
    return 0U;
  }};
  play_coin_flip(console, tosser, replay_prompt);
  // The braces make a vector of one element, 0, not an empty one: the test demands exactly one
  // draw, made while the output was still empty.
  EXPECT_EQ(shown_at_draw, std::vector<std::size_t>{0});
}

TEST(play_coin_flip, ends_when_the_player_has_gone) {
  testing::fake_console console{{}};
  auto tosser = testing::coin_showing({heads});
  EXPECT_FALSE(play_coin_flip(console, tosser, first_flip_prompt));
  // The greeting and the prompt have been shown by the time the missing answer is noticed, but no
  // side and no message follow.
  EXPECT_EQ(console.output(), "Guess the coin flip!\nEnter     1 for Heads     2for Tails     ");
}

// The sides are the bits of each word, from the lowest, 0 for heads and 1
// for tails, 32 to a word and none used twice.
TEST(coin_tosser, shows_the_bits_of_each_word_in_order) {
  // Sides are written lowest bit first, the reverse of how a word is written: 0x6 ends in binary
  // 0110, so its tosses begin HTTH.
  const struct {
    std::vector<std::uint32_t> words;
    std::string sides;  // H or T for each toss, word by word
  } cases[] = {
      {{0x0000'0000U}, "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"},
      {{0xFFFF'FFFFU}, "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
      {{0x0000'0001U}, "THHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"},
      {{0x8000'0000U}, "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHT"},
      {{0x0000'0006U, 0xAAAA'AAAAU},
       "HTTHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"
       "HTHTHTHTHTHTHTHTHTHTHTHTHTHTHTHT"},
  };
  for (const auto& [words, sides] : cases) {
    std::size_t asked = 0;
    // at() throws if the tosser asks for more words than the case has, so a surplus draw fails the
    // test instead of reading past the end. asked is captured by reference so that the draws can
    // be counted afterwards.
    coin_tosser tosser{[&, words = words] { return words.at(asked++); }};
    std::string tossed;
    for (std::size_t toss = 0; toss < sides.size(); ++toss) {
      tossed += tosser.toss() == heads ? 'H' : 'T';
    }
    EXPECT_EQ(tossed, sides);
    EXPECT_EQ(asked, words.size()) << "one word for every 32 tosses";
  }
}

}  // namespace
}  // namespace coin_flip
