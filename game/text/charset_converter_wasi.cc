// WASI: no conversion. Its C library reads every locale's set as UTF-8,
// which the game reads itself, so no converter is ever asked for; the one
// that could be linked would only make the module larger.
#include "game/text/charset_converter.h"

namespace coin_flip {

struct charset_converter::state {};

charset_converter::charset_converter(const char* /*charset*/) {}

charset_converter::~charset_converter() = default;

void charset_converter::reset() {}

// Not static, here or below: iconv, on POSIX, needs its converter.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
charset_converter::result charset_converter::convert(std::string_view /*input*/,
                                                     std::span<char> /*output*/) {
  return {0, 0, stop::malformed};
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
charset_converter::result charset_converter::flush(std::span<char> /*output*/) {
  return {0, 0, stop::done};
}

}  // namespace coin_flip
