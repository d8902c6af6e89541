// Runs of three-byte blocks of UTF-16 on a machine with no means of its own:
// the one in standard C++.
#include <array>

#include "game/text/utf16_three_bytes.h"

namespace coin_flip::utf16 {

progress put_three_byte_run(progress at, const char* end, std::endian order) {
  return put_three_byte_run_plainly(at, end, order);
}

std::span<const three_byte_run> three_byte_runs() {
  static constexpr std::array<three_byte_run, 1> runs{put_three_byte_run_plainly};
  return runs;
}

}  // namespace coin_flip::utf16
