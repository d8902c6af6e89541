// Unicode for the game, from the generated tables.
#include "game/text/text.h"

#include <algorithm>

#include "game/text/unicode_tables.h"

namespace coin_flip {
namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The last entry of a table sorted by `first` whose `first` is at most `c`.
template <typename Table, typename First>
auto last_at_or_before(const Table& table, char32_t c, First first) {
  const auto after =
      std::upper_bound(table.begin(), table.end(), c,
                       [&](char32_t key, const auto& entry) { return key < first(entry); });
  return after == table.begin() ? table.end() : after - 1;
}

}  // namespace

namespace detail {

// The well-formed sequences are those of the Unicode Standard's table 3-7: a
// lead byte tells how many bytes follow and bounds the first of them.
char32_t next_non_ascii_character(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  int following = 0;
  char32_t c = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1;
    c = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2;
    c = lead & 0x0FU;
    low = lead == 0xE0 ? 0xA0 : low;    // no overlong forms
    high = lead == 0xED ? 0x9F : high;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3;
    c = lead & 0x07U;
    low = lead == 0xF0 ? 0x90 : low;    // no overlong forms
    high = lead == 0xF4 ? 0x8F : high;  // nothing beyond U+10FFFF
  } else {
    return replacement_character;
  }
  for (; following > 0; --following, low = 0x80, high = 0xBF) {
    if (pos == text.size()) {
      return replacement_character;
    }
    const auto next = static_cast<unsigned char>(text[pos]);
    if (next < low || next > high) {
      return replacement_character;  // the bytes so far are one malformed sequence
    }
    c = (c << 6U) | (next & 0x3FU);
    ++pos;
  }
  return c;
}

int non_ascii_decimal_digit_value(char32_t c) {
  const auto zero =
      last_at_or_before(unicode_tables::decimal_zeros, c, [](char32_t z) { return z; });
  if (zero == unicode_tables::decimal_zeros.end() || c - *zero > 9) {
    return -1;
  }
  return static_cast<int>(c - *zero);
}

bool non_ascii_is_numeric(char32_t c) {
  const auto range =
      last_at_or_before(unicode_tables::numeric, c, [](const auto& entry) { return entry.first; });
  return range != unicode_tables::numeric.end() && c <= range->last;
}

}  // namespace detail

lowercase::lowercase(char32_t c) : chars_{c} {
  if (c < 0x80) {
    chars_[0] = static_cast<char32_t>(ascii_lower(static_cast<char>(c)));
    return;
  }
  const auto& expansions = unicode_tables::lowercase_expansions;
  const auto expansion =
      last_at_or_before(expansions, c, [](const auto& entry) { return entry.c; });
  if (expansion != expansions.end() && expansion->c == c) {
    chars_ = expansion->lower;
    size_ =
        static_cast<std::size_t>(std::find(chars_.begin(), chars_.end(), U'\0') - chars_.begin());
    return;
  }
  const auto run = last_at_or_before(unicode_tables::lowercase_runs, c,
                                     [](const auto& entry) { return entry.first; });
  if (run != unicode_tables::lowercase_runs.end() && c <= run->last &&
      (c - run->first) % run->stride == 0) {
    chars_[0] = static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
  }
}

bool is_valid_utf8(std::string_view text) {
  if (is_ascii(text)) {
    return true;
  }
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (next_character(text, pos) == replacement_character &&
        text.substr(start, pos - start) != replacement_character_utf8) {
      return false;  // a malformed sequence, not a U+FFFD spelt out
    }
  }
  return true;
}

bool lowercases_to(std::string_view text, std::string_view lower) {
  // A match byte for byte is a match; otherwise only text beyond ASCII may still match.
  if (ascii_lowercases_to(text, lower)) {
    return true;
  }
  if (is_ascii(text)) {
    return false;
  }
  std::size_t lower_pos = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    for (const char32_t c : lowercase(next_character(text, pos))) {
      if (lower_pos == lower.size() || next_character(lower, lower_pos) != c) {
        return false;
      }
    }
  }
  return lower_pos == lower.size();
}

}  // namespace coin_flip
