// Cases of decoding the console's bytes into text, read the same whole and
// in slices; each platform's file adds the character sets it converts.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace coin_flip::testing {

struct decode_case {
  const char* charset;
  std::string bytes;
  std::u32string characters;  // as the game reads the decoded text
};

inline void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.charset << ' ' << ::testing::PrintToString(c.bytes);
}

class decode_test : public ::testing::TestWithParam<decode_case> {};

}  // namespace coin_flip::testing
