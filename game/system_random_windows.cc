// The system's generator on Windows, RtlGenRandom, through the C runtime's
// rand_s (which the build asks <stdlib.h> for, with _CRT_RAND_S).
#include <cstdlib>
#include <system_error>

#include "game/system_random.h"

namespace coin_flip {

void system_random::fill_from_system(std::span<std::uint32_t> words) {
  for (std::uint32_t& word : words) {
    unsigned int value = 0;
    if (const errno_t error = rand_s(&value); error != 0) {
      throw std::system_error(error, std::generic_category(), "rand_s");
    }
    word = value;
  }
}

}  // namespace coin_flip
