/* The yardstick of scripted play: the game's course and texts in the fewest
   instructions, for ASCII input whose lines end in LF, and nothing else (no
   other line end, charset or digit, no seek after "no"). It reads its input
   in blocks of 1 MiB, writes in blocks of 256 KiB before each read and when
   one is full, and takes its sides, one bit each, from getentropy, as the
   game does. */
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>

enum { in_room = 1 << 20, out_room = 1 << 18 };

static char in[in_room];
static size_t in_begin, in_end;
static int in_ended;
static char out[out_room];
static size_t out_size;

static void flush(void) {
  size_t done = 0;
  while (done < out_size) {
    ssize_t written = write(STDOUT_FILENO, out + done, out_size - done);
    if (written <= 0) {
      _exit(1);
    }
    done += (size_t)written;
  }
  out_size = 0;
}

static void put(const char* text, size_t size) {
  if (out_size + size > out_room) {
    flush();
  }
  memcpy(out + out_size, text, size); /* NOLINT(clang-analyzer-security.insecureAPI.*): sized */
  out_size += size;
}

#define PUT(text) put((text), sizeof(text) - 1)

/* The next line without its LF, or NULL at the end of input. */
static const char* next_line(size_t* size) {
  for (;;) {
    const char* end = memchr(in + in_begin, '\n', in_end - in_begin);
    if (end != NULL || in_ended) {
      if (end == NULL && in_begin == in_end) {
        return NULL;
      }
      const char* line = in + in_begin;
      *size = (size_t)((end != NULL ? end : in + in_end) - line);
      in_begin += *size + (end != NULL);
      return line;
    }
    memmove(in, in + in_begin, in_end - in_begin); /* NOLINT(clang-analyzer-security.insecureAPI.*) */
    in_end -= in_begin;
    in_begin = 0;
    if (in_end == in_room) {
      _exit(2); /* a line longer than a block: no script's */
    }
    flush();
    ssize_t count = read(STDIN_FILENO, in + in_end, in_room - in_end);
    if (count < 0) {
      _exit(1);
    }
    in_ended = count == 0;
    in_end += (size_t)count;
  }
}

static uint32_t words[64];
static unsigned next_word = 64, bits_left;
static uint32_t word;

static int toss(void) {
  if (bits_left == 0) {
    if (next_word == 64) {
      if (getentropy(words, sizeof words) != 0) {
        _exit(1);
      }
      next_word = 0;
    }
    word = words[next_word++];
    bits_left = 32;
  }
  int side = (word & 1) == 0 ? 1 : 2;
  word >>= 1;
  --bits_left;
  return side;
}

/* One flip; 0 if the input has ended. */
static int flip(int first) {
  int side = toss();
  PUT("Guess the coin flip!\n");
  if (first) {
    PUT("Enter     1 for Heads     2for Tails     ");
  } else {
    PUT("Enter             1 for Heads             2 for Tails             ");
  }
  size_t size;
  const char* guess = next_line(&size);
  if (guess == NULL) {
    PUT("\n");
    return 0;
  }
  size_t zeros = 0;
  while (zeros + 1 < size && guess[zeros] == '0') {
    ++zeros;
  }
  size_t digits = 0;
  while (digits < size && guess[digits] >= '0' && guess[digits] <= '9') {
    ++digits;
  }
  if (size == 0 || digits < size) {
    PUT("Please, Enter a number \n");
  } else if (zeros + 1 == size && (guess[zeros] == '1' || guess[zeros] == '2')) {
    if (side == 1) {
      PUT("The coin is Heads\n");
    } else {
      PUT("The coin is Tails\n");
    }
    if (guess[zeros] - '0' == side) {
      PUT("You Won!\n");
    } else {
      PUT("You Lost!\n");
    }
  } else {
    PUT("Please, Enter a number between (1,2) \n");
  }
  return 1;
}

static int is_word(const char* line, size_t size, const char* lower) {
  size_t length = strlen(lower);
  if (size != length) {
    return 0;
  }
  for (size_t at = 0; at < size; ++at) {
    if ((line[at] | 0x20) != lower[at]) {
      return 0;
    }
  }
  return 1;
}

int main(void) {
  PUT("Running application...\n");
  if (flip(1)) {
    for (;;) {
      PUT("Do you want to run the app again? (yes/no) ");
      size_t size;
      const char* answer = next_line(&size);
      if (answer == NULL) {
        PUT("\n");
        break;
      }
      if (is_word(answer, size, "no")) {
        PUT("Exiting the application.\n");
        break;
      }
      if (is_word(answer, size, "yes")) {
        PUT("Running application again...\n");
        if (!flip(0)) {
          break;
        }
      } else {
        PUT("Invalid response. Please enter 'yes' or 'no'.\n");
      }
    }
  }
  flush();
  return 0;
}
