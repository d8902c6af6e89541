// The decimal digits of one script, told by their bytes: how a long guess
// beyond ASCII is read at the speed of its bytes.
#pragma once

#include <array>
#include <cstddef>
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
  std::array<char, 4> spelling_{};  // of zero
  std::size_t length_ = 0;
};

}  // namespace coin_flip
