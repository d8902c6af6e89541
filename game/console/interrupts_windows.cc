// Ctrl-C for the console, on Windows: a console control handler, which the
// system calls on a thread of its own that it starts for the event.
//
// The handler ends the process itself, and touches nothing of the game's
// thread: a thread stopped by another may hold a lock that the ending needs
// (under Wine, the server's), and then neither goes on. Where the game ends
// by itself as the event comes (a Ctrl-C to a pipeline ends the pipe's
// writer too, and the game sees its input end), the game lets the handler's
// thread, once the system has started it, end the process first.
#include <windows.h>
// After windows.h, whose types it takes.
#include <tlhelp32.h>

#include "game/console/interrupts.h"

namespace coin_flip {
namespace {

// What a console program ended by Ctrl-C reports.
constexpr UINT control_c_exit = 0xC000013A;

// How long the game waits, at most, for a handler's thread to end it.
constexpr int longest_wait_ms = 2000;

BOOL WINAPI end_by_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;  // closing the console, logging off: the system's own way
  }
  // Only a console shows the line, and only there can the write not wait for
  // a reader. Gathered output that is not yet written is dropped.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode) != 0) {
    DWORD written = 0;
    WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  }
  TerminateProcess(GetCurrentProcess(), control_c_exit);
  return TRUE;
}

// Whether the process has a thread beside the caller's: the game has one
// alone, and so another is a handler's, started for an event.
bool another_thread_runs() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return false;
  }
  const DWORD process = GetCurrentProcessId();
  const DWORD caller = GetCurrentThreadId();
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  bool another = false;
  for (BOOL listed = Thread32First(snapshot, &entry); listed != 0 && !another;
       listed = Thread32Next(snapshot, &entry)) {
    another = entry.th32OwnerProcessID == process && entry.th32ThreadID != caller;
  }
  CloseHandle(snapshot);
  return another;
}

}  // namespace

void end_game_on_interrupt() {
  SetConsoleCtrlHandler(end_by_interrupt, TRUE);
}

void let_an_interrupt_under_way_end_the_game() {
  for (int waited = 0; waited < longest_wait_ms && another_thread_runs(); ++waited) {
    Sleep(1);
  }
}

}  // namespace coin_flip
