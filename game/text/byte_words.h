// Scans over a text's bytes eight at a time, in 64-bit words: fast at any
// optimisation level, where a loop over single bytes is fast only once the
// compiler vectorizes it (-O3).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace coin_flip {

// `byte` in each of a word's eight bytes.
constexpr std::uint64_t every_byte(unsigned char byte) {
  return 0x0101010101010101U * byte;
}

// 0x80 in each byte of `word` that is 0, and 0 in every other, exactly: no
// carry passes from one byte to the next.
constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  constexpr std::uint64_t low_bits = every_byte(0x7F);
  return ~(((word & low_bits) + low_bits) | word | low_bits);
}

// The position of the first byte in memory that `marks` (from zero_bytes()
// on a word read from memory) marks, if one does.
inline std::size_t first_marked(std::uint64_t marks) {
  const int bit = std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                             : std::countl_zero(marks);
  return static_cast<std::size_t>(bit) / 8;
}

// The OR of `transform(word)` over the words of `bytes`. `transform` must
// treat each byte of a word alike and on its own, so that a byte seen twice,
// or alone in a word of eight copies of it, counts as it does once.
template <typename Transform>
std::uint64_t or_over_words(std::string_view bytes, Transform transform) {
  constexpr std::size_t word_size = sizeof(std::uint64_t);
  std::uint64_t all = 0;
  if (bytes.size() < word_size) {
    for (const char byte : bytes) {
      all |= transform(every_byte(static_cast<unsigned char>(byte)));
    }
    return all;
  }
  const auto word_at = [&](std::size_t pos) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + pos, word_size);
    return word;
  };
  const std::size_t last = bytes.size() - word_size;
  for (std::size_t pos = 0; pos < last; pos += word_size) {
    all |= transform(word_at(pos));
  }
  return all | transform(word_at(last));  // the last word may take in bytes already seen
}

}  // namespace coin_flip
