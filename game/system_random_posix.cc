// The kernel's generator, through getentropy(3): Linux, macOS and the BSDs.
#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <system_error>

#include "game/system_random.h"

namespace coin_flip {

void system_random::fill_from_system(std::span<std::uint32_t> words) {
  constexpr std::size_t most_a_call = 256;  // getentropy() gives no more at once
  for (auto bytes = std::as_writable_bytes(words); !bytes.empty();) {
    const std::size_t size = std::min(bytes.size(), most_a_call);
    const int result = getentropy(bytes.data(), size);
    if (result == -1) {
      throw std::system_error(errno, std::generic_category(), "getentropy");
    }
    if (result != 0) {  // no answer it may give: its bytes cannot be trusted to be filled
      throw std::runtime_error("getentropy: unexpected result " + std::to_string(result));
    }
    bytes = bytes.subspan(size);
  }
}

}  // namespace coin_flip
