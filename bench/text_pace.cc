// The pace of the readers that make text UTF-8, in a loop over a block that
// the cache holds: UTF-16 of each kind of character, each means this machine
// has of putting runs of three-byte characters, and a set of single bytes
// through its table. Prints a line for each, in GB of input a second.
#include <bit>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/text/charset_converter.h"
#include "game/text/converter_memo.h"
#include "game/text/single_byte_table.h"
#include "game/text/text.h"
#include "game/text/utf16.h"
#include "game/text/utf16_three_bytes.h"

namespace {

// How many GB of input `read`, given the input, reads a second, over `times` turns.
template <typename Read>
double pace(const std::string& input, int times, Read read) {
  std::size_t written = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int turn = 0; turn < times; ++turn) {
    written += read(input);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return written == 0 ? 0 : static_cast<double>(input.size()) * times / took.count() / 1e9;
}

// 1 MiB of UTF-16 in `order`, of `units` again and again.
std::string utf16_of(const std::u16string& units, std::endian order) {
  std::string bytes;
  while (bytes.size() < (std::size_t{1} << 20)) {
    for (const char16_t unit : units) {
      const bool big = order == std::endian::big;
      bytes += static_cast<char>(big ? unit >> 8U : unit & 0xFFU);
      bytes += static_cast<char>(big ? unit & 0xFFU : unit >> 8U);
    }
  }
  return bytes;
}

}  // namespace

int main() {
  using coin_flip::utf16::to_utf8;
  const std::pair<const char*, std::u16string> kinds[] = {
      {"ASCII digits", u"0123456789"},
      {"Cyrillic letters", u"\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437"},
      {"fullwidth digits", u"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19"},
      {"lone surrogates", std::u16string(10, char16_t{0xD800})},
  };
  for (const auto& [name, units] : kinds) {
    for (const std::endian order : {std::endian::little, std::endian::big}) {
      const std::string input = utf16_of(units, order);
      std::vector<char> out(coin_flip::utf16::most_utf8_for(input.size()));
      const double rate = pace(
          input, 200, [&](const std::string& bytes) { return to_utf8(bytes, order, out.data()); });
      std::printf("UTF-16%s, %s: %.2f GB/s\n", order == std::endian::big ? "BE" : "LE", name, rate);
    }
  }
  const std::string fullwidth = utf16_of(kinds[2].second, std::endian::little);
  std::vector<char> out(coin_flip::utf16::most_utf8_for(fullwidth.size()));
  for (std::size_t which = 0; const auto run : coin_flip::utf16::three_byte_runs()) {
    const double rate = pace(fullwidth, 200, [&](const std::string& bytes) {
      const auto end =
          run({bytes.data(), out.data()}, bytes.data() + bytes.size(), std::endian::little);
      return static_cast<std::size_t>(end.out - out.data());
    });
    std::printf("UTF-16LE, fullwidth digits, runs alone, %s: %.2f GB/s\n",
                which++ == 0 ? "in standard C++" : "the processor's own", rate);
  }
  coin_flip::charset_converter latin1{"ISO-8859-1"};
  if (!latin1.can_convert()) {
    std::printf("ISO-8859-1: not measured: no converter here\n");
    return 0;
  }
  coin_flip::converter_memo memo{latin1};
  const auto table = coin_flip::single_byte_table::of(memo, coin_flip::replacement_character_utf8);
  for (const auto& [name, byte] : {std::pair{"e's", 'e'}, std::pair{"e-acutes", '\xe9'}}) {
    const std::string input(std::size_t{64} << 10, byte);
    std::vector<char> out(table->room_for(input.size()));
    const double rate = pace(
        input, 3200, [&](const std::string& bytes) { return table->to_utf8(bytes, out.data()); });
    std::printf("ISO-8859-1 through its table, %s: %.2f GB/s\n", name, rate);
  }
  return 0;
}
