// The one way out when the game cannot go on.
#include "game/memory/failure.h"

#include <cstdio>
#include <cstdlib>

namespace coin_flip {
namespace {

// Before the console is made there is nothing to write but why.
void say_why(const char* what, int error) {
  if (error != 0) {
    static_cast<void>(std::fprintf(stderr, "coin_flip: %s (error %d)\n", what, error));
  } else {
    static_cast<void>(std::fprintf(stderr, "coin_flip: %s\n", what));
  }
}

failure_end the_end = say_why;

}  // namespace

void fail(const char* what, int error) {
  // A failure while the game ends (memory, say, while the last output is
  // written) is only said: the end already under way cannot be begun again.
  const failure_end end = the_end;
  the_end = say_why;
  end(what, error);
  std::_Exit(EXIT_FAILURE);
}

void memory_exhausted() {
  fail("memory exhausted");
}

void end_failures_with(failure_end end) {
  the_end = end;
}

}  // namespace coin_flip
