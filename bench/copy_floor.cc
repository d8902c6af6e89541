// The floor: what moving the game's bytes costs and no more. Reads standard
// input to its end in large blocks, then writes `size` bytes of game text to
// standard output in large blocks, through pipes as wide as the game's.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  constexpr std::size_t block_size = std::size_t{1024} * 1024;
  fcntl(STDIN_FILENO, F_SETPIPE_SZ, static_cast<int>(block_size));
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(block_size));
  std::vector<char> block(block_size);
  while (read(STDIN_FILENO, block.data(), block.size()) > 0) {
  }

  constexpr std::string_view flip_text =
      "Running application again...\nGuess the coin flip!\n"
      "Enter             1 for Heads             2 for Tails             "
      "The coin is Heads\nYou Won!\nDo you want to run the app again? (yes/no) ";
  std::string text;
  while (text.size() < block_size) {
    text += flip_text;
  }
  for (auto left = std::strtoull(argv[1], nullptr, 10); left > 0;) {
    const auto size = left < block_size ? left : block_size;
    const ssize_t written = write(STDOUT_FILENO, text.data(), size);
    if (written <= 0) {
      return 1;
    }
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}
