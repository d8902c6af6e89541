// A yardstick for start-up: a program that only loads ICU, as the game must,
// and asks it one thing. No start of the game can cost less.
#include <unicode/uversion.h>

int main() {
  UVersionInfo version{};
  u_getVersion(version);
  return version[0] == 0 ? 1 : 0;
}
