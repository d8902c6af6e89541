// Ctrl-C for the console: an interrupt ends the game wherever it is.
#pragma once

namespace coin_flip {

// From now on an interrupt (SIGINT; on Windows, Ctrl-C or Ctrl-Break) ends
// the game at once, wherever it waits: for input, or for its output to be
// taken. A line end that leaves a terminal on a fresh line is written if it
// can be at once; output gathered and not yet written is dropped; then the
// process ends by SIGINT (on Windows, with STATUS_CONTROL_C_EXIT). A process
// started with interrupts ignored, as a background job of a script is, keeps
// ignoring them.
void end_game_on_interrupt();

}  // namespace coin_flip
