// The decimal digits of one script, told by their bytes: how a long guess
// beyond ASCII is read at the speed of its bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace coin_flip {

// The ten decimal digits of one script, by their UTF-8 spelling. In each
// run of ten that Unicode has, the ten spellings differ only in their last
// byte, so the run's digits are told by comparing bytes, with no search of
// the tables; for a run that was otherwise, no text would show a digit.
class decimal_run {
 public:
  // The run whose digit zero is `zero`, a character beyond ASCII.
  explicit decimal_run(char32_t zero);

  // The length in bytes of the run's digits worth less than `bound` (1 for
  // zeros alone, 10 for any digit) that `text` starts with.
  std::size_t digits_below(std::string_view text, unsigned bound) const;
  // The length in bytes of the run's zeros that `text` starts with.
  std::size_t zeros(std::string_view text) const;

 private:
  // The bytes of a block of digits, a whole number of digits and of 64-bit
  // words long: 16 bytes of 2- and 4-byte digits, 24 of 3-byte ones.
  static constexpr std::size_t most_words = 3;
  std::size_t words_in_block() const {
    return length_ == 3 ? 3 : 2;
  }
  std::size_t digits_below_word_by_word(std::string_view text, unsigned bound) const;

  std::array<char, 4> spelling_{};  // of zero
  std::size_t length_ = 0;
  // A block of zeros, and in it the bytes that tell a digit's value (each
  // digit's last), as words read from memory.
  std::array<std::uint64_t, most_words> zeros_{};
  std::array<std::uint64_t, most_words> value_bytes_{};
};

}  // namespace coin_flip
