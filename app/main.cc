// The coin_flip program: the game on the process's own console, every side
// from the system's cryptographic generator.
#include <new>

#include "app/sandbox.h"
#include "game/coin_tosser.h"
#include "game/console/stdio_console.h"
#include "game/course.h"
#include "game/memory/failure.h"
#include "game/system_random.h"

// Apart from main(), and seen from outside this file: the compiler takes a
// function that only main() calls to run once, and builds its loop for size.
int play_on_the_process_console();
int play_on_the_process_console() {
  using namespace coin_flip;
  // Nothing is thrown: memory running out, like every failure, ends the game
  // where it happens (game/memory/failure.h).
  std::set_new_handler(memory_exhausted);
  stdio_console console;
  // A word for every 32 sides; the game seeds nothing, so no side can be
  // worked out from others.
  system_random random;
  coin_tosser coin{[&random] { return random.next_word(); }};
  // From here on, a fault anywhere in the game can do no more than the game does.
  enter_sandbox();
  play_game(console, coin);
  return console.finish();
}

int main() {
  return play_on_the_process_console();
}
