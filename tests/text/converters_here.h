// Whether the platform converts a set here: Debian's cross C library, which
// an emulated build's tests run on, has no converters.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/text/charset_converter.h"

namespace coin_flip::testing {

// A name that no platform converts: its tests run everywhere.
constexpr const char* unknown_charset = "no-such-charset";

// Why the tests of `charset` cannot run here, where the build says its C
// library has no converters.
inline std::optional<std::string> why_not_converted_here(const std::string& charset) {
  const char* const no_gconv = std::getenv("COIN_FLIP_NO_GCONV");
  if (no_gconv == nullptr || std::string_view(no_gconv) != "1" || charset == "UTF-8" ||
      charset == unknown_charset || charset_converter{charset}.can_convert()) {
    return std::nullopt;
  }
  return "the target's C library here converts no " + charset +
         ": Debian's cross C library has no converters";
}

}  // namespace coin_flip::testing
