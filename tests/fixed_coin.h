// Coins for tests, whose sides are known before they are tossed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/coin_tosser.h"

namespace coin_flip::testing {

// A coin that shows `sides` in turn, over and over: each word it gives the
// tosser spells the next 32 sides, the first in its lowest bit.
inline auto coin_showing(std::vector<int> sides) {
  return coin_tosser{[sides = std::move(sides), next = std::size_t{0}]() mutable {
    std::uint32_t word = 0;
    for (unsigned bit = 0; bit < 32; ++bit, ++next) {
      if (sides[next % sides.size()] == tails) {
        word |= std::uint32_t{1} << bit;
      }
    }
    return word;
  }};
}

}  // namespace coin_flip::testing
