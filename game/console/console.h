// The console as the rules see it: lines shown to the player, lines asked of them.
#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace coin_flip {

// show_line(text) writes `text` and a line end.
//
// ask_line(prompt) writes `prompt` and returns the next line typed, as UTF-8
// text without its line end, good until the console is next used; each
// malformed sequence in it stands for U+FFFD, as next_character() reads it.
// All output, the prompt included, is visible before it waits for input. It
// returns nothing once the player has gone: the input has ended.
template <class Console>
concept console = requires(Console& c, std::string_view text) {
  { c.show_line(text) } -> std::same_as<void>;
  { c.ask_line(text) } -> std::same_as<std::optional<std::string_view>>;
};

}  // namespace coin_flip
