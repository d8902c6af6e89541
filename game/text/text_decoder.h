// Bytes in the console's character set into UTF-8 text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/memory/byte_buffer.h"
#include "game/text/charset_converter.h"
#include "game/text/converter_memo.h"
#include "game/text/single_byte_table.h"

namespace coin_flip {

// Turns bytes in a character set into UTF-8 text in which each malformed
// sequence stands for U+FFFD, as next_character() reads it. NUL is an
// ordinary character.
// - UTF-8, and the plain ASCII that the C locale names, are read in place:
//   nothing is converted or copied, malformed or not.
// - Text that the console has made UTF-8 (from UTF-16) is read in place too.
// - Any other set is converted by the platform, each sequence that is not a
//   character there becoming U+FFFD; where the set spells ASCII as ASCII,
//   text of ASCII alone is read in place. A set of single bytes without
//   state is read through a table of what the platform makes of each byte.
// - In a set that the platform cannot convert, every byte beyond ASCII is U+FFFD.
class text_decoder {
 public:
  // The converter is given at most `slice_size` bytes at a time (less in
  // tests), so that no platform's converter counts beyond what it can.
  // `charset` is a C string that outlives the decoder.
  explicit text_decoder(const char* charset, std::size_t slice_size = std::size_t{1} << 30);

  // `bytes` as text: the bytes themselves where they can be read as they
  // are, or else a conversion that stays good until the next call.
  // `known_ascii`: the caller has seen that they are ASCII alone.
  std::string_view decode(std::string_view bytes, bool known_ascii = false) {
    if (reads_in_place()) {
      return bytes;
    }
    return decode_otherwise(bytes, known_ascii);
  }

  // Opens the set's converter, and makes its table, now rather than on
  // first need: for a process that will soon open nothing. A set read as it
  // stands needs none.
  void open_converter_ahead() {
    if (way_ != way::as_it_stands && !converter_) {
      open_converter();
    }
  }

  // Whether every text is read as it stands: decode() returns its bytes.
  bool reads_in_place() const {
    return way_ == way::as_it_stands;
  }

  // Whether a text of ASCII alone is read as it stands: decode() returns
  // its bytes. Opens the converter, where it may.
  bool reads_ascii_in_place();

  // From now on, a text that is valid UTF-8 is read as UTF-8, whatever the
  // set. Windows does this for a pipe or a file, which may carry either.
  void read_valid_utf8_first() {
    if (way_ == way::in_the_set) {
      way_ = way::utf8_or_the_set;
    }
  }

  // Whether a text of UTF-8 is read as UTF-8: where its byte-order mark
  // starts the input, the mark is no part of the text.
  bool reads_utf8() const {
    return way_ != way::in_the_set;
  }

  // The table of the set, where every text is read in the set and the set
  // has one: then the console may make its input UTF-8 as it is read, and
  // read_utf8(). Null for any other set.
  const single_byte_table* table_of_the_set();

  // From now on, every text is valid UTF-8, whatever the set: the console
  // has made it so (from UTF-16, or through the set's table), and it is
  // read in place.
  void read_utf8() {
    way_ = way::as_it_stands;
  }

 private:
  std::string_view decode_otherwise(std::string_view bytes, bool known_ascii);
  std::string_view decode_single_bytes(std::string_view bytes);
  void open_converter();
  bool spells_ascii_as_ascii();
  std::string_view convert(std::string_view bytes);
  void read_known_bytes(std::string_view& rest);
  void let_go_of_held_back();
  std::string_view ascii_only(std::string_view bytes);
  void append(std::string_view text);
  void reserve_after_text(std::size_t size);
  std::span<char> room();

  // How a text is read: as it stands, in UTF-8 (or ASCII, or made UTF-8 by
  // the console); as UTF-8 where it is valid UTF-8, else in the set; or in
  // the set.
  enum class way { as_it_stands, utf8_or_the_set, in_the_set };

  const char* charset_;
  std::size_t slice_size_;
  way way_;
  std::optional<charset_converter> converter_;  // opened on first need, or ahead
  bool ascii_reads_in_place_ = false;           // in the set, once the converter is open
  std::optional<converter_memo> memo_;
  std::optional<single_byte_table> single_bytes_;  // made with the converter, where the set has one
  byte_buffer converted_;
};

}  // namespace coin_flip
