// Ctrl-C for the console: an interrupt ends the game wherever it is.
#pragma once

namespace coin_flip {

// From now on an interrupt (SIGINT, and the requests to end SIGTERM and
// SIGHUP; on Windows, Ctrl-C or Ctrl-Break) ends the game at once, wherever
// it waits: for input, or for its output to be taken. A line end that leaves
// a terminal on a fresh line is written if it can be at once; output
// gathered and not yet written is dropped; then the process ends by the
// signal it was sent (on Windows, with STATUS_CONTROL_C_EXIT). A process
// started with a signal ignored, as a background job of a script is started
// with SIGINT and nohup's with SIGHUP, keeps ignoring it.
void end_game_on_interrupt();

// Where the input has ended as an interrupt came, the interrupt ends the game:
// it ended the input's writer too (a Ctrl-C to a pipeline). On Windows the
// system hands the interrupt to a thread that it starts, which may not have
// run yet; the game waits for it, a while at most. On POSIX the signal has
// ended the game before it can see the end of its input.
void let_an_interrupt_under_way_end_the_game();

}  // namespace coin_flip
