// The coin that the rules toss, and the tosser that makes one from words of
// uniform bits.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

namespace coin_flip {

constexpr int heads = 1;
constexpr int tails = 2;

// What the rules ask of a coin: a side, heads or tails, at each toss.
template <class Coin>
concept coin = requires(Coin& c) {
  { c.toss() } -> std::same_as<int>;
};

// A coin whose sides are the bits of words from `WordSource`, called with
// no arguments for 32 bits at a time, each uniform and independent of
// every other.
template <std::invocable WordSource>
class coin_tosser {
 public:
  explicit coin_tosser(WordSource next_word) : next_word_(std::move(next_word)) {}
  // The sides not yet tossed are held once: a copy would toss them again.
  coin_tosser(const coin_tosser&) = delete;
  coin_tosser& operator=(const coin_tosser&) = delete;

  // Heads for a 0 bit, tails for a 1, the bits of each word in order from
  // the lowest, each used once. Each bit of a uniform word is itself uniform,
  // so each side has a chance of exactly one half: there is no range to map
  // onto, and so no distribution object and no bias to round away.
  int toss() {
    if (bits_left_ == 0) {
      word_ = next_word_();
      bits_left_ = word_bits;
    }
    const int side = (word_ & 1U) == 0 ? heads : tails;
    word_ >>= 1U;
    --bits_left_;
    return side;
  }

 private:
  static constexpr unsigned word_bits = 32;

  WordSource next_word_;
  std::uint32_t word_ = 0;
  unsigned bits_left_ = 0;
};

}  // namespace coin_flip
