// The decimal digits of one script, told by their bytes.
#include "game/text/decimal_run.h"

#include <cstring>

#include "game/text/byte_words.h"
#include "game/text/utf8.h"

namespace coin_flip {

decimal_run::decimal_run(char32_t zero) {
  constexpr char32_t continuation_bits = 0x3F;
  if ((zero & continuation_bits) + 9 > continuation_bits) {
    return;  // nine would not share zero's leading bytes: the run reads no digit
  }
  length_ = static_cast<std::size_t>(put_utf8(zero, spelling_.data()) - spelling_.data());
  std::array<char, 8 * most_words> zeros{};
  std::array<char, 8 * most_words> value_bytes{};
  for (std::size_t at = 0; at < zeros.size(); ++at) {
    zeros[at] = spelling_[at % length_];
    value_bytes[at] = at % length_ == length_ - 1 ? '\xff' : '\0';
  }
  std::memcpy(zeros_.data(), zeros.data(), zeros.size());
  std::memcpy(value_bytes_.data(), value_bytes.data(), value_bytes.size());
}

namespace {

// How far `text` starts with digits of a run spelt `length` bytes long, the
// zero as `spelling`, worth less than `bound`: a loop the compiler unrolls.
template <std::size_t length>
std::size_t digits_below_in(std::string_view text, const std::array<char, 4>& spelling,
                            unsigned bound) {
  const auto zero_last = static_cast<unsigned char>(spelling[length - 1]);
  std::size_t pos = 0;
  for (; pos + length <= text.size(); pos += length) {
    for (std::size_t i = 0; i + 1 < length; ++i) {
      if (text[pos + i] != spelling[i]) {
        return pos;
      }
    }
    if (static_cast<unsigned>(static_cast<unsigned char>(text[pos + length - 1]) - zero_last) >=
        bound) {
      return pos;
    }
  }
  return pos;
}

}  // namespace

std::size_t decimal_run::digits_below(std::string_view text, unsigned bound) const {
  if (length_ == 0) {
    return 0;
  }
  const std::size_t checked = digits_below_word_by_word(text, bound);
  text.remove_prefix(checked);
  switch (length_) {
    case 2:
      return checked + digits_below_in<2>(text, spelling_, bound);
    case 3:
      return checked + digits_below_in<3>(text, spelling_, bound);
    default:
      return checked + digits_below_in<4>(text, spelling_, bound);
  }
}

// Whole blocks of digits, a word at a time: each byte's distance above the
// zero's byte, taken without a borrow from its neighbour, must be below
// `bound` where it tells the value, and 0 elsewhere. Where a block holds
// anything else, it is left to the byte-wise reading.
std::size_t decimal_run::digits_below_word_by_word(std::string_view text, unsigned bound) const {
  constexpr std::uint64_t high_bits = every_byte(0x80);
  const std::uint64_t value_room = every_byte(static_cast<unsigned char>(0x80 - bound));
  const std::uint64_t equal_room = every_byte(0x7F);
  const std::size_t words = words_in_block();
  std::size_t pos = 0;
  for (; text.size() - pos >= 8 * words; pos += 8 * words) {
    std::uint64_t beyond = 0;
    for (std::size_t k = 0; k < words; ++k) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + pos + 8 * k, sizeof word);
      const std::uint64_t distance =
          ((word | high_bits) - (zeros_[k] & ~high_bits)) ^ ((word ^ ~zeros_[k]) & high_bits);
      const std::uint64_t room = (value_room & value_bytes_[k]) | (equal_room & ~value_bytes_[k]);
      beyond |= ((distance & ~high_bits) + room) | distance;
    }
    if ((beyond & high_bits) != 0) {
      break;
    }
  }
  return pos;
}

std::size_t decimal_run::zeros(std::string_view text) const {
  constexpr std::size_t first_checked = 16;
  constexpr std::size_t largest_block = std::size_t{1} << 16;
  std::size_t block = digits_below(text.substr(0, first_checked * length_), 1);
  if (block == 0 || block < first_checked * length_) {
    return block;
  }
  // The zeros checked so far are the pattern that the next ones are compared
  // with, as many bytes at a time: at the speed of memcmp.
  std::size_t pos = block;
  while (text.size() - pos >= block && std::memcmp(text.data() + pos, text.data(), block) == 0) {
    pos += block;
    if (block < largest_block) {
      block *= 2;
    }
  }
  return pos + digits_below({text.data() + pos, text.size() - pos}, 1);
}

}  // namespace coin_flip
