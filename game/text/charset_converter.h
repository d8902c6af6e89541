// The platform's conversion of text in a character set into UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace coin_flip {

class charset_converter {
 public:
  // Why a conversion stopped.
  enum class stop {
    done,         // all the input is converted
    output_full,  // the output has no room for the next character
    malformed,    // the input holds no character at `read`
    cut_short,    // the input ends inside a character that starts at `read`
  };
  struct result {
    std::size_t read;
    std::size_t written;
    stop why;
  };

  // A converter from `charset`, or one that cannot convert where the
  // platform has no conversion from it. The game fails for want of memory
  // where the conversion could not be loaded for want of it.
  explicit charset_converter(const char* charset);
  ~charset_converter();
  charset_converter(const charset_converter&) = delete;
  charset_converter& operator=(const charset_converter&) = delete;

  bool can_convert() const {
    return state_ != nullptr;
  }

  // Forgets what earlier input left behind: the next input starts a text.
  void reset();
  // Converts `input` into `output` until it stops.
  result convert(std::string_view input, std::span<char> output);
  // Writes what the converter holds back to see what follows it (some do,
  // such as TCVN5712-1, for a letter that a combining mark may follow):
  // `read` is 0, and the stop is done or output_full.
  result flush(std::span<char> output);

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace coin_flip
