// What a converter makes of the shortest sequences in its first state.
#include "game/text/converter_memo.h"

#include <algorithm>
#include <cstring>

#include "game/memory/failure.h"

namespace coin_flip {

// The returned `utf8` points into the memo's own entry, not into `bytes`, so it must not outlive
// the memo.
converter_memo::start converter_memo::read(std::string_view bytes) {
  const auto [known, length] = look_up(bytes);
  return start_of(*known, length);
}

converter_memo::transcribed converter_memo::transcribe(std::string_view bytes,
                                                       std::string_view replacement,
                                                       std::span<char> out) {
  // Whole words of four bytes are copied, each taken in part.
  std::array<char, most_written_per_byte> replacement_word{};
  // Padded with zeros to four bytes, so that the fixed-size copy below may read the whole word
  // however short the replacement is.
  std::copy_n(replacement.begin(), std::min(replacement.size(), replacement_word.size()),
              replacement_word.begin());
  transcribed done;
  // Four bytes are written even for a shorter spelling, hence the room asked for. The next copy
  // overwrites the surplus: after a two-byte character at 0, it starts at 2.
  while (done.read < bytes.size() && out.size() - done.written >= most_written_per_byte) {
    const auto [known, length] = look_up(bytes.substr(done.read));
    if (known->what == start::kind::unknown) {
      // `read` stays before this sequence, so a caller can hand the rest to the converter from
      // there.
      done.stuck = true;
      break;
    }
    const bool malformed = known->what == start::kind::malformed;
    std::memcpy(out.data() + done.written, malformed ? replacement_word.data() : known->utf8.data(),
                most_written_per_byte);
    done.written += malformed ? replacement.size() : known->size;
    // Even where two bytes were looked up, a malformed start uses up one; the second is then
    // looked up as a start itself.
    done.read += malformed ? 1 : length;
  }
  return done;
}

std::pair<const converter_memo::entry*, std::size_t> converter_memo::look_up(
    std::string_view bytes) {
  const entry& one = one_byte(bytes[0]);
  // A lone byte that needs more after it keeps the kind unknown, as nothing here can tell what
  // would follow.
  if (!one.longer || bytes.size() < 2) {
    return {&one, 1};
  }
  if (!two_bytes_) {
    // Zeroed memory reads as entries not asked, of kind unknown, so no constructor need run over
    // the table.
    two_bytes_.reset(static_cast<entry*>(std::calloc(std::size_t{256} * 256, sizeof(entry))));
    if (!two_bytes_) {
      memory_exhausted();
    }
  }
  // The first byte picks a row of 256 and the second a place in it: 0x81 0x40 is entry 129 * 256 +
  // 64 = 33088.
  entry& two = two_bytes_[static_cast<unsigned char>(bytes[0]) * std::size_t{256} +
                          static_cast<unsigned char>(bytes[1])];
  if (!two.asked) {
    two = ask(bytes.substr(0, 2));
  }
  return {&two, 2};
}

const converter_memo::entry& converter_memo::one_byte(char byte) {
  entry& known = one_byte_[static_cast<unsigned char>(byte)];
  if (!known.asked) {
    known = ask({&byte, 1});
  }
  return known;
}

converter_memo::start converter_memo::start_of(const entry& known, std::size_t length) {
  if (known.what == start::kind::character) {
    return {known.what, length, {known.utf8.data(), known.size}};
  }
  return {known.what, known.what == start::kind::malformed ? std::size_t{1} : 0, {}};
}

// A character counts only if the converter gives it whole, holds nothing
// back, and reads it twice over as twice itself: then no state it might
// leave behind changes what follows.
converter_memo::entry converter_memo::ask(std::string_view sequence) {
  entry known{.asked = true};
  std::array<char, 64> out{};
  const auto once = converter_.convert(sequence, out);
  // `read` must be 0: if the first of two bytes converts and the second is at fault, the pair
  // stays unknown.
  if (once.why == charset_converter::stop::malformed && once.read == 0) {
    known.what = start::kind::malformed;
  } else if (once.why == charset_converter::stop::cut_short && once.read == 0) {
    known.longer = true;
  } else if (once.why == charset_converter::stop::done && once.read == sequence.size() &&
             once.written > 0 && once.written <= known.utf8.size() &&
             converter_.flush(std::span{out}.subspan(once.written)).written == 0) {
    std::copy_n(out.begin(), once.written, known.utf8.begin());
    known.size = static_cast<std::uint8_t>(once.written);
    // The doubled text must start from the first state, so that only its second half meets
    // whatever the first half leaves behind.
    converter_.reset();
    std::array<char, 4> twice{};
    std::copy(sequence.begin(), sequence.end(), twice.begin());
    std::copy(sequence.begin(), sequence.end(), twice.begin() + sequence.size());
    const auto again = converter_.convert({twice.data(), 2 * sequence.size()}, out);
    const std::string_view expected{known.utf8.data(), known.size};
    // A two-byte spelling must come out as four bytes whose halves both equal it; otherwise the
    // entry stays unknown.
    if (again.why == charset_converter::stop::done &&
        again.written == std::size_t{2} * known.size &&
        std::string_view(out.data(), known.size) == expected &&
        std::string_view(out.data() + known.size, known.size) == expected) {
      known.what = start::kind::character;
    }
  }
  // Reached on each path, failed conversions included, so that the next question also starts from
  // the first state.
  converter_.reset();
  return known;
}

}  // namespace coin_flip
