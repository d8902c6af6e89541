// WASI has no signals: a game is ended by its runtime, which ends the module
// where it stands.
#include "game/console/interrupts.h"

namespace coin_flip {

void end_game_on_interrupt() {}

void let_an_interrupt_under_way_end_the_game() {}

}  // namespace coin_flip
