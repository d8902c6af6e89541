// A single-byte character set as 256 spellings: what the system's converter
// makes of each byte alone, asked once, so that a line costs a look-up a
// byte instead of the converter's work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "game/text/converter_memo.h"

namespace coin_flip {

class single_byte_table {
 public:
  // The table of the set that `memo` reads, where every byte alone is one
  // character or none, and the converter keeps no state: then each byte is
  // read alone, `replacement` (one character) for one that is no character.
  // Nothing for any other set.
  static std::optional<single_byte_table> of(converter_memo& memo, std::string_view replacement);

  // The room that to_utf8() needs for `size` bytes: the most UTF-8 that
  // they can become, and a word more. At worst the largest size, which no
  // buffer can hold: it never wraps.
  std::size_t room_for(std::size_t size) const {
    constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
    return size > (largest - slack) / most_per_byte_ ? largest : size * most_per_byte_ + slack;
  }
  // Writes the UTF-8 of `bytes` to `out`, which has room_for() them;
  // returns how much it wrote.
  std::size_t to_utf8(std::string_view bytes, char* out) const;

  // How many bytes of the set `text` was made from, UTF-8 that to_utf8()
  // wrote: one for each character.
  static std::size_t size_in_bytes(std::string_view text);

 private:
  // Each byte's spelling is one word, read at once: in its low half the
  // character's bytes, as a word of four read from memory; in its high half,
  // how many they are.
  std::array<std::uint64_t, 256> spellings_{};
  static std::uint32_t utf8_of(std::uint64_t spelling) {
    return static_cast<std::uint32_t>(spelling);
  }
  static std::uint32_t size_of(std::uint64_t spelling) {
    return static_cast<std::uint32_t>(spelling >> 32U);
  }
  // Each byte's spelling again where it is two bytes, as a unit of two read
  // from memory; 0 where it is not. Both bytes of a two-byte character have
  // their top bit set, so a block of these is checked in a step or two.
  std::array<std::uint16_t, 256> two_bytes_{};
  std::array<std::uint64_t, 2> two_byte_words(const char* at) const;
  static constexpr std::size_t slack = 8;  // each word is written whole
  std::size_t most_per_byte_ = 1;
  bool ascii_as_itself_ = true;  // each byte below 0x80 is that character
};

}  // namespace coin_flip
