// Ctrl-C for the console, on Windows: a console control handler, which the
// system calls on a thread of its own.
//
// The handler stops the game's own thread before it ends the process, so
// that nothing the game does meanwhile (a read that the ending cuts short
// looks like the end of input) can end it another way first.
#include <windows.h>

#include "game/console/interrupts.h"

namespace coin_flip {
namespace {

// What a console program ended by Ctrl-C reports.
constexpr UINT control_c_exit = 0xC000013A;

HANDLE game_thread = nullptr;

// Stops the game's thread, and waits until it has stopped: a suspension
// takes effect when the thread next runs in user mode.
void stop_game_thread() {
  if (game_thread != nullptr && SuspendThread(game_thread) != static_cast<DWORD>(-1)) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(game_thread, &context);
  }
}

BOOL WINAPI end_by_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;  // closing the console, logging off: the system's own way
  }
  stop_game_thread();
  // Only a console shows the line, and only there can the write not wait for
  // a reader. Written once the game has stopped, nothing of the game's lands
  // after it; gathered output that is not yet written is dropped.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode) != 0) {
    DWORD written = 0;
    WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  }
  TerminateProcess(GetCurrentProcess(), control_c_exit);
  return TRUE;
}

}  // namespace

void end_game_on_interrupt() {
  // Where a failure leaves no handle, the handler ends the process all the same.
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &game_thread,
                  THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0);
  SetConsoleCtrlHandler(end_by_interrupt, TRUE);
}

}  // namespace coin_flip
