// Windows' conversion of text in a code page into UTF-8: MultiByteToWideChar,
// then WideCharToMultiByte. Charsets are named "CP" and the code page's
// number. (UTF-16 is read by the game itself, on every platform.)
//
// MultiByteToWideChar converts whole texts and says only that one failed, not
// where. So input is converted a run at a time: a run that fails is tried a
// byte or a few shorter (it may have cut a character), then halved, until the
// character at fault stands alone; runs grow again while they convert. The
// stateful code pages (ISO-2022), whose faults the system cannot report, are
// not converted.
#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

#include "game/memory/failure.h"
#include "game/text/charset_converter.h"

namespace coin_flip {
namespace {

// A byte becomes at most three bytes of UTF-8, and a character of two bytes
// or more, at most as many bytes as it has.
constexpr std::size_t max_utf8_per_byte = 3;
// How many bytes a run takes at most.
constexpr std::size_t longest_run = std::size_t{16} * 1024;

[[noreturn]] void fail_with_last_error(const char* what) {
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) {
    memory_exhausted();
  }
  fail(what, static_cast<int>(error));
}

// The number in "CP1252"; 0 for any other name.
UINT code_page_named(std::string_view charset) {
  UINT code_page = 0;
  if (charset.size() > 2 && charset.starts_with("CP")) {
    const char* const last = charset.data() + charset.size();
    const auto [end, error] = std::from_chars(charset.data() + 2, last, code_page);
    if (error != std::errc{} || end != last) {
      return 0;
    }
  }
  return code_page;
}

}  // namespace

struct charset_converter::state {
  UINT code_page;
  std::size_t longest_character;  // in bytes
  std::array<wchar_t, longest_run> wide;
  std::size_t run = 1;  // bytes that the next run may take

  // Converts the longest run of whole characters at the start of `input`, of
  // at most `size` bytes and a character's bytes less; how many bytes it took,
  // 0 if none is whole.
  std::size_t convert_run(std::string_view input, std::size_t size, std::span<char> output,
                          std::size_t& written);
  // Converts all of `input`, which the output has room for; false if it is
  // not whole characters.
  bool convert_all(std::string_view input, std::span<char> output, std::size_t& written);
  // Converts `units` UTF-16 units, already in `wide`, into the output, which
  // has room for them.
  void convert_wide(std::size_t units, std::span<char> output, std::size_t& written);
};

charset_converter::charset_converter(const char* charset) {
  const UINT code_page = code_page_named(charset);
  CPINFO info{};
  if (code_page == 0 || GetCPInfo(code_page, &info) == 0) {
    return;
  }
  // Where the system cannot check a conversion, it is not one the game makes.
  wchar_t unit = 0;
  if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, "a", 1, &unit, 1) == 0) {
    return;
  }
  state_ = std::make_unique<state>();
  state_->code_page = code_page;
  state_->longest_character = info.MaxCharSize;
}

charset_converter::~charset_converter() = default;

void charset_converter::reset() {
  state_->run = 1;
}

charset_converter::result charset_converter::convert(std::string_view input,
                                                     std::span<char> output) {
  state& s = *state_;
  const std::size_t longest = s.longest_character;
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < input.size()) {
    const std::size_t room = (output.size() - written) / max_utf8_per_byte;
    if (room < longest) {
      return {read, written, stop::output_full};
    }
    const std::string_view rest = input.substr(read);
    const std::size_t size = std::min({std::max(s.run, longest), room, rest.size(), s.wide.size()});
    const std::size_t taken = s.convert_run(rest, size, output.subspan(written), written);
    if (taken > 0) {
      read += taken;
      s.run = std::min(2 * s.run, longest_run);
    } else if (size > longest) {
      s.run = size / 2;  // a fault within: look nearer
    } else {
      s.run = 1;
      // No character starts here, unless the input ends before it does.
      return {read, written,
              size == rest.size() && size < longest ? stop::cut_short : stop::malformed};
    }
  }
  return {read, written, stop::done};
}

// Not static: iconv's flush, on POSIX, needs its converter.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
charset_converter::result charset_converter::flush(std::span<char> /*output*/) {
  return {0, 0, stop::done};  // nothing is held back
}

std::size_t charset_converter::state::convert_run(std::string_view input, std::size_t size,
                                                  std::span<char> output, std::size_t& written) {
  for (std::size_t cut = 0; cut < longest_character && cut < size; ++cut) {
    if (convert_all(input.substr(0, size - cut), output, written)) {
      return size - cut;
    }
  }
  return 0;
}

bool charset_converter::state::convert_all(std::string_view input, std::span<char> output,
                                           std::size_t& written) {
  const int units = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, input.data(),
                                        static_cast<int>(input.size()), wide.data(),
                                        static_cast<int>(wide.size()));
  if (units == 0) {
    if (GetLastError() == ERROR_NO_UNICODE_TRANSLATION) {
      return false;
    }
    fail_with_last_error("MultiByteToWideChar");
  }
  convert_wide(static_cast<std::size_t>(units), output, written);
  return true;
}

// Each lone surrogate becomes U+FFFD, as WideCharToMultiByte writes it.
void charset_converter::state::convert_wide(std::size_t units, std::span<char> output,
                                            std::size_t& written) {
  // Windows counts in int: room beyond that is room it need not know of.
  const int room = static_cast<int>(
      std::min(output.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(units),
                                        output.data(), room, nullptr, nullptr);
  if (bytes == 0) {
    fail_with_last_error("WideCharToMultiByte");
  }
  written += static_cast<std::size_t>(bytes);
}

}  // namespace coin_flip
