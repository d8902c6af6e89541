// The categories of a UTF-8 decoder stress test, read as the console reads
// them: none is ever a digit, a yes or a no, and each gets the fixed reply.
// Each sequence is tried alone and next to digits and to the letters of yes
// and no, so that a decoder that swallowed a neighbour would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/coin_flip.h"
#include "game/course.h"
#include "game/text/text_decoder.h"
#include "tests/console/fake_console.h"
#include "tests/fixed_coin.h"

namespace coin_flip {
namespace {

struct malformed_case {
  const char* category;
  std::string bytes;
};

void PrintTo(const malformed_case& c, std::ostream* os) {
  *os << c.category << " " << ::testing::PrintToString(c.bytes);
}

std::vector<malformed_case> malformed_sequences() {
  std::vector<malformed_case> cases = {
      {"unexpected continuation", "\x80"},
      {"unexpected continuation", "\xbf"},
      {"unexpected continuation", "\x80\xbf\x80"},
      {"unexpected continuation", "\xb1"},  // the last byte of a "1" cut loose
      {"lonely start", "\xc0"},
      {"lonely start", "\xdf"},
      {"lonely start", "\xe0"},
      {"lonely start", "\xef"},
      {"lonely start", "\xf0"},
      {"lonely start", "\xf7"},
      {"lonely start", "\xf8"},
      {"lonely start", "\xfb"},
      {"lonely start", "\xfc"},
      {"lonely start", "\xfd"},
      {"missing last byte", "\xc2"},
      {"missing last byte", "\xdf"},
      {"missing last byte", "\xe2\x82"},
      {"missing last byte", "\xef\xbf"},
      {"missing last byte", "\xf0\x9f\x98"},
      {"missing last byte", "\xf4\x8f\xbf"},
      {"missing last byte", "\xc2\xe2\x82\xf0\x9f\x98"},  // several, back to back
      {"impossible byte", "\xfe"},
      {"impossible byte", "\xff"},
      {"impossible byte", "\xfe\xfe\xff\xff"},
      {"encoded surrogate", "\xed\xa0\x80"},
      {"encoded surrogate", "\xed\xad\xbf"},
      {"encoded surrogate", "\xed\xae\x80"},
      {"encoded surrogate", "\xed\xaf\xbf"},
      {"encoded surrogate", "\xed\xb0\x80"},
      {"encoded surrogate", "\xed\xbe\x80"},
      {"encoded surrogate", "\xed\xbf\xbf"},
      {"encoded surrogate pair", "\xed\xa0\x80\xed\xb0\x80"},
      {"encoded surrogate pair", "\xed\xaf\xbf\xed\xbf\xbf"},
      {"noncharacter", "\xef\xbf\xbe"},      // U+FFFE
      {"noncharacter", "\xef\xbf\xbf"},      // U+FFFF
      {"noncharacter", "\xef\xb7\x90"},      // U+FDD0
      {"noncharacter", "\xef\xb7\xaf"},      // U+FDEF
      {"noncharacter", "\xf0\x9f\xbf\xbe"},  // U+1FFFE
      {"noncharacter", "\xf4\x8f\xbf\xbf"},  // U+10FFFF
      {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
      {"beyond U+10FFFF", "\xf7\xbf\xbf\xbf"},
  };
  // Overlong forms: each of these characters in every longer encoding.
  for (const char ascii : {'1', '2', '/', '\0'}) {
    const auto c = static_cast<unsigned char>(ascii);
    const auto cont = [](unsigned bits) { return static_cast<char>(0x80 | (bits & 0x3f)); };
    cases.push_back({"overlong", {static_cast<char>(0xc0 | (c >> 6)), cont(c)}});
    cases.push_back({"overlong", {'\xe0', cont(c >> 6), cont(c)}});
    cases.push_back({"overlong", {'\xf0', '\x80', cont(c >> 6), cont(c)}});
    cases.push_back({"overlong", {'\xf8', '\x80', '\x80', cont(c >> 6), cont(c)}});
    cases.push_back({"overlong", {'\xfc', '\x80', '\x80', '\x80', cont(c >> 6), cont(c)}});
  }
  return cases;
}

class malformed_test : public ::testing::TestWithParam<malformed_case> {};

std::string decoded(std::string_view bytes) {
  text_decoder decoder{"UTF-8"};
  return std::string{decoder.decode(bytes)};
}

std::string reply_to(const std::string& guess) {
  testing::fake_console console{{guess}};
  auto tosser = testing::coin_showing({heads});
  play_coin_flip(console, tosser, first_flip_prompt);
  return console.output().substr(console.output().find(first_flip_prompt) +
                                 first_flip_prompt.size());
}

TEST_P(malformed_test, is_never_a_digit_a_yes_or_a_no) {
  const std::string& bytes = GetParam().bytes;
  for (const std::string& guess : {bytes, "1" + bytes, bytes + "1", "2" + bytes, bytes + "2"}) {
    const std::string text = decoded(guess);
    EXPECT_EQ(read_guess(text), guess_reading::not_a_number) << ::testing::PrintToString(guess);
    EXPECT_EQ(reply_to(text), "Please, Enter a number \n") << ::testing::PrintToString(guess);
  }
  for (const std::string& response :
       {bytes, "yes" + bytes, bytes + "no", "y" + bytes + "es", "n" + bytes + "o"}) {
    EXPECT_EQ(read_answer(decoded(response)), answer::other) << ::testing::PrintToString(response);
  }
}

INSTANTIATE_TEST_SUITE_P(utf8_stress, malformed_test, ::testing::ValuesIn(malformed_sequences()));

}  // namespace
}  // namespace coin_flip
