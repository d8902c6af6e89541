// A console for tests: answers prompts from a script and keeps all output.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/console/buffered_console.h"
#include "game/console/console.h"

namespace coin_flip::testing {

class fake_console final : public buffered_console {
 public:
  explicit fake_console(std::deque<std::string> lines)
      : buffered_console(false), lines_(std::move(lines)) {
    gather_in(block_);
  }

  // All that was shown so far.
  std::string output() const {
    return written_ + std::string(gathered());
  }

 private:
  void write_gathered() override {
    written_ += gathered();
    clear_gathered();
  }

  // Like a console whose input ends after the scripted lines.
  std::optional<std::string_view> read_line() override {
    if (lines_.empty()) {
      return std::nullopt;
    }
    line_ = std::move(lines_.front());
    lines_.pop_front();
    return line_;
  }

  // Small, so that texts are gathered across its end too.
  std::array<char, 16> block_{};
  std::string written_;
  std::deque<std::string> lines_;
  std::string line_;  // the line last asked for
};

static_assert(console<fake_console>);

}  // namespace coin_flip::testing
