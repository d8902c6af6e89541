// The console as the game sees it: lines shown to the player, lines asked of them.
#pragma once

#include <optional>
#include <string_view>

namespace coin_flip {

class console {
 public:
  virtual ~console() = default;

  // Writes `text` and a line end.
  virtual void show_line(std::string_view text) = 0;

  // Writes `prompt` and returns the next line typed, as UTF-8 text without
  // its line end, good until the console is next used; each malformed
  // sequence in it stands for U+FFFD, as next_character() reads it. All
  // output, the prompt included, is visible before it waits for input.
  // Returns nothing once the player has gone: the input has ended or cannot
  // be read, or the output can no longer be written.
  virtual std::optional<std::string_view> ask_line(std::string_view prompt) = 0;
};

}  // namespace coin_flip
