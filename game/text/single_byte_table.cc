// A single-byte character set as 256 spellings.
#include "game/text/single_byte_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/text/byte_words.h"
#include "game/text/utf8.h"

namespace coin_flip {
namespace {

// Two spellings, each `size` bytes of a word of four as read from memory, as
// one word whose first size + size bytes in memory are the two in order.
std::uint64_t joined(std::uint32_t first, std::uint32_t first_size, std::uint32_t second) {
  if constexpr (std::endian::native == std::endian::little) {
    return first | std::uint64_t{second} << (8 * first_size);
  } else {
    return std::uint64_t{first} << 32U | std::uint64_t{second} << (32 - 8 * first_size);
  }
}

// How many characters UTF-8 `text` holds: its bytes that start one.
std::size_t characters_in(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return !is_continuation_byte(byte); }));
}

}  // namespace

std::optional<single_byte_table> single_byte_table::of(converter_memo& memo,
                                                       std::string_view replacement) {
  single_byte_table table;
  for (std::size_t code = 0; code < table.spellings_.size(); ++code) {
    const char byte = static_cast<char>(code);
    const converter_memo::start start = memo.read({&byte, 1});
    std::string_view utf8;
    if (start.what == converter_memo::start::kind::character && start.length == 1 &&
        characters_in(start.utf8) == 1) {
      utf8 = start.utf8;
    } else if (start.what == converter_memo::start::kind::malformed) {
      utf8 = replacement;
    } else {
      return std::nullopt;  // a longer sequence, or one only the converter can tell
    }
    std::array<char, 4> bytes{};
    if (utf8.size() > bytes.size()) {
      return std::nullopt;  // more than a character can be
    }
    std::copy(utf8.begin(), utf8.end(), bytes.begin());
    std::uint32_t spelt = 0;
    std::memcpy(&spelt, bytes.data(), bytes.size());
    table.spellings_[code] = spelt | std::uint64_t{utf8.size()} << 32U;
    if (utf8.size() == 2) {
      std::memcpy(&table.two_bytes_[code], utf8.data(), 2);
    }
    table.most_per_byte_ = std::max<std::size_t>(table.most_per_byte_, utf8.size());
    table.ascii_as_itself_ =
        table.ascii_as_itself_ && (code >= 0x80 || utf8 == std::string_view{&byte, 1});
  }
  return table;
}

// The two-byte spellings of the eight bytes at `at`, four to a word, each
// word as memory holds them first to last.
std::array<std::uint64_t, 2> single_byte_table::two_byte_words(const char* at) const {
  constexpr std::size_t lanes = sizeof(std::uint64_t) / sizeof(std::uint16_t);
  std::array<std::uint64_t, 2> words{};
  for (std::size_t byte = 0; byte < words.size() * lanes; ++byte) {
    const auto lane = static_cast<unsigned>(
        std::endian::native == std::endian::little ? byte % lanes : lanes - 1 - byte % lanes);
    words[byte / lanes] |= std::uint64_t{two_bytes_[static_cast<unsigned char>(at[byte])]}
                           << (16 * lane);
  }
  return words;
}

std::size_t single_byte_table::size_in_bytes(std::string_view text) {
  return characters_in(text);
}

// Eight bytes at a time: as they stand where they are ASCII and the set
// spells ASCII as ASCII; as sixteen where each is two bytes of UTF-8 (a
// script's letters), the eight in two words of four; else their eight
// spellings, each read before any is written (a byte written could be one of
// the table's, as far as the compiler knows, which would then read it
// again), joined two by two into words that are written whole, each over
// the room the one before did not need.
std::size_t single_byte_table::to_utf8(std::string_view bytes, char* out) const {
  constexpr std::size_t block = sizeof(std::uint64_t);
  char* const first = out;
  std::size_t at = 0;
  const auto word_at = [&bytes](std::size_t from) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + from, sizeof word);
    return word;
  };
  const auto is_ascii = [](std::uint64_t word) { return (word & every_byte(0x80)) == 0; };
  const auto all_two_bytes = [](const std::array<std::uint64_t, 2>& pairs) {
    return (pairs[0] & pairs[1] & every_byte(0x80)) == every_byte(0x80);
  };
  while (bytes.size() - at >= block) {
    std::uint64_t word = word_at(at);
    if (ascii_as_itself_ && is_ascii(word)) {
      do {
        std::memcpy(out, &word, sizeof word);
        out += block;
        at += block;
      } while (bytes.size() - at >= block && is_ascii(word = word_at(at)));
      continue;
    }
    std::array<std::uint64_t, 2> pairs = two_byte_words(bytes.data() + at);
    if (all_two_bytes(pairs)) {
      do {
        std::memcpy(out, pairs.data(), sizeof pairs);
        out += sizeof pairs;
        at += block;
      } while (bytes.size() - at >= block &&
               all_two_bytes(pairs = two_byte_words(bytes.data() + at)));
      continue;
    }
    std::array<std::uint64_t, block> spellings{};
    for (std::size_t byte = 0; byte < spellings.size(); ++byte) {
      spellings[byte] = spellings_[static_cast<unsigned char>(bytes[at + byte])];
    }
    for (std::size_t pair = 0; pair < spellings.size(); pair += 2) {
      const std::uint64_t front = spellings[pair];
      const std::uint64_t back = spellings[pair + 1];
      const std::uint64_t both = joined(utf8_of(front), size_of(front), utf8_of(back));
      std::memcpy(out, &both, sizeof both);
      out += size_of(front) + size_of(back);
    }
    at += block;
  }
  for (; at < bytes.size(); ++at) {
    const std::uint64_t spelling = spellings_[static_cast<unsigned char>(bytes[at])];
    const std::uint32_t spelt = utf8_of(spelling);
    std::memcpy(out, &spelt, sizeof spelt);
    out += size_of(spelling);
  }
  return static_cast<std::size_t>(out - first);
}

}  // namespace coin_flip
