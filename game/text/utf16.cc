// UTF-16 into UTF-8: blocks of ASCII, and of characters of three bytes, at once; the rest unit by
// unit.
#include "game/text/utf16.h"

#include <array>
#include <cstring>

namespace coin_flip::utf16 {
namespace {

// Units are looked at in blocks of sixteen, as the machine reads them: loops
// over a block of known size, which the compiler unrolls.
constexpr std::size_t block_units = 16;
using unit_block = std::array<std::uint16_t, block_units>;
constexpr std::size_t block_bytes = sizeof(unit_block);

unit_block block_at(const char* at) {
  unit_block units{};
  std::memcpy(units.data(), at, block_bytes);
  return units;
}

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

// The units of a block read in `order`, as the machine reads them.
template <std::endian order>
unit_block units_in(const char* at) {
  unit_block units = block_at(at);
  if (order != std::endian::native) {
    for (std::uint16_t& unit : units) {
      unit = as_read(unit, order);
    }
  }
  return units;
}

bool all_ascii(const unit_block& units) {
  unsigned all = 0;
  for (const std::uint16_t unit : units) {
    all |= unit;
  }
  return all < 0x80;
}

// Whether every unit is a character of three bytes in UTF-8: U+0800 and
// beyond, and no surrogate.
bool all_three_bytes(const unit_block& units) {
  unsigned outside = 0;
  for (const std::uint16_t unit : units) {
    outside |= static_cast<unsigned>(unit < 0x800) |
               static_cast<unsigned>(static_cast<std::uint16_t>(unit - 0xD800) < 0x800);
  }
  return outside == 0;
}

char* put_ascii(const unit_block& units, char* out) {
  for (std::size_t at = 0; at < block_units; ++at) {
    out[at] = static_cast<char>(units[at]);
  }
  return out + block_units;
}

char* put_three_bytes(const unit_block& units, char* out) {
  for (std::size_t at = 0; at < block_units; ++at) {
    const unsigned unit = units[at];
    out[3 * at] = static_cast<char>(0xE0U | (unit >> 12U));
    out[3 * at + 1] = static_cast<char>(0x80U | ((unit >> 6U) & 0x3FU));
    out[3 * at + 2] = static_cast<char>(0x80U | (unit & 0x3FU));
  }
  return out + 3 * block_units;
}

// Whole blocks of ASCII, or of characters of three bytes, at once; any
// other block, and the units after the last, one by one. The byte order is
// known to the compiler, which then folds each unit's byte swap into the
// block's loop.
template <std::endian order>
std::size_t to_utf8_in(std::string_view bytes, char* out) {
  const char* in = bytes.data();
  const char* const end = in + (bytes.size() & ~std::size_t{1});
  char* const first_out = out;
  while (in != end) {
    const char* unit_by_unit_end = end;
    if (end - in >= static_cast<std::ptrdiff_t>(block_bytes)) {
      const unit_block units = units_in<order>(in);
      if (all_ascii(units)) {
        out = put_ascii(units, out);
        in += block_bytes;
        continue;
      }
      if (all_three_bytes(units)) {
        out = put_three_bytes(units, out);
        in += block_bytes;
        continue;
      }
      unit_by_unit_end = in + block_bytes;
    }
    while (in < unit_by_unit_end) {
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
  }
  if (bytes.size() % 2 != 0) {
    out = put(replacement, out);
  }
  return static_cast<std::size_t>(out - first_out);
}

}  // namespace

std::size_t readable_size(std::string_view bytes, std::endian order) {
  std::size_t size = bytes.size() & ~std::size_t{1};
  if (size >= 2 && is_high_surrogate(unit_at(bytes.data() + size - 2, order))) {
    size -= 2;
  }
  return size;
}

std::size_t size_in_utf16(std::string_view text) {
  std::size_t size = 0;
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    size += (value & 0xC0U) == 0x80U ? 0 : value >= 0xF0U ? 4 : 2;
  }
  return size;
}

std::size_t to_utf8(std::string_view bytes, std::endian order, char* out) {
  return order == std::endian::little ? to_utf8_in<std::endian::little>(bytes, out)
                                      : to_utf8_in<std::endian::big>(bytes, out);
}

}  // namespace coin_flip::utf16
