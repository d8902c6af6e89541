// Bytes in the console's character set into UTF-8 text.
#include "game/text/text_decoder.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/text/text.h"

namespace coin_flip {
namespace {

// The size of `count` U+FFFDs, counted so as never to wrap: at worst the
// largest size, which no buffer can hold.
std::size_t size_of_replacements(std::size_t count) {
  static_assert(replacement_character_utf8.size() == 3);
  return byte_buffer::sum(count, byte_buffer::sum(count, count));
}

// Room enough for any one step of a converter, its flush included.
constexpr std::size_t step_room = 64;

// "UTF-8", "utf8" and "UTF_8" name one set: `name` is `plain` (small letters
// and digits) when compared without case or punctuation.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
bool is_named(std::string_view name, std::string_view plain) {
  std::size_t matched = 0;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      continue;
    }
    if (matched == plain.size() ||
        std::tolower(static_cast<unsigned char>(c)) != static_cast<unsigned char>(plain[matched])) {
      return false;
    }
    ++matched;
  }
  return matched == plain.size();
}

bool names_utf8_or_ascii(std::string_view charset) {
  // The C and POSIX locales name plain ASCII; what their users type is UTF-8.
  static constexpr std::array<std::string_view, 4> names = {"utf8", "ansix341968", "usascii",
                                                            "ascii"};
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view plain) { return is_named(charset, plain); });
}

}  // namespace

text_decoder::text_decoder(const char* charset, std::size_t slice_size)
    : charset_(charset),
      slice_size_(slice_size),
      way_(names_utf8_or_ascii(charset_) ? way::as_it_stands : way::in_the_set) {}

bool text_decoder::reads_ascii_in_place() {
  if (way_ != way::in_the_set) {
    return true;  // ASCII is UTF-8
  }
  if (!converter_) {
    open_converter();
  }
  return ascii_reads_in_place_;
}

std::string_view text_decoder::decode_otherwise(std::string_view bytes, bool known_ascii) {
  // The last conversion's memory goes back before any line is returned, so
  // that no line's memory depends on the lines before it.
  converted_.clear();
  converted_.shrink(0);
  if (way_ == way::utf8_or_the_set && (known_ascii || is_valid_utf8(bytes))) {
    return bytes;
  }
  if (!converter_) {
    open_converter();
  }
  if (ascii_reads_in_place_ && (known_ascii || is_ascii(bytes))) {
    return bytes;
  }
  if (single_bytes_) {
    return decode_single_bytes(bytes);
  }
  return converter_->can_convert() ? convert(bytes) : ascii_only(bytes);
}

const single_byte_table* text_decoder::table_of_the_set() {
  if (way_ != way::in_the_set) {
    return nullptr;
  }
  if (!converter_) {
    open_converter();
  }
  return single_bytes_ ? &*single_bytes_ : nullptr;
}

std::string_view text_decoder::decode_single_bytes(std::string_view bytes) {
  // Room is reserved, not written: only the pages the text fills are touched.
  converted_.reserve(single_bytes_->room_for(bytes.size()));
  converted_.add(single_bytes_->to_utf8(bytes, converted_.data()));
  return {converted_.data(), converted_.size()};
}

// Opened on first need, unless ahead: a session in a UTF-8 locale never
// opens one.
void text_decoder::open_converter() {
  converter_.emplace(charset_);
  memo_.emplace(*converter_);
  ascii_reads_in_place_ = !converter_->can_convert() || spells_ascii_as_ascii();
  if (converter_->can_convert()) {
    converter_->reset();  // the memo asks from the first state
    single_bytes_ = single_byte_table::of(*memo_, replacement_character_utf8);
  }
}

// Whether each ASCII byte alone converts to itself. Sets that do not (such as
// TCVN5712-1, whose control codes are letters, or the stateful ISO-2022 sets)
// convert every text.
bool text_decoder::spells_ascii_as_ascii() {
  for (int code = 0; code < 0x80; ++code) {
    const char byte = static_cast<char>(code);
    std::array<char, step_room> out{};
    converter_->reset();
    const auto converted = converter_->convert({&byte, 1}, out);
    const auto flushed = converter_->flush(std::span{out}.subspan(converted.written));
    const bool same = converted.why == charset_converter::stop::done &&
                      flushed.why == charset_converter::stop::done &&
                      converted.written + flushed.written == 1 && out[0] == byte;
    if (!same) {
      return false;
    }
  }
  return true;
}

// Each sequence that is not a character becomes U+FFFD, and conversion goes
// on after its first byte. A sequence cut by a slice's end is given
// again with the next slice; one cut by the end of the text is not a character either, though the C
// library says so before it looks at its bytes.
std::string_view text_decoder::convert(std::string_view bytes) {
  converter_->reset();
  converted_.reserve(bytes.size() + step_room);
  std::string_view rest = bytes;
  std::size_t slice = slice_size_;
  while (!rest.empty()) {
    const std::string_view input = rest.substr(0, slice);
    const auto [read, written, why] = converter_->convert(input, room());
    converted_.add(written);
    rest.remove_prefix(read);
    slice = slice_size_;
    const bool cut_by_the_end =
        why == charset_converter::stop::cut_short && input.size() == rest.size() + read;
    if (why == charset_converter::stop::malformed || cut_by_the_end) {
      let_go_of_held_back();
      append(replacement_character_utf8);
      rest.remove_prefix(1);
      read_known_bytes(rest);
    } else if (why == charset_converter::stop::cut_short) {
      slice = std::max(slice_size_, input.size() - read + 1);
    } else if (why == charset_converter::stop::output_full) {
      converted_.reserve(byte_buffer::sum(converted_.capacity(), rest.size() + step_room));
    }
  }
  let_go_of_held_back();
  return {converted_.data(), converted_.size()};
}

// After a malformed sequence the converter is in its first state, where
// what it makes of short sequences is remembered: a run of malformed bytes,
// or of them and such sequences, costs no call to it. Room is made for a
// piece of them at a time, not for each.
void text_decoder::read_known_bytes(std::string_view& rest) {
  constexpr std::size_t piece = std::size_t{16} * 1024;
  for (;;) {
    reserve_after_text(converter_memo::most_written_per_byte * std::min(rest.size(), piece));
    const auto done = memo_->transcribe(rest, replacement_character_utf8, room());
    converted_.add(done.written);
    rest.remove_prefix(done.read);
    if (done.stuck || rest.empty()) {
      return;
    }
  }
}

// What the converter holds back comes before what follows it: a U+FFFD, or
// the end of the line.
void text_decoder::let_go_of_held_back() {
  for (;;) {
    const auto flushed = converter_->flush(room());
    converted_.add(flushed.written);
    if (flushed.why == charset_converter::stop::done) {
      return;
    }
    converted_.reserve(converted_.capacity() + step_room);
  }
}

std::string_view text_decoder::ascii_only(std::string_view bytes) {
  const auto beyond_ascii =
      static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
      }));
  converted_.reserve(
      byte_buffer::sum(bytes.size() - beyond_ascii, size_of_replacements(beyond_ascii)));
  for (const char byte : bytes) {
    append(static_cast<unsigned char>(byte) < 0x80 ? std::string_view{&byte, 1}
                                                   : replacement_character_utf8);
  }
  return {converted_.data(), converted_.size()};
}

void text_decoder::append(std::string_view text) {
  reserve_after_text(text.size());
  std::copy(text.begin(), text.end(), converted_.data() + converted_.size());
  converted_.add(text.size());
}

void text_decoder::reserve_after_text(std::size_t size) {
  converted_.reserve(byte_buffer::sum(converted_.size(), size));
}

// Room after the converted text, enough for any one step of the converter.
std::span<char> text_decoder::room() {
  reserve_after_text(step_room);
  return {converted_.data() + converted_.size(), converted_.capacity() - converted_.size()};
}

}  // namespace coin_flip
