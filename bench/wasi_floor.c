/* The floor of a long guess under WASI: what reading standard input to its
   end into a module's memory costs, the memory grown at its end as the
   input comes, in reads as large as the room grown for them. No byte is
   looked at. The game, reading a guess of as many bytes, does all of this
   and more: it finds the line's end and reads the guess. */
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

enum { wasm_page = 64 * 1024, first_room = 64 * 1024 };

int main(void) {
  char* start = (char*)(__builtin_wasm_memory_size(0) * wasm_page);
  size_t room = 0;
  size_t size = 0;
  for (;;) {
    if (size == room) {
      const size_t more = room < first_room ? first_room : room;
      if (__builtin_wasm_memory_grow(0, more / wasm_page) == (size_t)-1) {
        return 1;
      }
      room += more;
    }
    const ssize_t count = read(STDIN_FILENO, start + size, room - size);
    if (count < 0) {
      return 1;
    }
    if (count == 0) {
      return 0;
    }
    size += (size_t)count;
  }
}
