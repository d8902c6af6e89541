// The calls that the game makes once it has begun, as a program for Linux's
// seccomp filter, for the machine the game is built for.
#pragma once

#include <linux/filter.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace coin_flip {

// Lets through each call that the game's paths make, with the arguments they
// make it with; any other call, from any other machine's calls, fails with
// EPERM, so that a call that nobody foresaw fails as any failed call does,
// and the game ends in order.
class seccomp_filter {
 public:
  // Whether there is a filter for this machine: its calls are known here.
  static const bool for_this_machine;

  // The filter of process `pid`, which may send signals to itself alone.
  explicit seccomp_filter(pid_t pid);

  std::span<const sock_filter> program() const {
    return {code_.data(), size_};
  }

 private:
  // A test of one argument of a call: one of some values, or with none (or
  // at least one) of some bits set. Arguments are 64 bits: above 32, each
  // argument that the game gives is 0.
  struct argument_test {
    enum class kind { one_of, lacks, has };
    unsigned index;
    kind test;
    std::array<std::uint32_t, 4> values;
    std::size_t count;
  };
  static argument_test one_of(unsigned index, std::initializer_list<std::uint32_t> values);
  static argument_test lacks(unsigned index, std::uint32_t bits);
  static argument_test has(unsigned index, std::uint32_t bits);

  void allow(int call);
  void allow_if(int call, std::initializer_list<argument_test> tests);
  void add(std::uint16_t code, std::uint32_t operand, std::uint8_t if_true = 0,
           std::uint8_t if_false = 0);
  void allow_the_game_s_calls(pid_t pid);

  std::array<sock_filter, 192> code_{};
  std::size_t size_ = 0;
};

}  // namespace coin_flip
