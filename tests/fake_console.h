// A console for tests: answers prompts from a script and keeps all output.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/console/console.h"

namespace coin_flip::testing {

class fake_console final : public console {
 public:
  explicit fake_console(std::deque<std::string> lines) : lines_(std::move(lines)) {}

  void show_line(std::string_view text) override {
    output.append(text);
    output.push_back('\n');
  }

  // Like a console whose input ends after the scripted lines.
  std::optional<std::string_view> ask_line(std::string_view prompt) override {
    output.append(prompt);
    if (lines_.empty()) {
      return std::nullopt;
    }
    line_ = std::move(lines_.front());
    lines_.pop_front();
    return line_;
  }

  std::string output;

 private:
  std::deque<std::string> lines_;
  std::string line_;  // the line last asked for
};

}  // namespace coin_flip::testing
