// The kernel's generator, through getentropy(3): Linux, macOS and the BSDs.
#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "game/memory/failure.h"
#include "game/system_random.h"

namespace coin_flip {

void system_random::fill_from_system(std::span<std::uint32_t> words) {
  constexpr std::size_t most_a_call = 256;  // getentropy() gives no more at once
  for (auto bytes = std::as_writable_bytes(words); !bytes.empty();) {
    const std::size_t size = std::min(bytes.size(), most_a_call);
    const int result = getentropy(bytes.data(), size);
    if (result == -1) {
      fail("getentropy", errno);
    }
    if (result != 0) {  // no answer it may give: its bytes cannot be trusted to be filled
      std::array<char, 64> what{};
      static_cast<void>(
          std::snprintf(what.data(), what.size(), "getentropy: unexpected result %d", result));
      fail(what.data());
    }
    bytes = bytes.subspan(size);
  }
}

}  // namespace coin_flip
