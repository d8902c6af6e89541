// Scans over a text's bytes eight at a time, in 64-bit words: fast at any
// optimisation level, where a loop over single bytes is fast only once the
// compiler vectorizes it (-O3).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace coin_flip {

// `byte` in each of a word's eight bytes.
constexpr std::uint64_t every_byte(unsigned char byte) {
  return 0x0101010101010101U * byte;
}

// The OR of `transform(word)` over every word of `bytes`; a last, short word
// is filled up with `padding`, which must be a byte that the scan lets pass.
template <typename Transform>
std::uint64_t or_over_words(std::string_view bytes, char padding, Transform transform) {
  std::uint64_t all = 0;
  std::size_t pos = 0;
  for (; bytes.size() - pos >= sizeof(std::uint64_t); pos += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    all |= transform(word);
  }
  if (pos == bytes.size()) {
    return all;
  }
  std::uint64_t last = every_byte(static_cast<unsigned char>(padding));
  std::memcpy(&last, bytes.data() + pos, bytes.size() - pos);
  return all | transform(last);
}

}  // namespace coin_flip
