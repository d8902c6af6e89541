// Property checks for the fuzz targets: a failed one aborts, which libFuzzer
// reports with the input that caused it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

}  // namespace coin_flip::fuzzing
