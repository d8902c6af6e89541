// Cases of decoding the console's bytes into text, read the same whole and
// in slices; each platform's file adds the character sets it converts.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/text/text_form.h"

namespace coin_flip::testing {

struct decode_case {
  const char* charset;
  std::string bytes;
  std::u32string characters;  // as the game reads the decoded text
  text_form form{};           // UTF-16's, where the input's mark said so
};

inline void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.charset;
  if (c.form.utf16) {
    *os << (c.form.utf16 == std::endian::big ? ", UTF-16BE" : ", UTF-16LE");
  }
  *os << ' ' << ::testing::PrintToString(c.bytes);
}

class decode_test : public ::testing::TestWithParam<decode_case> {};

}  // namespace coin_flip::testing
