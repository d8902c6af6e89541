// The game's whole course: the first flip, then a flip for every yes.
#include "game/app.h"

#include <algorithm>
#include <exception>
#include <new>

#include "game/console/stdio_console.h"
#include "game/system_random.h"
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

void run_app(console& console, coin_tosser& tosser) {
  console.show_line("Running application...");
  if (!play_coin_flip(console, tosser, first_flip_prompt)) {
    return;
  }
  while (const auto response = console.ask_line("Do you want to run the app again? (yes/no) ")) {
    switch (read_answer(*response)) {
      case answer::no:
        console.show_line("Exiting the application.");
        return;
      case answer::yes:
        console.show_line("Running application again...");
        if (!play_coin_flip(console, tosser, replay_prompt)) {
          return;
        }
        break;
      case answer::other:
        console.show_line("Invalid response. Please enter 'yes' or 'no'.");
        break;
    }
  }
}

// Nothing is thrown on purpose: only memory running out (a line too long to
// hold), or a fault of the platform's (its generator's among them), ends
// up here. Once the game has begun, every such end goes through the
// console's finish: what was gathered is written, the console is left on a
// fresh line, and one line on standard error says why. A fault at start,
// before anything is shown, is only said.
int run_app() {
  try {
    stdio_console console;
    if (!console.started()) {
      return report_failure("memory exhausted");
    }
    try {
      // The system's cryptographic generator, a word for every 32 sides; the
      // game seeds nothing, so no side can be worked out from others.
      system_random random;
      coin_tosser tosser{[&random] { return random.next_word(); }};
      run_app(console, tosser);
    } catch (const std::bad_alloc&) {
      console.fail("memory exhausted");
    } catch (const std::exception& error) {
      console.fail(error.what());
    }
    return console.finish();
  } catch (const std::bad_alloc&) {
    return report_failure("memory exhausted");
  } catch (const std::exception& error) {
    return report_failure(error.what());
  }
}

}  // namespace coin_flip
