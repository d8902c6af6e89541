// UTF-16 into UTF-8: runs of ASCII four units at a time, the rest unit by unit.
#include "game/text/utf16.h"

namespace coin_flip::utf16 {
namespace {

constexpr char32_t replacement = 0xFFFD;

std::uint16_t unit_at(const char* at, std::endian order) {
  const auto first = static_cast<unsigned char>(at[0]);
  const auto second = static_cast<unsigned char>(at[1]);
  return static_cast<std::uint16_t>(order == std::endian::little ? second << 8U | first
                                                                 : first << 8U | second);
}

bool is_high_surrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char* put(char32_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0U | (c >> 6U));
    *out++ = static_cast<char>(0x80U | (c & 0x3FU));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0U | (c >> 12U));
    *out++ = static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    *out++ = static_cast<char>(0x80U | (c & 0x3FU));
  } else {
    *out++ = static_cast<char>(0xF0U | (c >> 18U));
    *out++ = static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
    *out++ = static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    *out++ = static_cast<char>(0x80U | (c & 0x3FU));
  }
  return out;
}

// A word of four units, all below 0x80, as four ASCII bytes.
char* put_ascii_word(const char* in, std::size_t low_byte, char* out) {
  for (std::size_t unit = 0; unit < 4; ++unit) {
    out[unit] = in[2 * unit + low_byte];
  }
  return out + 4;
}

}  // namespace

std::size_t to_utf8(std::string_view bytes, std::endian order, char* out) {
  const char* in = bytes.data();
  const char* const end = in + (bytes.size() & ~std::size_t{1});
  char* const first_out = out;
  // The bits a unit of ASCII leaves clear, where a word holds them.
  const std::uint64_t beyond_ascii = every_unit(0xFF80, order);
  const std::size_t low_byte = order == std::endian::little ? 0 : 1;
  while (in != end) {
    std::uint64_t word = 0;
    if (end - in >= 8 && (std::memcpy(&word, in, sizeof word), (word & beyond_ascii) == 0)) {
      out = put_ascii_word(in, low_byte, out);
      in += 8;
      continue;
    }
    char32_t c = unit_at(in, order);
    in += 2;
    if (is_high_surrogate(c) && in != end && is_low_surrogate(unit_at(in, order))) {
      c = 0x10000 + ((c - 0xD800) << 10U) + (unit_at(in, order) - 0xDC00);
      in += 2;
    } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
      c = replacement;
    }
    out = put(c, out);
  }
  if (bytes.size() % 2 != 0) {
    out = put(replacement, out);
  }
  return static_cast<std::size_t>(out - first_out);
}

}  // namespace coin_flip::utf16
