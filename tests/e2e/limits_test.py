"""The built game at the edges of memory and size: lines too long to hold,
lines that only just fit, and a line longer than 2 GiB."""

import resource
import subprocess
import threading
import unittest

from game import (COMMAND, EMULATED, EXITING, FIRST_FLIP, LINUX_CALLS, NOT_A_NUMBER, OUT_OF_RANGE,
                  PATIENCE, QUESTION, REPLAY_FLIP, SANITIZED, THIRTY_TWO_BITS, Outcomes,
                  environment, locale_environment)

MiB = 2**20


def repeated(byte, count):
    """A shell command that writes `byte` `count` times, without the test holding it."""
    return f"head -c {count} /dev/zero | tr '\\0' '{byte}'"


def run_limited(command, address_space, env=None):
    """Runs the game on the output of shell `command`, within `address_space`
    bytes: a limit on the process natively, the guest's address space under
    qemu (which limits the game, and not qemu itself)."""
    env = env or environment()
    limit = None
    if EMULATED:
        env = dict(env, COIN_FLIP_ADDRESS_SPACE=str(address_space))
    else:
        limit = lambda: resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
    with subprocess.Popen(["sh", "-c", command], stdout=subprocess.PIPE) as producer:
        result = subprocess.run(COMMAND, stdin=producer.stdout, capture_output=True,
                                timeout=10 * PATIENCE, preexec_fn=limit, env=env)
        producer.stdout.close()
        producer.kill()
    return result


def room_to_grow(native):
    """The address space in which a line that fits on Linux in `native` bytes
    fits too. qemu-user moves a block whenever it grows it (its mremap always
    moves), and a build without Linux's page moves copies a block that
    outgrows its reservation: for a moment the old block and the new hold
    address space both. What those runs can show is that the line fits in
    twice its size."""
    return 2 * native if EMULATED or not LINUX_CALLS else native


# The sanitizers reserve terabytes of address space and stop at a failed
# allocation: the limits below cannot be tried under them. qemu-arm (7.2)
# aborts when its guest's address space is limited at all.
@unittest.skipIf(SANITIZED, "address space limits do not work under the sanitizers")
@unittest.skipIf(EMULATED and THIRTY_TWO_BITS,
                 "qemu-arm aborts when its guest's address space is limited (-R); "
                 "the whole 32-bit address space is tried by BeyondTwoGiB")
class MemoryLimit(unittest.TestCase):
    def test_a_line_too_long_to_hold_ends_the_run(self):
        # The line is ended where the game was, on a fresh line.
        cases = [
            ("a guess", repeated("0", 300_000_000) + "; printf '1\\nno\\n'", FIRST_FLIP),
            ("an answer", "printf '7\\n'; " + repeated("y", 300_000_000) + "; printf '\\nno\\n'",
             FIRST_FLIP + OUT_OF_RANGE + QUESTION),
        ]
        for name, command, shown in cases:
            with self.subTest(name):
                result = run_limited(command, 256 * MiB)
                self.assertEqual(result.stdout, shown + b"\n")
                self.assertEqual(result.stderr, b"coin_flip: memory exhausted\n")
                self.assertEqual(result.returncode, 1)

    def test_a_guess_that_fits_is_answered(self):
        # 300 MB fits in 400 MiB only if the buffer grows to just what it needs,
        # and without holding its old and its new memory at once.
        result = run_limited(repeated("0", 300_000_000) + "; printf '1\\nno\\n'",
                             room_to_grow(400 * MiB))
        self.assertEqual(result.stdout,
                         FIRST_FLIP + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_line_is_held_once_in_every_locale(self):
        # Each line is 300 MB, so that a copy of it would not fit beside it in
        # 400 MiB: UTF-8 is read where it stands, malformed or not, and ASCII
        # in Latin-1 is made UTF-8 as it is read, into the line alone.
        latin1 = locale_environment(self, "en_US", "ISO-8859-1")
        cases = [
            ("UTF-8, malformed at the end", repeated("0", 300_000_000) + r"; printf '\377\n'",
             environment(LC_ALL="C.UTF-8"), NOT_A_NUMBER),
            ("UTF-8, every byte malformed", repeated(r"\351", 300_000_000) + "; echo",
             environment(LC_ALL="C.UTF-8"), NOT_A_NUMBER),
            ("Latin-1, ASCII", repeated("0", 300_000_000) + "; echo",
             latin1, OUT_OF_RANGE),
        ]
        for name, command, env, reply in cases:
            with self.subTest(name):
                result = run_limited(command + "; printf 'no\\n'", room_to_grow(400 * MiB), env)
                self.assertEqual(result.stdout, FIRST_FLIP + reply + QUESTION + EXITING)
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_converted_line_takes_no_more_than_itself_and_its_text(self):
        # 100 MB of e with an acute accent in Latin-1 are 200 MB of UTF-8:
        # 300 MB in all, where a copy that doubled as it grew would need 400 MB.
        result = run_limited(repeated(r"\351", 100_000_000) + "; printf '\\nno\\n'",
                             room_to_grow(400 * MiB),
                             locale_environment(self, "en_US", "ISO-8859-1"))
        self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_converted_line_is_let_go_before_the_lines_after_it(self):
        # 50 MB of e with an acute accent in Latin-1 take 150 MB with their
        # UTF-8; the 150 MB guess after them fits in 200 MiB only alone.
        result = run_limited(repeated(r"\351", 50_000_000) + "; printf '\\nyes\\n'; "
                             + repeated("0", 150_000_000) + "; printf '1\\nno\\n'",
                             room_to_grow(200 * MiB),
                             locale_environment(self, "en_US", "ISO-8859-1"))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION + REPLAY_FLIP
                         + Outcomes(result.stdout).of(1) + QUESTION + EXITING)

    @unittest.skipIf(EMULATED, "qemu's guest needs more than these few MiB of address space "
                     "only to start")
    def test_too_little_memory_to_begin_ends_in_order(self):
        # A locale or a converter that cannot be loaded for want of memory
        # must not pass for a missing one, which would read the fullwidth one
        # as no number. At each limit the game ends as memory exhausted, or
        # plays, unless the system cannot even start it.
        env = locale_environment(self, "ja_JP", "EUC-JP")
        played = 0
        for limit in range(5 * MiB, 10 * MiB, 64 * 1024):
            result = run_limited(r"printf '\243\261\nno\n'", limit, env)
            if result.returncode == 127 and result.stdout == b"":
                continue  # the system's loader could not map the C library
            if result.returncode == 0:
                self.assertNotIn(NOT_A_NUMBER, result.stdout, limit)
                self.assertEqual(result.stdout,
                                 FIRST_FLIP + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
                played += 1
            else:
                self.assertIn(result.stdout, (b"", FIRST_FLIP + b"\n"), limit)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, b"coin_flip: memory exhausted\n"), limit)
        self.assertGreater(played, 0)


def feed_and_read(process, write):
    """Feeds the game by `write` (given the game's standard input) while
    reading all it writes; returns its output and its standard error. The
    game may end before it has read all: what is left is not sent."""
    def feed():
        try:
            with process.stdin:
                write(process.stdin)
        except BrokenPipeError:
            pass

    feeder = threading.Thread(target=feed)
    feeder.start()
    with process.stdout, process.stderr:
        output = process.stdout.read()
        errors = process.stderr.read()
    feeder.join()
    process.wait(timeout=PATIENCE)
    return output, errors


@unittest.skipIf(SANITIZED, "the size, not the code, is tried here; the unit tests cut text small")
class BeyondTwoGiB(unittest.TestCase):
    @unittest.skipIf(THIRTY_TWO_BITS, "a 32-bit machine cannot hold a line of 2.2 GB in one block")
    def test_a_guess_of_two_point_two_gigabytes(self):
        # 1,100,000,000 Arabic-Indic zeros, then an Arabic-Indic one: worth 1.
        zeros = 1_100_000_000
        block = "\u0660".encode() * 2**20
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment())

        def write(stdin):
            for _ in range(zeros // 2**20):
                stdin.write(block)
            stdin.write("\u0660".encode() * (zeros % 2**20) + "\u0661\nno\n".encode())

        output, errors = feed_and_read(process, write)
        self.assertEqual(output, FIRST_FLIP + Outcomes(output).of(1) + QUESTION + EXITING)
        self.assertEqual((process.returncode, errors), (0, b""))

    @unittest.skipUnless(THIRTY_TWO_BITS, "a 64-bit machine's address space holds more than 4 GiB")
    def test_a_guess_beyond_the_address_space_ends_the_run(self):
        # No block of a 32-bit address space holds 4 GiB: the game ends
        # where memory ran out, on a fresh line, long before.
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment())
        block = b"0" * 2**20

        def write(stdin):
            for _ in range(4 * 2**10):
                stdin.write(block)

        output, errors = feed_and_read(process, write)
        self.assertEqual(output, FIRST_FLIP + b"\n")
        self.assertEqual((process.returncode, errors), (1, b"coin_flip: memory exhausted\n"))


if __name__ == "__main__":
    unittest.main()
