// What a converter makes of the shortest sequences in its first state, asked
// of it once each, so that a line dense with malformed bytes need not call
// it for every character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "game/text/charset_converter.h"

namespace coin_flip {

class converter_memo {
 public:
  // What the start of a text is, read from the first state.
  struct start {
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
  start read(std::string_view bytes);
  // What the converter makes of the start of `bytes`, written to `out`, for
  // as long as each sequence is one that read() knows, with `replacement`
  // (at most four bytes) for each malformed byte: at most four bytes written
  // for each read. Stops where less room than that is left, or `stuck` at a
  // sequence that only the converter can tell.
  struct transcribed {
    std::size_t read = 0;
    std::size_t written = 0;
    bool stuck = false;
  };
  transcribed transcribe(std::string_view bytes, std::string_view replacement, std::span<char> out);
  static constexpr std::size_t most_written_per_byte = 4;

 private:
  struct entry {
    start::kind what = start::kind::unknown;
    bool asked = false;
    bool longer = false;  // the first byte needs more after it
    std::uint8_t size = 0;
    std::array<char, 4> utf8{};
  };

  // The entry for the start of `bytes` (not empty), and how many bytes it reads.
  std::pair<const entry*, std::size_t> look_up(std::string_view bytes);
  const entry& one_byte(char byte);
  entry ask(std::string_view sequence);
  static start start_of(const entry& known, std::size_t length);

  charset_converter& converter_;
  std::array<entry, 256> one_byte_{};
  struct free_entries {
    void operator()(entry* entries) const {
      std::free(entries);
    }
  };
  // 65,536 entries, made on first need, each zero (not asked) at first.
  std::unique_ptr<entry[], free_entries> two_bytes_;
};

}  // namespace coin_flip
