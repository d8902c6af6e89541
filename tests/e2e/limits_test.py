"""The built game at the edges of memory and size: lines too long to hold,
lines that only just fit, and a line longer than 2 GiB."""

import resource
import subprocess
import threading
import unittest

from game import (COMMAND, EMULATED, EXITING, FIRST_FLIP, NOT_A_NUMBER, OUT_OF_RANGE, PATIENCE,
                  QUESTION, REPLAY_FLIP, SANITIZED, Outcomes, environment, locale_environment)

# The sanitizers reserve terabytes of address space and stop at a failed
# allocation, and an emulator's limits are its own, not its program's: the
# limits below cannot be tried under either.


def repeated(byte, count):
    """A shell command that writes `byte` `count` times, without the test holding it."""
    return f"head -c {count} /dev/zero | tr '\\0' '{byte}'"


def run_limited(command, address_space, env=None):
    """Runs the game on the output of shell `command`, within `address_space` bytes."""
    limit = lambda: resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
    with subprocess.Popen(["sh", "-c", command], stdout=subprocess.PIPE) as producer:
        result = subprocess.run(COMMAND, stdin=producer.stdout, capture_output=True,
                                timeout=10 * PATIENCE, preexec_fn=limit, env=env or environment())
        producer.stdout.close()
        producer.kill()
    return result


@unittest.skipIf(SANITIZED, "address space limits do not work under the sanitizers")
@unittest.skipIf(EMULATED, "an address space limit would bind the emulator, not the game")
class MemoryLimit(unittest.TestCase):
    MiB = 2**20

    def test_a_line_too_long_to_hold_ends_the_run(self):
        # The line is ended where the game was, on a fresh line.
        cases = [
            ("a guess", repeated("0", 300_000_000) + "; printf '1\\nno\\n'", FIRST_FLIP),
            ("an answer", "printf '7\\n'; " + repeated("y", 300_000_000) + "; printf '\\nno\\n'",
             FIRST_FLIP + OUT_OF_RANGE + QUESTION),
        ]
        for name, command, shown in cases:
            with self.subTest(name):
                result = run_limited(command, 256 * self.MiB)
                self.assertEqual(result.stdout, shown + b"\n")
                self.assertEqual(result.stderr, b"coin_flip: memory exhausted\n")
                self.assertEqual(result.returncode, 1)

    def test_a_guess_that_fits_is_answered(self):
        # 300 MB fits in 400 MiB only if the buffer grows to just what it needs,
        # and without holding its old and its new memory at once.
        result = run_limited(repeated("0", 300_000_000) + "; printf '1\\nno\\n'", 400 * self.MiB)
        self.assertEqual(result.stdout,
                         FIRST_FLIP + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_lines_are_read_in_place_in_every_locale(self):
        # Each line is 300 MB, so that a copy of it would not fit beside it in 400 MiB.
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
                result = run_limited(command + "; printf 'no\\n'", 400 * self.MiB, env)
                self.assertEqual(result.stdout, FIRST_FLIP + reply + QUESTION + EXITING)
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_converted_line_takes_no_more_than_itself_and_its_text(self):
        # 100 MB of e with an acute accent in Latin-1 are 200 MB of UTF-8:
        # 300 MB in all, where a copy that doubled as it grew would need 400 MB.
        result = run_limited(repeated(r"\351", 100_000_000) + "; printf '\\nno\\n'",
                             400 * self.MiB,
                             locale_environment(self, "en_US", "ISO-8859-1"))
        self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_converted_line_is_let_go_before_the_lines_after_it(self):
        # 50 MB of e with an acute accent in Latin-1 take 150 MB with their
        # UTF-8; the 150 MB guess after them fits in 200 MiB only alone.
        result = run_limited(repeated(r"\351", 50_000_000) + "; printf '\\nyes\\n'; "
                             + repeated("0", 150_000_000) + "; printf '1\\nno\\n'",
                             200 * self.MiB, locale_environment(self, "en_US", "ISO-8859-1"))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION + REPLAY_FLIP
                         + Outcomes(result.stdout).of(1) + QUESTION + EXITING)

    def test_too_little_memory_to_begin_ends_in_order(self):
        # A locale or a converter that cannot be loaded for want of memory
        # must not pass for a missing one, which would read the fullwidth one
        # as no number. At each limit the game ends as memory exhausted, or
        # plays, unless the system cannot even start it.
        env = locale_environment(self, "ja_JP", "EUC-JP")
        played = 0
        for limit in range(5 * self.MiB, 10 * self.MiB, 64 * 1024):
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


@unittest.skipIf(SANITIZED, "the size, not the code, is tried here; the unit tests cut text small")
@unittest.skipIf(EMULATED, "gigabytes take minutes under an emulator; the native build tries them")
class BeyondTwoGiB(unittest.TestCase):
    def test_a_guess_of_two_point_two_gigabytes(self):
        # 1,100,000,000 Arabic-Indic zeros, then an Arabic-Indic one: worth 1.
        zeros = 1_100_000_000
        block = "\u0660".encode() * 2**20
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment())

        def feed():
            with process.stdin:
                for _ in range(zeros // 2**20):
                    process.stdin.write(block)
                process.stdin.write("\u0660".encode() * (zeros % 2**20) + "\u0661\nno\n".encode())

        feeder = threading.Thread(target=feed)
        feeder.start()
        with process.stdout, process.stderr:
            output = process.stdout.read()
            errors = process.stderr.read()
        feeder.join()
        process.wait(timeout=PATIENCE)
        self.assertEqual(output, FIRST_FLIP + Outcomes(output).of(1) + QUESTION + EXITING)
        self.assertEqual((process.returncode, errors), (0, b""))


if __name__ == "__main__":
    unittest.main()
