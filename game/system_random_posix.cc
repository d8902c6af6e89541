// The kernel's generator, through getentropy(3): Linux, macOS and the BSDs.
#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <system_error>

#include "game/system_random.h"

namespace coin_flip {

void system_random::fill_from_system(std::span<std::uint32_t> words) {
  constexpr std::size_t most_a_call = 256;  // getentropy() gives no more at once
  for (auto bytes = std::as_writable_bytes(words); !bytes.empty();) {
    const std::size_t size = std::min(bytes.size(), most_a_call);
    if (getentropy(bytes.data(), size) != 0) {
      throw std::system_error(errno, std::generic_category(), "getentropy");
    }
    bytes = bytes.subspan(size);
  }
}

}  // namespace coin_flip
