// The system's generator on Windows, RtlGenRandom, through the C runtime's
// rand_s (which the build asks <stdlib.h> for, with _CRT_RAND_S).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/memory/failure.h"
#include "game/system_random.h"

namespace coin_flip {

void system_random::fill_from_system(std::span<std::uint32_t> words) {
  for (std::uint32_t& word : words) {
    unsigned int value = 0;
    if (const errno_t error = rand_s(&value); error != 0) {
      // An errno value, not one of the system's codes: said here.
      std::array<char, 128> what{};
      static_cast<void>(
          std::snprintf(what.data(), what.size(), "rand_s: %s", std::strerror(error)));
      fail(what.data());
    }
    word = value;
  }
}

}  // namespace coin_flip
