// The decimal digits of one script, told by their bytes.
#include "game/decimal_run.h"

#include <cstring>

namespace coin_flip {

decimal_run::decimal_run(char32_t zero) {
  constexpr char32_t continuation_bits = 0x3F;
  if ((zero & continuation_bits) + 9 > continuation_bits) {
    return;  // nine would not share zero's leading bytes: the run reads no digit
  }
  if (zero < 0x800) {
    spelling_ = {static_cast<char>(0xC0U | (zero >> 6U)),
                 static_cast<char>(0x80U | (zero & 0x3FU))};
    length_ = 2;
  } else if (zero < 0x10000) {
    spelling_ = {static_cast<char>(0xE0U | (zero >> 12U)),
                 static_cast<char>(0x80U | ((zero >> 6U) & 0x3FU)),
                 static_cast<char>(0x80U | (zero & 0x3FU))};
    length_ = 3;
  } else {
    spelling_ = {static_cast<char>(0xF0U | (zero >> 18U)),
                 static_cast<char>(0x80U | ((zero >> 12U) & 0x3FU)),
                 static_cast<char>(0x80U | ((zero >> 6U) & 0x3FU)),
                 static_cast<char>(0x80U | (zero & 0x3FU))};
    length_ = 4;
  }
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
  switch (length_) {
    case 2:
      return digits_below_in<2>(text, spelling_, bound);
    case 3:
      return digits_below_in<3>(text, spelling_, bound);
    case 4:
      return digits_below_in<4>(text, spelling_, bound);
    default:
      return 0;
  }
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
  return pos + digits_below(text.substr(pos), 1);
}

}  // namespace coin_flip
