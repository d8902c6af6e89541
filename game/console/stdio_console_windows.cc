// The process's own console, on Win32 handles. At a console, text goes both
// ways as UTF-16, so that every character shows and arrives whole whatever
// the console's code page; pipes and files carry bytes, read in the console's
// input code page (or the system's, where there is no console) and written
// as they are. The C runtime is not used: its text mode would turn each
// "\r\n" written into "\r\r\n".
#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "game/console/interrupts.h"
#include "game/console/stdio_console.h"
#include "game/memory/failure.h"
#include "game/text/utf16.h"
#include "game/text/utf16_units.h"
#include "game/text/utf8.h"

namespace coin_flip {
namespace {

// A console read gives at most a line, and a pair of surrogates whole.
constexpr DWORD console_read_units = 4096;
// Ctrl-Z at the start of a line, then Enter, ends input at a console.
constexpr wchar_t end_of_input_key = L'\x1a';

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Whether standard input and output are consoles, asked once: each question
// is a call to the system (under Wine, a round trip to its server).
bool input_is_console() {
  static const bool console = is_console(GetStdHandle(STD_INPUT_HANDLE));
  return console;
}

bool output_is_console() {
  static const bool console = is_console(GetStdHandle(STD_OUTPUT_HANDLE));
  return console;
}

// The charset's name, which stays good for the process's life.
const char* input_charset() {
  if (input_is_console()) {
    return "UTF-8";  // what read_console() makes of what is typed
  }
  UINT code_page = GetConsoleCP();
  if (code_page == 0) {
    code_page = GetACP();
  }
  if (code_page == CP_UTF8) {
    return "UTF-8";
  }
  static std::array<char, 16> name{};
  static_cast<void>(std::snprintf(name.data(), name.size(), "CP%u", code_page));
  return name.data();
}

// Writes UTF-8 `text` to a console; the error, if it fails.
DWORD write_console(HANDLE console, std::string_view text) {
  std::array<wchar_t, 4096> wide{};
  while (!text.empty()) {
    std::size_t size = std::min(text.size(), wide.size());
    // A piece ends with a whole character: at most three bytes go to the next.
    for (int back = 0; back < 3 && size < text.size() && is_continuation_byte(text[size]); ++back) {
      --size;
    }
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(size),
                                          wide.data(), static_cast<int>(wide.size()));
    if (units == 0) {
      return GetLastError();
    }
    for (int done = 0; done < units;) {
      DWORD written = 0;
      if (WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(units - done), &written,
                        nullptr) == 0) {
        return GetLastError();
      }
      if (written == 0) {
        return ERROR_WRITE_FAULT;  // a console that takes nothing, as write_file() says it
      }
      done += static_cast<int>(written);
    }
    text.remove_prefix(size);
  }
  return 0;
}

// Writes `bytes` to a pipe or a file; the error, if it fails.
DWORD write_file(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    if (WriteFile(file, bytes.data(), size, &written, nullptr) == 0) {
      return GetLastError();
    }
    if (written == 0) {
      return ERROR_WRITE_FAULT;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD write_to(HANDLE handle, bool console, std::string_view bytes) {
  return console ? write_console(handle, bytes) : write_file(handle, bytes);
}

// What a read gave: bytes, or nothing at the end of input or on an error.
struct read_result {
  std::size_t count;
  DWORD error;
};

// Reads what is typed, a line at a time, into `lines` as UTF-8.
read_result read_console(HANDLE console, line_splitter& lines) {
  std::array<wchar_t, console_read_units + 1> units{};
  DWORD count = 0;
  // Ctrl-C ends a read with nothing read; its handler is ending the game.
  while (count == 0) {
    if (ReadConsoleW(console, units.data(), console_read_units, &count, nullptr) == 0) {
      return {0, GetLastError()};
    }
  }
  DWORD more = 0;
  if (utf16::is_high_surrogate(units[count - 1]) &&
      ReadConsoleW(console, &units[count], 1, &more, nullptr) != 0) {
    count += more;  // the character's second half
  }
  // Ctrl-Z ends the input where it starts a line; a read that goes on with a
  // line longer than one read takes it as the line's.
  if (units[0] == end_of_input_key && lines.unread().empty()) {
    return {0, 0};
  }
  // The console's own wide characters, read as UTF-16 is read from a file.
  static_assert(sizeof(wchar_t) == 2);
  const std::string_view bytes{reinterpret_cast<const char*>(units.data()),
                               std::size_t{count} * sizeof(wchar_t)};
  const auto room = lines.room(utf16::most_utf8_for(bytes.size()));
  return {utf16::to_utf8(bytes, std::endian::native, room.data()), 0};
}

read_result read_file(HANDLE file, std::span<char> room) {
  DWORD count = 0;
  if (ReadFile(file, room.data(), static_cast<DWORD>(room.size()), &count, nullptr) != 0) {
    return {count, 0};
  }
  const DWORD error = GetLastError();
  // A pipe whose writer has gone, on Windows; under Wine, a read of nothing.
  return {0, error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : error};
}

// The system's reason for `error`, in the player's language, as UTF-8 for a
// console (which write_console() shows whole) or in the code page that a
// pipe or a file carries. Made in fixed room, since memory may have run out.
std::array<char, 1024> reason_for(DWORD error, HANDLE output) {
  std::array<wchar_t, 512> wide{};
  DWORD size = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                              error, 0, wide.data(), static_cast<DWORD>(wide.size()), nullptr);
  while (size > 0 && (wide[size - 1] == L'\n' || wide[size - 1] == L'\r')) {
    --size;  // the system ends its message with a line end
  }
  UINT code_page = CP_UTF8;
  if (!is_console(output)) {
    code_page = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : GetACP();
  }
  std::array<char, 1024> reason{};
  const int bytes =
      size == 0
          ? 0
          : WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(size), reason.data(),
                                static_cast<int>(reason.size() - 1), nullptr, nullptr);
  if (bytes == 0) {
    static_cast<void>(std::snprintf(reason.data(), reason.size(), "error %lu", error));
  }
  return reason;
}

}  // namespace

const bool stdio_console::lines_end_in_cr_lf = true;

stdio_console::stdio_console() : stdio_console(input_charset()) {
  // What writes to a pipe or a file may write UTF-8 (PowerShell, Windows
  // Terminal, Notepad's files) or the console's code page (cmd's echo).
  decoder_.read_valid_utf8_first();
  end_game_on_interrupt();
}

void stdio_console::write_all(std::string_view bytes) {
  if (write_error_ == 0 && !bytes.empty()) {
    write_error_ =
        static_cast<int>(write_to(GetStdHandle(STD_OUTPUT_HANDLE), output_is_console(), bytes));
  }
}

// Reads what input has come into room of the game's own, waiting for it:
// a console's line, or a pipe's bytes, or a file's beyond its views. False
// at the end of input.
bool stdio_console::read_more() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  read_result result{};
  if (input_is_console()) {
    result = read_console(input, lines_);
  } else {
    result = read_file(input, input_room(read_size_));
    if (result.count == read_size_) {
      read_size_ = std::min(2 * read_size_, max_read_size);
    }
  }
  if (result.error != 0) {
    fail(cannot_read, static_cast<int>(result.error));
  }
  if (result.count > 0) {
    add_input(result.count);
  }
  return result.count > 0;
}

bool stdio_console::input_is_terminal() {
  return input_is_console();
}

// Leaves a file given as input just past what the game used, for the next reader.
void stdio_console::give_back_unused_input() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (GetFileType(input) != FILE_TYPE_DISK) {
    return;
  }
  LARGE_INTEGER step{};
  const std::size_t unused = unused_input_size();
  if (unused > 0) {
    step.QuadPart = -static_cast<LONGLONG>(unused);
    SetFilePointerEx(input, step, nullptr, FILE_CURRENT);
  }
  if (lines_.awaits_lf()) {
    // The last line's CR ended what was read: an LF just after it is the
    // line's too. (Only part of a unit of UTF-16 can have followed it.)
    const std::string_view line_feed = input_form_.line_feed();
    std::array<char, 2> next{};
    DWORD count = 0;
    const bool read =
        ReadFile(input, next.data(), static_cast<DWORD>(line_feed.size()), &count, nullptr) != 0;
    if (read && std::string_view{next.data(), count} != line_feed) {
      step.QuadPart = -static_cast<LONGLONG>(count);
      SetFilePointerEx(input, step, nullptr, FILE_CURRENT);
    }
  }
}

void report_failure(const char* what, int error) {
  const HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
  const std::array<char, 1024> reason =
      error != 0 ? reason_for(static_cast<DWORD>(error), output) : std::array<char, 1024>{};
  std::array<char, 2048> message{};
  const int size = std::snprintf(message.data(), message.size(), "coin_flip: %s%s%s\r\n", what,
                                 error != 0 ? ": " : "", reason.data());
  // If standard error fails as well, the status still tells.
  static_cast<void>(write_to(output, is_console(output),
                             {message.data(), std::min<std::size_t>(size, message.size() - 1)}));
}

}  // namespace coin_flip
