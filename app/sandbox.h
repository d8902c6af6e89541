// What the game can do once it has begun: read its input, write its output,
// take memory and give it back, draw from the system's generator, and end.
// Everything else it will ever need is open by then: the locale, the
// charset's converter and its table, and the console's buffers.
#pragma once

namespace coin_flip {

// Shuts away all else, in the platform's way, for the rest of the process.
// Where the system has no such way, or refuses it (as an emulator or an old
// kernel may), the game plays on as it would have, and says nothing.
void enter_sandbox();

}  // namespace coin_flip
