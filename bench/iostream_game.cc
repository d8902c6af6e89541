// The yardstick: the game as most programs of its kind are written, with
// iostreams, std::getline and a flush after every prompt. ASCII rules only.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <random>
#include <string>

namespace {

// Plays one flip, then asks the replay question until a "no" or the end of input. A refused entry
// still counts as a finished flip, so play returns true and the question follows; only a failed
// read returns false, which ends the program with status 0. One engine, seeded once in main, is
// passed by reference so that its state carries on from flip to flip.
bool is_number(const std::string& text) {
  // all_of holds for an empty range, so an empty entry has to be refused separately.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string lowered(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Plays one flip; false at the end of input.
bool play(std::mt19937& engine, const std::string& prompt) {
  std::uniform_int_distribution<int> side{1, 2};
  const int coin = side(engine);
  std::cout << "Guess the coin flip!\n" << prompt << std::flush;
  std::string guess;
  if (!std::getline(std::cin, guess)) {
    return false;
  }
  if (!is_number(guess)) {
    std::cout << "Please, Enter a number \n";
    return true;
  }
  // Compared as text, so a number of any length cannot overflow. "002" becomes "2" and is a guess;
  // "000" has no other digit, becomes "0" and is refused as out of range.
  const auto first_digit = guess.find_first_not_of('0');
  const std::string value = first_digit == std::string::npos ? "0" : guess.substr(first_digit);
  if (value != "1" && value != "2") {
    std::cout << "Please, Enter a number between (1,2) \n";
    return true;
  }
  std::cout << (coin == 1 ? "The coin is Heads\n" : "The coin is Tails\n");
  // Here value is exactly "1" or "2", so its one character gives the guessed side as a number.
  std::cout << (value[0] - '0' == coin ? "You Won!\n" : "You Lost!\n");
  return true;
}

}  // namespace

int main() {
  std::mt19937 engine{std::random_device{}()};
  std::cout << "Running application...\n";
  if (!play(engine, "Enter     1 for Heads     2for Tails     ")) {
    return 0;
  }
  for (;;) {
    std::cout << "Do you want to run the app again? (yes/no) " << std::flush;
    std::string response;
    if (!std::getline(std::cin, response)) {
      return 0;
    }
    response = lowered(response);
    if (response == "no") {
      std::cout << "Exiting the application.\n";
      return 0;
    }
    if (response == "yes") {
      std::cout << "Running application again...\n";
      if (!play(engine, "Enter             1 for Heads             2 for Tails             ")) {
        return 0;
      }
    } else {
      std::cout << "Invalid response. Please enter 'yes' or 'no'.\n";
    }
  }
}
