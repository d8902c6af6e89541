// Reading the answer to the replay question.
#include "game/course.h"

#include <algorithm>

#include "game/text/text.h"

namespace coin_flip {
namespace {

// Whether ASCII `text` is `lower` in any case. A byte ORed with 0x20 is the
// small letter only for that letter and its capital.
bool is_ascii_word(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(),
                    [](char c, char lower_c) { return (c | 0x20) == lower_c; });
}

// Beyond ASCII, "yes" and "no" are told by lowercasing; kept apart, so that
// the common answers are read without its costs.
[[gnu::noinline]] answer read_answer_beyond_ascii(std::string_view response) {
  if (lowercases_to(response, "no")) {
    return answer::no;
  }
  if (lowercases_to(response, "yes")) {
    return answer::yes;
  }
  return answer::other;
}

}  // namespace

answer read_answer(std::string_view response) {
  // Lowercasing never turns a character into nothing, so a text of more than
  // three characters (twelve bytes) can never become "yes" or "no".
  if (response.size() > 12) {
    return answer::other;
  }
  // Most answers are ASCII, which lowercases letter by letter.
  if (is_ascii_word(response, "yes")) {
    return answer::yes;
  }
  if (is_ascii_word(response, "no")) {
    return answer::no;
  }
  if (is_ascii(response)) {
    return answer::other;
  }
  return read_answer_beyond_ascii(response);
}

}  // namespace coin_flip
