// The calls that the game makes once it has begun, as a program for Linux's
// seccomp filter, for the machine the game is built for.
#pragma once

#include <linux/filter.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <span>

namespace coin_flip {

// Lets through each call that the game's paths make, with the arguments they
// make it with; any other call, or any call of another machine's, fails
// with EPERM, so that a call that nobody foresaw fails as any failed call
// does, and the game ends in order.
class seccomp_filter {
 public:
  // Whether there is a filter for this machine: its calls are known here.
  static const bool for_this_machine;

  // The filter of process `pid`, which may send signals to itself alone.
  explicit seccomp_filter(pid_t pid);

  std::span<const sock_filter> program() const {
    return {code_.data(), size_};
  }

  // The room for the program: more than any machine's takes.
  static constexpr std::size_t most_instructions = 128;

 private:
  std::array<sock_filter, most_instructions> code_{};
  std::size_t size_ = 0;
};

}  // namespace coin_flip
