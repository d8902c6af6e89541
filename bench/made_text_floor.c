/* The floor of a line that must be made: what reading a file where it stands
   and filling `size` bytes of fresh memory cost, with no conversion between
   them. Views standard input (a regular file), reads every word of it, then
   fills `size` bytes of fresh memory, asked in huge pages where the system
   has them, as the game asks for a line's room. The game, making a line of
   `size` bytes of UTF-8 from the file, does all of this and more. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  struct stat input;
  if (argc != 2 || fstat(STDIN_FILENO, &input) != 0 || input.st_size < 8) {
    return 2;
  }
  const size_t words = (size_t)input.st_size / sizeof(uint64_t);
  const uint64_t* view = mmap(NULL, words * sizeof(uint64_t), PROT_READ, MAP_PRIVATE, STDIN_FILENO, 0);
  if (view == MAP_FAILED) {
    return 1;
  }
  uint64_t seen = 0;
  for (size_t at = 0; at < words; ++at) {
    seen |= view[at];
  }

  const size_t size = strtoull(argv[1], NULL, 10);
  if (size > 0) {
    char* line = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (line == MAP_FAILED) {
      return 1;
    }
#ifdef MADV_HUGEPAGE
    (void)madvise(line, size, MADV_HUGEPAGE);
#endif
    /* What was read decides what is written, so that neither is left out. */
    memset(line, (int)(seen & 0x7F), size); /* NOLINT(clang-analyzer-security.insecureAPI.*): sized */
    seen += (unsigned char)line[size / 2];
  }
  volatile uint64_t kept = seen;
  (void)kept;
  return 0;
}
