// What a converter makes of the shortest sequences in its first state, asked
// of it once each, so that a line dense with malformed bytes need not call
// it for every character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/charset_converter.h"

namespace coin_flip {

class converter_memo {
 public:
  // What the start of a text is, read from the first state.
  struct reading {
    enum class kind : std::uint8_t {
      unknown,    // only the converter can tell: a longer sequence, or one it holds back
      malformed,  // no character starts at the first byte
      character,  // `utf8` is the character of the first `length` bytes
    };
    kind what = kind::unknown;
    std::size_t length = 0;
    std::string_view utf8;
  };

  // Asks `converter`, which must be in its first state whenever read() is
  // called, and is left there.
  explicit converter_memo(charset_converter& converter) : converter_(converter) {}

  // What `bytes` (not empty) start with, as the converter reads them from
  // its first state: a sequence of one or two bytes that it converts alone,
  // to at most four bytes, leaving nothing held back and its state as it was.
  reading read(std::string_view bytes);
  // How many bytes at the start of `bytes` are each malformed alone.
  std::size_t malformed_bytes(std::string_view bytes);

 private:
  struct answer {
    reading::kind what = reading::kind::unknown;
    bool asked = false;
    bool longer = false;  // the first byte needs more after it
    std::uint8_t size = 0;
    std::array<char, 4> utf8{};
  };

  const answer& one_byte(char byte);
  answer ask(std::string_view sequence);
  static reading reading_of(const answer& known, std::size_t length);

  charset_converter& converter_;
  std::array<answer, 256> one_byte_{};
  std::vector<answer> two_bytes_;  // 65,536 answers, made on first need
};

}  // namespace coin_flip
