// The coin_flip program: all of it is the game's run_app.
#include "game/app.h"

int main() {
  return coin_flip::run_app();
}
