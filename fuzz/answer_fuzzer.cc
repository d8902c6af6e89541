// Text to the answer of the replay question: yes and no are exactly the texts
// whose full lowercase mapping is "yes" or "no", and every answer gets exactly
// one reply.
#include <unicode/ustring.h>

#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "game/course.h"
#include "game/text/text.h"
#include "tests/console/fake_console.h"
#include "tests/fixed_coin.h"

namespace coin_flip::fuzzing {
namespace {

// The lowercase mapping straight from ICU, through UTF-16, with no shortcut.
std::u16string full_lowercase(std::string_view text) {
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &error);
  std::u16string utf16(static_cast<std::size_t>(length), u'\0');
  error = U_ZERO_ERROR;
  u_strFromUTF8WithSub(utf16.data(), length, nullptr, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &error);
  error = U_ZERO_ERROR;
  const int32_t lower_length = u_strToLower(nullptr, 0, utf16.data(), length, "", &error);
  std::u16string lower(static_cast<std::size_t>(lower_length), u'\0');
  error = U_ZERO_ERROR;
  u_strToLower(lower.data(), lower_length, utf16.data(), length, "", &error);
  return lower;
}

}  // namespace
}  // namespace coin_flip::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coin_flip;
  using namespace coin_flip::fuzzing;
  const std::string response = console_text(data, size);

  const std::u16string lower = full_lowercase(response);
  const answer expected = lower == u"no"    ? answer::no
                          : lower == u"yes" ? answer::yes
                                            : answer::other;
  check(read_answer(response) == expected, "the answer is what the full lowercase mapping gives");

  // One flip, the fuzzed answer, and then no: the reply to the answer sits
  // between the first question and the next thing the game says.
  testing::fake_console console{{"7", response, "no"}};
  auto tosser = testing::coin_showing({heads});
  play_game(console, tosser);
  const std::string question = "Do you want to run the app again? (yes/no) ";
  const auto after = console.output().find(question) + question.size();
  const std::string rest = console.output().substr(after);
  switch (expected) {
    case answer::no:
      check(rest == "Exiting the application.\n", "no ends the game");
      break;
    case answer::yes:
      check(rest.starts_with("Running application again...\nGuess the coin flip!\n"),
            "yes plays again");
      break;
    case answer::other:
      check(rest == "Invalid response. Please enter 'yes' or 'no'.\n" + question +
                        "Exiting the application.\n",
            "anything else is refused and asked again");
      break;
  }
  return 0;
}
