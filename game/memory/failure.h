// The one way out when the game cannot go on: memory exhausted, a stream that
// fails, the system's generator or a converter failing.
#pragma once

namespace coin_flip {

// Ends the game where it failed, and the process with status 1: what the
// game gathered is written, the console is left on a fresh line, and
// "coin_flip: `what`" is said on standard error, with the system's reason for
// `error` (errno, or on Windows the system's own code) where it is not 0.
[[noreturn]] void fail(const char* what, int error = 0);

// fail() for want of memory; also the process's new-handler, so that a failed
// operator new ends the game the same way.
[[noreturn]] void memory_exhausted();

// How fail() ends the game from now on: the process's console, which can
// write what was gathered and say why in its own way, sets it. `end` never
// returns. Until it is set, fail() only says why.
using failure_end = void (*)(const char* what, int error);
void end_failures_with(failure_end end);

}  // namespace coin_flip
