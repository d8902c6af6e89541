// Reading the answer to the replay question beyond ASCII.
#include "game/course.h"

#include "game/text/text.h"

namespace coin_flip {

answer read_answer_beyond_ascii(std::string_view response) {
  if (lowercases_to(response, "no")) {
    return answer::no;
  }
  if (lowercases_to(response, "yes")) {
    return answer::yes;
  }
  return answer::other;
}

}  // namespace coin_flip
