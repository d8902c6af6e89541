// Tests of the short lines that the console takes itself from its
// line_splitter, beside the lines that read_line() takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/console/buffered_console.h"
#include "game/console/line_splitter.h"

namespace coin_flip {
namespace {

// A console that reads its lines from `reads`, one after another, as the
// process's console does, and takes the short ones where they stand.
class offering_console final : public buffered_console {
 public:
  // Where `ascii_alone`, the console takes only short lines of ASCII itself.
  explicit offering_console(std::vector<std::string> reads, bool ascii_alone = false)
      : buffered_console(false), reads_(std::move(reads)) {
    gather_in(block_);
    take_short_lines_from(&lines_, ascii_alone);
  }

  std::vector<std::string> read_lines;  // the lines that read_line() gave

 private:
  void write_gathered() override {
    clear_gathered();
  }

  std::optional<std::string_view> read_line() override {
    auto line = lines_.next_line();
    while (!line && next_read_ < reads_.size()) {
      const std::string& read = reads_[next_read_++];
      const auto room = lines_.room(read.size());
      std::copy(read.begin(), read.end(), room.begin());
      lines_.add(read.size());
      line = lines_.next_line();
    }
    if (!line) {
      line = lines_.last_line();
    }
    if (line) {
      read_lines.emplace_back(*line);
    }
    return line;
  }

  std::array<char, 64> block_{};
  std::vector<std::string> reads_;
  std::size_t next_read_ = 0;
  line_splitter lines_;
};

std::vector<std::string> ask_all(offering_console& console) {
  std::vector<std::string> lines;
  while (const auto line = console.ask_line("? ")) {
    lines.emplace_back(*line);
  }
  return lines;
}

TEST(console, takes_the_same_lines_as_the_splitter_however_the_bytes_arrive) {
  const std::string bytes = "1\r\nyes\r2\nno\r\n\r\n7\rheads\r\n12345678\n123456789\r\r\n\n\r\r0";
  const std::vector<std::string> expected = {"1",        "yes",       "2", "no", "", "7", "heads",
                                             "12345678", "123456789", "",  "",   "", "",  "0"};
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    offering_console console{{bytes.substr(0, cut), bytes.substr(cut)}};
    EXPECT_EQ(ask_all(console), expected) << "cut at " << cut;
  }
}

TEST(console, takes_most_short_lines_without_reading) {
  std::string bytes;
  for (int flip = 0; flip < 100; ++flip) {
    bytes += "1\nyes\r\n";
  }
  offering_console console{{bytes}};
  EXPECT_EQ(ask_all(console).size(), 200u);
  // The first line, and those of the last word, which might go on past it.
  EXPECT_LE(console.read_lines.size(), 4u);
}

// Where only ASCII reads as it stands (a code page, say), a short line with
// a byte beyond ASCII anywhere before its end is left to read_line(), which
// decodes; one beyond ASCII only after its end is the console's to take.
TEST(console, takes_only_short_lines_of_ascii_where_asked) {
  const std::string bytes = "1\n\xb2\nyes\nn\xe9\n2\n\xe9\xe9\xe9\xe9\xe9\xe9\n7\nno\n1234567\n";
  offering_console console{{bytes}, true};
  const std::vector<std::string> lines = ask_all(console);
  ASSERT_EQ(lines.size(), 9u);
  for (const std::string& line :
       {std::string("\xb2"), std::string("n\xe9"), std::string(6, '\xe9')}) {
    EXPECT_NE(std::find(console.read_lines.begin(), console.read_lines.end(), line),
              console.read_lines.end())
        << ::testing::PrintToString(line) << " was taken as it stands";
  }
  EXPECT_EQ(std::find(console.read_lines.begin(), console.read_lines.end(), "yes"),
            console.read_lines.end())
      << "a line of ASCII before a byte beyond it";
}

}  // namespace
}  // namespace coin_flip
