// UTF-16 into UTF-8: blocks of characters of one, two or three bytes at
// once; the rest unit by unit.
#include "game/text/utf16.h"

#include <array>
#include <cstring>

#include "game/text/utf16_three_bytes.h"
#include "game/text/utf16_units.h"
#include "game/text/utf8.h"

namespace coin_flip::utf16 {
namespace {

// A block's units are looked at as four words of four units each: what a
// block holds is told in a few steps on the words' 16-bit lanes, and a block
// of characters of one kind is put at once.
constexpr std::size_t block_words = 4;
using word_block = std::array<std::uint64_t, block_words>;

// `unit` in each of a word's four lanes.
constexpr std::uint64_t every_lane(std::uint16_t unit) {
  return 0x0001'0001'0001'0001U * unit;
}

// 0x8000 in each lane of `word` that is 0, and 0 in every other, exactly: no
// carry passes from one lane to the next.
constexpr std::uint64_t zero_lanes(std::uint64_t word) {
  constexpr std::uint64_t low_bits = every_lane(0x7FFF);
  return ~(((word & low_bits) + low_bits) | word | low_bits);
}

// The words of a block at `at`, as the machine reads them: a word at a
// time, which the compiler keeps in general registers.
word_block words_at(const char* at) {
  word_block words{};
  for (std::size_t word = 0; word < block_words; ++word) {
    std::memcpy(&words[word], at + sizeof words[word] * word, sizeof words[word]);
  }
  return words;
}

// `words` read from UTF-16 in `order`, each unit in its lane as the
// machine reads units.
template <std::endian order>
word_block in_native_order(word_block words) {
  if (order != std::endian::native) {
    for (std::uint64_t& word : words) {
      word = (word & every_lane(0x00FF)) << 8U | (word >> 8U & every_lane(0x00FF));
    }
  }
  return words;
}

constexpr char32_t replacement = 0xFFFD;

// Whether every unit of `read`, words of UTF-16 in `order` as the machine
// read them, is ASCII.
template <std::endian order>
bool all_ascii(const word_block& read) {
  return ((read[0] | read[1] | read[2] | read[3]) & every_lane(as_read(0xFF80, order))) == 0;
}

// Whether every unit is a character of two bytes in UTF-8: U+0080 to U+07FF.
bool all_two_bytes(const word_block& words) {
  std::uint64_t outside = 0;
  for (const std::uint64_t word : words) {
    outside |= (word & every_lane(0xF800)) | zero_lanes(word & every_lane(0x0780));
  }
  return outside == 0;
}

// Each unit's ASCII byte, from the units as the machine read them, before
// any swap: a loop that the compiler does in vector registers.
template <std::endian order>
char* put_ascii(const unit_block& read, char* out) {
  constexpr unsigned shift = order == std::endian::native ? 0 : 8;
  for (std::size_t at = 0; at < block_units; ++at) {
    out[at] = static_cast<char>(read[at] >> shift);
  }
  return out + block_units;
}

// Each lane's two bytes made in place in it, first to last as memory holds them.
char* put_two_bytes(const word_block& words, char* out) {
  for (std::size_t at = 0; at < block_words; ++at) {
    const std::uint64_t word = words[at];
    const std::uint64_t first = (word >> 6U & every_lane(0x1F)) | every_lane(0xC0);
    const std::uint64_t second = (word & every_lane(0x3F)) | every_lane(0x80);
    const std::uint64_t bytes =
        std::endian::native == std::endian::little ? first | second << 8U : first << 8U | second;
    std::memcpy(out + sizeof bytes * at, &bytes, sizeof bytes);
  }
  return out + 2 * block_units;
}

// Blocks of one kind come in runs (a script's text), so after a block the
// next are asked first whether they are of its kind. (The output's pointer
// is passed by value: a byte written through a pointer to it could be that
// pointer itself, as far as the compiler knows.)

// Whether the `count` units at `in` are ASCII; their bytes are written to
// `out` whether they are or not (the room has three bytes for each unit),
// in one loop that the compiler does in vector registers, which it does for
// a long block but not for one of sixteen (it unrolls that first). Each
// unit is read where it stands: a copy of the block would go through the
// stack.
template <std::endian order, std::size_t count>
bool put_if_ascii(const char* in, char* out) {
  constexpr unsigned shift = order == std::endian::native ? 0 : 8;
  std::uint16_t all = 0;
  for (std::size_t at = 0; at < count; ++at) {
    std::uint16_t read = 0;
    std::memcpy(&read, in + 2 * at, sizeof read);
    all |= read;
    out[at] = static_cast<char>(read >> shift);
  }
  return (all & as_read(0xFF80, order)) == 0;
}

// The block at `at.in`, of ASCII, and the like blocks that follow it: four
// blocks at once while they are ASCII, then block by block (the first at
// least).
template <std::endian order>
progress put_ascii_run(progress at, const char* end) {
  constexpr std::size_t wide_units = 4 * block_units;
  constexpr std::ptrdiff_t wide_bytes = 2 * wide_units;
  while (end - at.in >= wide_bytes && put_if_ascii<order, wide_units>(at.in, at.out)) {
    at.in += wide_bytes;
    at.out += wide_units;
  }
  while (end - at.in >= static_cast<std::ptrdiff_t>(block_bytes) &&
         all_ascii<order>(words_at(at.in))) {
    at.out = put_ascii<order>(units_at(at.in), at.out);
    at.in += block_bytes;
  }
  return at;
}

// `words`, the block at `at.in`, of two-byte characters, and the like
// blocks that follow it.
template <std::endian order>
progress put_two_byte_run(progress at, word_block words, const char* end) {
  for (;;) {
    at.out = put_two_bytes(words, at.out);
    at.in += block_bytes;
    if (end - at.in < static_cast<std::ptrdiff_t>(block_bytes)) {
      return at;
    }
    words = in_native_order<order>(words_at(at.in));
    if (!all_two_bytes(words)) {
      return at;
    }
  }
}

// The units from `at.in` to `until` one by one, a pair whole (which may end
// past `until`, never past `end`).
template <std::endian order>
progress put_units(progress at, const char* until, const char* end) {
  const char* in = at.in;
  char* out = at.out;
  while (in < until) {
    char32_t c = unit_at(in, order);
    in += 2;
    if (is_high_surrogate(c) && in != end && is_low_surrogate(unit_at(in, order))) {
      c = 0x10000 + ((c - 0xD800) << 10U) + (unit_at(in, order) - 0xDC00);
      in += 2;
    } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
      c = replacement;
    }
    out = put_utf8(c, out);
  }
  return {in, out};
}

// Whole blocks of characters of one, two or three bytes at once; any other
// block, and the units after the last, one by one. The byte order is known
// to the compiler, which leaves out the swap where it is the machine's.
template <std::endian order>
std::size_t to_utf8_in(std::string_view bytes, char* const first_out) {
  const char* in = bytes.data();
  const char* const end = in + (bytes.size() & ~std::size_t{1});
  char* out = first_out;
  while (in != end) {
    const char* unit_by_unit_end = end;
    if (end - in >= static_cast<std::ptrdiff_t>(block_bytes)) {
      const word_block read = words_at(in);
      if (all_ascii<order>(read)) {
        const progress run = put_ascii_run<order>({in, out}, end);
        in = run.in;
        out = run.out;
        continue;
      }
      const word_block words = in_native_order<order>(read);
      if (all_two_bytes(words)) {
        const progress run = put_two_byte_run<order>({in, out}, words, end);
        in = run.in;
        out = run.out;
        continue;
      }
      const progress run = put_three_byte_run({in, out}, end, order);
      if (run.in != in) {
        in = run.in;
        out = run.out;
        continue;
      }
      unit_by_unit_end = in + block_bytes;
    }
    const progress units = put_units<order>({in, out}, unit_by_unit_end, end);
    in = units.in;
    out = units.out;
  }
  if (bytes.size() % 2 != 0) {
    out = put_utf8(replacement, out);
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
    size += is_continuation_byte(byte) ? 0 : static_cast<unsigned char>(byte) >= 0xF0U ? 4 : 2;
  }
  return size;
}

std::size_t to_utf8(std::string_view bytes, std::endian order, char* out) {
  return order == std::endian::little ? to_utf8_in<std::endian::little>(bytes, out)
                                      : to_utf8_in<std::endian::big>(bytes, out);
}

}  // namespace coin_flip::utf16
