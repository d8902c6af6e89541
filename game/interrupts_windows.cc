// Ctrl-C for the console, on Windows: a console control handler, which the
// system calls on a thread of its own.
//
// The handler stops the game's own thread before it ends the process, so
// that nothing the game does meanwhile (a read that the ending cuts short
// looks like the end of input) can end it another way first.
#include <windows.h>

#include "game/interrupts.h"

namespace coin_flip {
namespace {

// What a console program ended by Ctrl-C reports.
constexpr UINT control_c_exit = 0xC000013A;

HANDLE game_thread = nullptr;

BOOL WINAPI end_by_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;  // closing the console, logging off: the system's own way
  }
  // Only a console shows the line, and only there can the write not wait for
  // a reader; gathered output that is not yet written is dropped.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode) != 0) {
    DWORD written = 0;
    WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  }
  if (game_thread != nullptr) {
    SuspendThread(game_thread);
  }
  TerminateProcess(GetCurrentProcess(), control_c_exit);
  return TRUE;
}

}  // namespace

void end_game_on_interrupt() {
  // Where a failure leaves no handle, the handler ends the process all the same.
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &game_thread,
                  THREAD_SUSPEND_RESUME, FALSE, 0);
  SetConsoleCtrlHandler(end_by_interrupt, TRUE);
}

}  // namespace coin_flip
