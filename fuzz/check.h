// Helpers of the fuzz targets: property checks, which abort when one fails
// (libFuzzer then reports the input), and the input as the console's text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/text/text_decoder.h"

namespace coin_flip::fuzzing {

inline void check(bool holds, const char* property) {
  if (!holds) {
    static_cast<void>(std::fprintf(stderr, "property does not hold: %s\n", property));
    std::abort();
  }
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text the console hands over for these bytes in a UTF-8 locale.
inline std::string console_text(const std::uint8_t* data, std::size_t size) {
  text_decoder decoder{"UTF-8"};
  return std::string{decoder.decode(as_text(data, size))};
}

}  // namespace coin_flip::fuzzing
