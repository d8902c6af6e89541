// The characters of a text as the game reads them, for tests to compare.
#pragma once

#include <string>
#include <string_view>

#include "game/text/text.h"

namespace coin_flip::testing {

inline std::u32string characters_of(std::string_view text) {
  std::u32string characters;
  for (std::size_t pos = 0; pos < text.size();) {
    characters.push_back(next_character(text, pos));
  }
  return characters;
}

}  // namespace coin_flip::testing
