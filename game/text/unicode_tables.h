// The Unicode Character Database's tables that the game needs, made by
// tools/make_unicode_tables.py into unicode_tables.cc. Each covers the
// characters beyond ASCII, sorted by code point.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace coin_flip::unicode_tables {

struct code_point_range {
  char32_t first;
  char32_t last;
};

// From `first` to `last`, every `stride`-th character lowercases to itself
// plus `delta`; the characters between are left as they are.
struct lowercase_run {
  char32_t first;
  char32_t last;
  std::int32_t delta;
  std::uint32_t stride;
};

// A character that lowercases to more than one; `lower` ends early at a 0.
struct lowercase_expansion {
  char32_t c;
  std::array<char32_t, 3> lower;
};

// The Unicode version of the tables, such as "15.0.0".
extern const std::string_view unicode_version;
// The characters whose Numeric_Type is Decimal, Digit or Numeric.
extern const std::span<const code_point_range> numeric;
// The decimal digits come in runs of ten, worth 0 to 9: the first of each.
extern const std::span<const char32_t> decimal_zeros;
// The full lowercase mapping, where it is one character.
extern const std::span<const lowercase_run> lowercase_runs;
// The full lowercase mapping, where it is more than one character.
extern const std::span<const lowercase_expansion> lowercase_expansions;

}  // namespace coin_flip::unicode_tables
