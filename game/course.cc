// Reading the answer to the replay question.
#include "game/course.h"

#include "game/text/text.h"

namespace coin_flip {
namespace {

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
  if (ascii_lowercases_to(response, "yes")) {
    return answer::yes;
  }
  if (ascii_lowercases_to(response, "no")) {
    return answer::no;
  }
  if (is_ascii(response)) {
    return answer::other;
  }
  return read_answer_beyond_ascii(response);
}

}  // namespace coin_flip
