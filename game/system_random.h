// Words from the system's cryptographic generator: the kernel's, through
// getentropy(3) on POSIX, and RtlGenRandom, through rand_s, on Windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace coin_flip {

// Asks the system for a block of words at a time and hands each out once:
// a word given is wiped from the block, and nothing copies the block.
class system_random {
 public:
  // Fills its words from the system's generator; the game fails if it cannot.
  using fill_function = void (*)(std::span<std::uint32_t> words);
  static void fill_from_system(std::span<std::uint32_t> words);

  explicit system_random(fill_function fill = fill_from_system) : fill_(fill) {}
  system_random(const system_random&) = delete;
  system_random& operator=(const system_random&) = delete;
  ~system_random() {
    block_.fill(0);
  }

  // 32 uniform bits, never given before.
  std::uint32_t next_word() {
    if (next_ == block_.size()) {
      fill_(block_);
      next_ = 0;
    }
    const std::uint32_t word = block_[next_];
    block_[next_++] = 0;
    return word;
  }

 private:
  // 256 bytes: as much as getentropy() gives in one call.
  std::array<std::uint32_t, 64> block_{};
  std::size_t next_ = block_.size();
  fill_function fill_;
};

}  // namespace coin_flip
