"""The built game through pipes, compared byte for byte."""

import fcntl
import os
import re
import signal
import shutil
import struct
import subprocess
import tempfile
import termios
import threading
import time
import unittest

from game import (AGAIN, COMMAND, Driver, EMULATED, EOL, EXITING, FIRST_FLIP, FIRST_PROMPT,
                  LINUX_CALLS, NOT_A_NUMBER, OUT_OF_RANGE, Outcomes, PATIENCE, QUESTION, REFUSED,
                  REPLAY_FLIP, REPLAY_PROMPT, RUNNING, SANITIZED, WASI, WINDOWS,
                  WITHOUT_CONVERTERS, environment, in_charset, locale_environment,
                  native_signals_only, posix_only, preloading, run, run_game, windows_only)

# How an interrupt ends the game: by SIGINT on POSIX, with a line end for a
# terminal; on Windows with STATUS_CONTROL_C_EXIT, which Wine gives modulo
# 256, and a line end only at a console.
INTERRUPTED = 0xC000013A % 256 if WINDOWS else -signal.SIGINT
# Node.js opens /dev/null on each standard stream it was started without.
NODE_OPENS_CLOSED_STREAMS = ("Node.js, which runs a WASI module, opens /dev/null on a standard "
                             "stream that it was started without: the game never sees it closed")
INTERRUPT_LINE = b"" if WINDOWS else b"\n"


class Course(unittest.TestCase):
    def assert_played(self, stdin, expected_for, **kwargs):
        """Runs the game on `stdin`; `expected_for(outcomes)` builds the exact output."""
        result = run(stdin, **kwargs)
        self.assertEqual(result.stdout, expected_for(Outcomes(result.stdout)))
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.returncode, 0)

    def test_typical_run(self):
        self.assert_played(
            b"1\nyes\n7\nmaybe\nno\n",
            lambda o: FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + OUT_OF_RANGE + QUESTION
            + REFUSED + QUESTION + EXITING)

    def test_no_at_the_first_question(self):
        self.assert_played(b"2\nno\n", lambda o: FIRST_FLIP + o.of(2) + QUESTION + EXITING)

    def test_refused_answers_ask_again(self):
        answers = [b"", b"y", b"n", b" yes", b"yes ", b" no", b"no ", b"maybe", b"YES!",
                   b"yes\x00", b"n\x00o"]
        self.assert_played(
            b"x\n" + b"".join(a + b"\n" for a in answers) + b"No\n",
            lambda o: FIRST_FLIP + NOT_A_NUMBER + (QUESTION + REFUSED) * len(answers) + QUESTION
            + EXITING)

    def test_yes_in_capitals_plays_again_with_the_replay_prompt(self):
        self.assert_played(
            b"1\nYES\n2\nyEs\n\nnO\n",
            lambda o: FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + o.of(2) + QUESTION
            + REPLAY_FLIP + NOT_A_NUMBER + QUESTION + EXITING)

    def test_entries_that_are_no_number_or_out_of_range_get_their_reply(self):
        entries = {
            "": NOT_A_NUMBER, " 1": NOT_A_NUMBER, "1 ": NOT_A_NUMBER, "+1": NOT_A_NUMBER,
            "1.0": NOT_A_NUMBER, "one": NOT_A_NUMBER, "Heads": NOT_A_NUMBER,
            "1\x00": NOT_A_NUMBER, "\x002": NOT_A_NUMBER,  # NUL is a character like any other
            "0": OUT_OF_RANGE, "3": OUT_OF_RANGE, "12": OUT_OF_RANGE,
            "4294967297": OUT_OF_RANGE, "18446744073709551617": OUT_OF_RANGE,
            "1\u0661": OUT_OF_RANGE,
            # Numeric characters that are not decimal digits have no value.
            "\u00b2": OUT_OF_RANGE, "\u00bd": OUT_OF_RANGE,
            "\u2167": OUT_OF_RANGE, "\u4e09": OUT_OF_RANGE,
            "1\u00b2": OUT_OF_RANGE,
        }
        # Where the input's charset has them.
        entries = {in_charset(e): reply for e, reply in entries.items() if in_charset(e) is not None}
        self.assert_played(
            b"".join(e + b"\nyes\n" for e in entries) + b"1\nno\n",
            lambda o: FIRST_FLIP + b"".join(reply + QUESTION + REPLAY_FLIP
                                            for reply in entries.values())
            + o.of(1) + QUESTION + EXITING)

    def test_a_one_or_a_two_in_any_digits_shows_the_side_and_the_verdict(self):
        entries = {"01": 1, "001": 1, "02": 2, "\uff12": 2, "\u0661": 1, "0" * 1000 + "2": 2}
        entries = {in_charset(e): value for e, value in entries.items() if in_charset(e) is not None}
        self.assert_played(
            b"yes\n".join(e + b"\n" for e in entries) + b"no\n",
            lambda o: FIRST_FLIP + (QUESTION + REPLAY_FLIP).join(
                o.of(value) for value in entries.values()) + QUESTION + EXITING)


class LineEnds(unittest.TestCase):
    def test_lf_crlf_and_lone_cr_end_lines(self):
        result = run(b"1\r\nyes\r2\nYes\r\n\r\rno")
        o = Outcomes(result.stdout)
        self.assertEqual(result.stdout,
                         FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + o.of(2) + QUESTION
                         + REPLAY_FLIP + NOT_A_NUMBER + QUESTION + REFUSED + QUESTION + EXITING)

    def test_other_breaks_are_part_of_the_line(self):
        breaks = [b"\x0b", b"\x0c", "\u0085".encode(), "\u2028".encode(), "\u2029".encode()]
        result = run(b"".join(b"1" + br + b"\nyes" + br + b"\nyes\n" for br in breaks) + b"1\nno\n")
        self.assertEqual(result.stdout,
                         FIRST_FLIP + (NOT_A_NUMBER + QUESTION + REFUSED + QUESTION + REPLAY_FLIP)
                         * len(breaks) + Outcomes(result.stdout).of(1) + QUESTION + EXITING)

    def test_a_cr_is_answered_before_the_next_byte_arrives(self):
        driver = Driver()
        driver.wait_for(FIRST_PROMPT)
        driver.send(b"1\r")
        driver.wait_for(QUESTION)  # it did not wait to see whether an LF follows
        driver.send(b"\nno\n")  # that LF belongs to the CR
        status, rest, errors = driver.finish()
        self.assertEqual(driver.seen, FIRST_FLIP + Outcomes(driver.seen).of(1) + QUESTION + EXITING)
        self.assertEqual((status, errors), (0, b""))


@posix_only("UTF-8 and the C library's locales")
class Decoding(unittest.TestCase):
    MALFORMED = [b"\xff", b"1\xff", b"\xfe", b"\x80", b"\xe2\x82", b"\xc0\xb1", b"\xc1\xb2",
                 b"\xed\xa0\x80", b"\xf8\x88\x80\x80\xb1"]

    def test_malformed_bytes_are_never_digits(self):
        stdin = b"".join(m + b"\nyes\n" for m in self.MALFORMED) + "\uff12".encode() + b"\nno\n"
        for locale in [None, "C", "POSIX", "C.UTF-8"]:
            with self.subTest(locale=locale):
                result = run(stdin, env=environment(**({"LC_ALL": locale} if locale else {})))
                self.assertEqual(result.stdout,
                                 FIRST_FLIP + (NOT_A_NUMBER + QUESTION + REPLAY_FLIP)
                                 * len(self.MALFORMED) + Outcomes(result.stdout).of(2) + QUESTION
                                 + EXITING)

    def run_in_locale(self, source, charset, stdin):
        """Runs the game in the locale `source`.`charset`."""
        return run(stdin, env=locale_environment(self, source, charset))

    def test_input_is_read_in_the_locales_character_set(self):
        # In Latin-1, B2 is a superscript two, E9 is a letter, and what UTF-8
        # reads as a fullwidth two is three characters that are not digits.
        result = self.run_in_locale("en_US", "ISO-8859-1",
                                    b"\xb2\nyes\n\xe9\nYES\n" + "\uff12".encode() + b"\nno\n")
        self.assertEqual(result.stdout, FIRST_FLIP + OUT_OF_RANGE + QUESTION + REPLAY_FLIP
                         + NOT_A_NUMBER + QUESTION + REPLAY_FLIP + NOT_A_NUMBER + QUESTION + EXITING)

    def test_sets_that_only_the_c_library_can_read(self):
        # D9 A1 is UTF-8's Arabic-Indic one, but two Cyrillic letters in PT154;
        # B2 is a superscript two in KOI8-T.
        cases = [("kk_KZ", "PT154", b"\xd9\xa1", NOT_A_NUMBER),
                 ("tg_TJ", "KOI8-T", b"\xb2", OUT_OF_RANGE)]
        for source, charset, guess, reply in cases:
            with self.subTest(charset=charset):
                result = self.run_in_locale(source, charset, guess + b"\nno\n")
                self.assertEqual(result.stdout, FIRST_FLIP + reply + QUESTION + EXITING)

    def test_a_converter_that_holds_a_letter_back_lets_it_go_at_the_line_end(self):
        # TCVN5712-1 holds each letter back in case a combining mark follows.
        result = self.run_in_locale("vi_VN", "TCVN5712-1", b"1\nyes\n2\nno\n")
        o = Outcomes(result.stdout)
        self.assertEqual(result.stdout, FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + o.of(2)
                         + QUESTION + EXITING)


@windows_only
class CodePages(unittest.TestCase):
    """Wine gives a process the code page of the language that LC_ALL names.
    A line that is valid UTF-8 is read as UTF-8 before it."""

    CASES = [
        # B2 is a superscript two in Windows-1252, and a Ukrainian letter in Windows-1251.
        ("C", b"\xb2", OUT_OF_RANGE), ("C", b"\xe9", NOT_A_NUMBER),
        ("ru_RU.UTF-8", b"\xb2", NOT_A_NUMBER),
        # In Shift-JIS, 82 51 is a fullwidth two; a lead byte before a byte
        # that cannot follow it is malformed alone, and the "1" after it is read.
        ("ja_JP.UTF-8", b"\x82\x51", 2), ("ja_JP.UTF-8", b"\x82" + b"1", NOT_A_NUMBER),
        ("ja_JP.UTF-8", b"1\x82", NOT_A_NUMBER),
        # UTF-8: a fullwidth two, an Arabic-Indic one (in 1251, two Cyrillic
        # letters), and a one after a byte-order mark; ASCII is both.
        ("C", "\uff12".encode(), 2), ("ru_RU.UTF-8", "\u0661".encode(), 1),
        ("C", b"\xef\xbb\xbf1", 1), ("ja_JP.UTF-8", b"2", 2),
    ]

    def test_input_is_read_in_utf8_or_the_code_page_of_the_language(self):
        for locale, guess, reply in self.CASES:
            with self.subTest(locale=locale, guess=guess):
                result = run(guess + b"\nno\n", env=environment(LC_ALL=locale))
                expected = Outcomes(result.stdout).of(reply) if isinstance(reply, int) else reply
                self.assertEqual(result.stdout, FIRST_FLIP + expected + QUESTION + EXITING)
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_long_lines_code_page_byte_counts_wherever_it_comes(self):
        # The line is ASCII for longer than a read and a view before its
        # superscript two, or after it: read as UTF-8, B2 would be malformed.
        zeros = b"0" * ((1 << 20) + 300_000)
        for guess in (zeros + b"\xb2", b"\xb2" + zeros, zeros + b"\xb2" + zeros):
            stdin = b"x\nyes\n" + guess + b"\nno\n"
            with self.subTest(at=guess.index(b"\xb2"), of=len(guess)), \
                    tempfile.TemporaryFile() as file:
                file.write(stdin)
                file.seek(0)
                from_file = run_game(COMMAND, stdin=file, capture_output=True,
                                           timeout=PATIENCE, env=environment(LC_ALL="C"))
                for result in (run(stdin, env=environment(LC_ALL="C")), from_file):
                    self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION
                                     + REPLAY_FLIP + OUT_OF_RANGE + QUESTION + EXITING)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))


class EndOfInput(unittest.TestCase):
    def test_ends_on_a_fresh_line_at_either_prompt(self):
        cases = {
            b"": lambda o: FIRST_FLIP + EOL,
            b"1\n": lambda o: FIRST_FLIP + o.of(1) + QUESTION + EOL,
            b"1\nyes\n": lambda o: FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + EOL,
            b"x\nmaybe\n": lambda o: FIRST_FLIP + NOT_A_NUMBER + QUESTION + REFUSED + QUESTION
            + EOL,
        }
        for stdin, expected_for in cases.items():
            with self.subTest(stdin=stdin):
                result = run(stdin)
                self.assertEqual(result.stdout, expected_for(Outcomes(result.stdout)))
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_an_unended_last_line_is_answered(self):
        result = run(b"1\nyes\n2")
        o = Outcomes(result.stdout)
        self.assertEqual(result.stdout,
                         FIRST_FLIP + o.of(1) + QUESTION + REPLAY_FLIP + o.of(2) + QUESTION + EOL)
        result = run(b"1\nno")
        self.assertEqual(result.stdout, FIRST_FLIP + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
        self.assertEqual(result.returncode, 0)

    def test_input_from_dev_null(self):
        with open(os.devnull, "rb") as null:
            result = run_game(COMMAND, stdin=null, capture_output=True, timeout=PATIENCE)
        self.assertEqual((result.stdout, result.stderr, result.returncode), (FIRST_FLIP + EOL, b"", 0))


def assert_failed(test, result, said, reason):
    """Status 1, and one line on standard error: `said`, then POSIX's
    `reason`; on Windows, the system's own reason, in the words of the
    system's version."""
    test.assertEqual(result.returncode, 1)
    if WINDOWS:
        test.assertTrue(result.stderr.startswith(said + b": "), result.stderr)
        test.assertEqual(result.stderr.count(EOL), 1, result.stderr)
        test.assertTrue(result.stderr.endswith(EOL), result.stderr)
    else:
        test.assertEqual(result.stderr, said + b": " + reason + EOL)


class InputFailure(unittest.TestCase):
    def assert_read_fails(self, stdin, reason, **kwargs):
        result = run_game(COMMAND, stdin=stdin, capture_output=True, timeout=PATIENCE, **kwargs)
        self.assertEqual(result.stdout, FIRST_FLIP + EOL)
        assert_failed(self, result, b"coin_flip: cannot read standard input", reason)

    def test_a_directory_as_input_fails_the_run(self):
        directory = os.open(tempfile.gettempdir(), os.O_RDONLY | os.O_DIRECTORY)
        try:
            # Node.js's WASI gives a directory no right to be read.
            self.assert_read_fails(directory,
                                   b"Bad file descriptor" if WASI else b"Is a directory")
        finally:
            os.close(directory)

    @unittest.skipIf(WASI, NODE_OPENS_CLOSED_STREAMS)
    def test_closed_input_fails_the_run(self):
        self.assert_read_fails(subprocess.DEVNULL, b"Bad file descriptor",
                               preexec_fn=lambda: os.close(0))


def wait_until_blocked(pipe, process):
    """Waits until `process` sleeps and `pipe`, the reading end of its output,
    has stopped filling: the writer waits for a reader. (A full pipe may hold
    less than its size: a write that does not fit the last page starts a new one.)"""
    last = None
    for _ in range(PATIENCE * 10):
        unread = struct.unpack("i", fcntl.ioctl(pipe, termios.FIONREAD, b"\0" * 4))[0]
        with open(f"/proc/{process.pid}/stat") as stat:
            sleeping = stat.read().rsplit(")", 1)[1].split()[0] == "S"
        if unread > 0 and unread == last and sleeping:
            return
        last = unread
        time.sleep(0.1)
    raise AssertionError(f"the pipe holds {unread} bytes and is still filling")


def utf16(text, encoding, line_end):
    """`text`'s lines, each ended by `line_end`, as a file in UTF-16 starts: a
    byte-order mark, then the units in its order."""
    mark = "\ufeff".encode(encoding)
    return mark + "".join(line + line_end for line in text).encode(encoding)


def without_sides(output):
    """`output` with the side and verdict of each flip taken out, so that runs
    with different coins can be compared."""
    return re.sub(rb"The coin is (Heads|Tails)" + EOL + rb"You (Won|Lost)!" + EOL, b"<shown>",
                  output)


class Utf16Input(unittest.TestCase):
    """What PowerShell's `echo 1 > answers.txt` and Notepad write: UTF-16
    with its byte-order mark, read to the end as UTF-16."""

    ANSWERS = ["1", "yes", "\uff12", "yes", "\U0001d7cf", "no"]  # a fullwidth two, a bold one

    def test_answers_in_utf16_are_read_as_in_utf8(self):
        expected = run("".join(line + "\n" for line in self.ANSWERS).encode())
        self.assertEqual(expected.stdout.count(b"The coin is"), 3)
        for encoding in ("utf-16-le", "utf-16-be"):
            for line_end in ("\n", "\r\n"):
                stdin = utf16(self.ANSWERS, encoding, line_end)
                with self.subTest(encoding=encoding, line_end=line_end):
                    piped = run(stdin)
                    with tempfile.TemporaryFile() as file:
                        file.write(stdin)
                        file.seek(0)
                        from_file = run_game(COMMAND, stdin=file, capture_output=True,
                                                   timeout=PATIENCE, env=environment())
                    for result in (piped, from_file):
                        self.assertEqual(without_sides(result.stdout),
                                         without_sides(expected.stdout))
                        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_each_line_reads_as_pythons_decoding_of_it(self):
        # Python's own UTF-16 decoder is the oracle: the game must answer the
        # bytes as it answers the UTF-8 of Python's reading, each malformed
        # sequence a U+FFFD.
        le, be = "utf-16-le", "utf-16-be"
        no = "no\n"
        rows = [
            ("a lone high surrogate before a CR", le,
             "1\n".encode(le) + b"\x00\xd8\r\x00" + no.encode(le)),
            ("a lone low surrogate after an LF", be,
             "2\n".encode(be) + b"\xdc\x00" + "\nyes\n1\n".encode(be) + no.encode(be)),
            ("a high surrogate, then an odd last byte", le, "1\n".encode(le) + b"\x00\xd8\x0a"),
            ("two lone surrogates, then a digit", le,
             b"\x00\xdc\x00\xd81\x00\n\x00" + no.encode(le)),
            ("U+0A0D and U+0D0A", le, ("\u0a0d\n\u0d0a\nyes\n\u0a67\n" + no).encode(le)),
            ("U+0A0D and U+0D0A, big-endian", be, ("\u0a0d\r\n\u0d0a\r\n" + no).encode(be)),
            ("a 0A byte within a character", le, ("\u010a\n" + no).encode(le)),
            ("Gurmukhi digits", be, ("\u0a66" * 40 + "\u0a67\nyes\n\u0a68\n" + no).encode(be)),
        ]
        for name, encoding, body in rows:
            with self.subTest(name):
                result = run("\ufeff".encode(encoding) + body)
                oracle = run(body.decode(encoding, errors="replace").encode())
                self.assertEqual(without_sides(result.stdout), without_sides(oracle.stdout))
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_line_end_cut_by_a_read_is_read_whole(self):
        # Each byte is sent on its own: a read may end within a unit, within
        # a pair (a bold digit one), or between a CR and its LF.
        driver = Driver()
        driver.wait_for(FIRST_PROMPT)
        for byte in utf16(["\U0001d7cf"], "utf-16-le", "\r\n"):
            driver.send(bytes([byte]))
        driver.wait_for(QUESTION)
        for byte in "no\n".encode("utf-16-le"):  # the game ends at once, wanting nothing more
            driver.send(bytes([byte]))
        status, rest, errors = driver.finish()
        self.assertEqual(driver.seen, FIRST_FLIP + Outcomes(driver.seen).of(1) + QUESTION
                         + EXITING)
        self.assertEqual((status, errors), (0, b""))

    def test_no_leaves_the_rest_of_a_file_to_the_next_reader(self):
        for encoding in ("utf-16-le", "utf-16-be"):
            for line_end in ("\n", "\r\n", "\r"):
                stdin = utf16(["1", "no", "rest"], encoding, line_end)
                rest = ("rest" + line_end).encode(encoding)
                with self.subTest(encoding=encoding, line_end=line_end), \
                        tempfile.TemporaryFile() as file:
                    file.write(stdin)
                    file.seek(0)
                    result = run_game(["sh", "-c", '"$@"; cat', "sh", *COMMAND], stdin=file,
                                            capture_output=True, timeout=PATIENCE,
                                            env=environment())
                    self.assertTrue(result.stdout.endswith(QUESTION + EXITING + rest),
                                    (result.returncode, result.stdout[-100:], result.stderr))
                    self.assertEqual((result.returncode, result.stderr), (0, b""))


    def test_what_a_read_cut_is_left_to_the_next_reader(self):
        # The game reads 4 KiB first: the "no" line's end falls just before,
        # across or after that read's end, and a pair of surrogates (a bold
        # one) after it, which waits whole for the next read.
        for end in [4090, 4092, 4094, 4096, 4098]:
            for line_end in ["\r\n", "\r", "\n"]:
                rest = ("\U0001d7cfREST" + line_end).encode("utf-16-le")
                # The mark, then the guess, "no" and their line ends, in units of two bytes.
                guess = "0" * ((end - 2) // 2 - 2 - 2 * len(line_end) - 1) + "1"
                used = utf16([guess, "no"], "utf-16-le", line_end)
                self.assertEqual(len(used), end)
                with self.subTest(end=end, line_end=line_end), tempfile.TemporaryFile() as file:
                    file.write(used + rest)
                    file.seek(0)
                    result = run_game(["sh", "-c", '"$@" >/dev/null; cat', "sh", *COMMAND],
                                            stdin=file, capture_output=True, timeout=PATIENCE,
                                            env=environment())
                    self.assertEqual(result.stdout, rest)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))


class Utf8Mark(unittest.TestCase):
    """What Notepad's "UTF-8 with BOM" and PowerShell 5's `-Encoding utf8` write."""

    def test_a_mark_that_starts_the_input_is_no_part_of_the_first_line(self):
        shown, mark = b"<shown>", b"\xef\xbb\xbf"
        cases = {mark + b"1\nno\n": FIRST_FLIP + shown + QUESTION + EXITING,
                 mark + b"\nNO\n": FIRST_FLIP + NOT_A_NUMBER + QUESTION + EXITING,
                 b"1\n" + mark + b"no\nno\n": FIRST_FLIP + shown + QUESTION + REFUSED + QUESTION
                 + EXITING}
        for stdin, expected in cases.items():
            with self.subTest(stdin=stdin):
                result = run(stdin)
                self.assertEqual(without_sides(result.stdout), expected)
                self.assertEqual((result.returncode, result.stderr), (0, b""))


class SeekableInput(unittest.TestCase):
    def test_no_leaves_the_rest_of_a_file_to_the_next_reader(self):
        cases = {b"1\nno\nrest\n": b"rest\n", b"7\r\nNO\r\nmore\r\n": b"more\r\n",
                 b"\xef\xbb\xbf2\nno\nrest\n": b"rest\n",
                 b"x\rno\r\nrest": b"rest", b"x\rno\r": b"",
                 b"2\nno\n" + b"after\n" * 100_000: b"after\n" * 100_000}
        for stdin, rest in cases.items():
            with self.subTest(stdin=stdin[:20]), tempfile.TemporaryFile() as file:
                file.write(stdin)
                file.seek(0)
                result = run_game(["sh", "-c", '"$@"; cat', "sh", *COMMAND], stdin=file,
                                        capture_output=True, timeout=PATIENCE, env=environment())
                self.assertTrue(result.stdout.endswith(QUESTION + EXITING + rest),
                                (result.returncode, result.stdout[-100:], result.stderr))
                self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_no_leaves_a_file_past_the_line_beyond_four_gibibytes(self):
        # The game starts reading 4.5 GiB into a sparse file: an offset that
        # only a 64-bit off_t holds, on 32-bit machines too. In the second
        # case the game's first read of 4 KiB ends at the CR after "no", and
        # it must look up where it is to see the LF that follows.
        start = 9 * 2**29
        cut_at_cr = b"0" * 4090 + b"1\r\nno\r"
        for used in [b"1\nno\n", cut_at_cr + b"\n"]:
            with self.subTest(used=used[-8:]), tempfile.TemporaryFile() as file:
                file.seek(start)
                file.write(used + b"rest\n")
                file.seek(start)
                result = run_game(COMMAND, stdin=file, capture_output=True, timeout=PATIENCE,
                                        env=environment())
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(os.lseek(file.fileno(), 0, os.SEEK_CUR), start + len(used))

    @unittest.skipIf(EMULATED, "qemu-user raises SIGBUS again at a page that the handler has "
                     "put zeros over (seen for 32-bit ARM and IBM Z)")
    def test_a_file_cut_short_while_it_is_read_ends_where_its_bytes_end(self):
        # While the game waits for its output's reader, another program cuts
        # its input short (before, at and past where the game has read) or
        # makes it longer: the game plays the lines that are there and ends
        # as at the end of input, with no crash and no byte that was cut.
        script = b"1\nyes\n" * 20_000
        for size in [0, 8192, 8195, 100_001, len(script) + 10, 5 * 2**20]:
            with self.subTest(size=size), tempfile.NamedTemporaryFile() as stdin:
                stdin.write(script)
                stdin.flush()
                stdin.seek(0)
                process = subprocess.Popen(COMMAND, stdin=stdin, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, env=environment())
                with process.stdout, process.stderr:
                    wait_until_blocked(process.stdout, process)
                    os.truncate(stdin.name, size)
                    output = process.stdout.read()
                    errors = process.stderr.read()
                self.assertEqual((process.wait(timeout=PATIENCE), errors), (0, b""))
                # Every flip whole and the last prompt ended, with no reply to a byte past the end.
                self.assertRegex(output, rb"(Do you want to run the app again\? \(yes/no\) |"
                                 + re.escape(REPLAY_PROMPT) + rb")" + re.escape(EOL) + rb"\Z")
                self.assertNotIn(REFUSED + QUESTION + REFUSED, output)
                replies = output.count(NOT_A_NUMBER) + output.count(REFUSED)
                self.assertLessEqual(replies, 1 if size <= len(script) else 2, output[-300:])

    def test_a_line_end_cut_by_a_read_is_used_whole(self):
        # The game reads 4 KiB, then 8 KiB: the "no" line's end falls around
        # the end of each read. A CR that ends a read may have its LF next.
        # On Windows a file is read through views of a mebibyte: the CR and
        # the LF fall in the first, across its edge, and in the next.
        for end in [4094, 4095, 4096, 4097, 4098, 12287, 12288, 2**20 - 1, 2**20, 2**20 + 1]:
            for line_end in [b"\r\n", b"\r", b"\n"]:
                guess = b"0" * (end - 3 - len(line_end)) + b"1"
                stdin = guess + line_end + b"no" + line_end + b"REST" + line_end
                with self.subTest(end=end, line_end=line_end):
                    self.assertEqual(self.left_after_no(stdin, environment()), b"REST" + line_end)

    @posix_only("the C library's locales")
    def test_no_leaves_the_rest_of_a_file_in_a_set_of_single_bytes(self):
        # In Latin-1 each E9 is two bytes of UTF-8: what is left is counted
        # in the file's own bytes, the "no" line's end falling just before,
        # across or after the end of the first read of 4 KiB.
        latin1 = locale_environment(self, "en_US", "ISO-8859-1")
        for end in [4094, 4095, 4096, 4097, 4098]:
            for line_end in [b"\r\n", b"\r", b"\n"]:
                guess = b"\xe9" * (end - 2 - 2 * len(line_end))
                stdin = guess + line_end + b"no" + line_end + b"\xe9REST" + line_end
                with self.subTest(end=end, line_end=line_end):
                    self.assertEqual(self.left_after_no(stdin, latin1), b"\xe9REST" + line_end)

    def left_after_no(self, stdin, env):
        """What a file of `stdin` holds for its next reader once the game has
        played it to its "no"."""
        with tempfile.TemporaryFile() as file:
            file.write(stdin)
            file.seek(0)
            result = run_game(["sh", "-c", '"$@" >/dev/null; cat', "sh", *COMMAND],
                                    stdin=file, capture_output=True, timeout=PATIENCE, env=env)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        return result.stdout


@native_signals_only
class Interrupt(unittest.TestCase):
    def interrupt_at(self, sends, prompt):
        driver = Driver()
        for line, seen in sends:
            driver.wait_for(seen)
            driver.send(line)
        driver.wait_for(prompt)
        driver.process.send_signal(signal.SIGINT)
        if WINDOWS:  # the handler runs on a thread of its own: the end of input that
            driver.process.wait(timeout=PATIENCE)  # finish() makes must not come first
        return driver.finish()

    def test_ends_the_line_and_the_process_by_the_signal(self):
        cases = [([], FIRST_PROMPT), ([(b"1\n", FIRST_PROMPT)], QUESTION),
                 ([(b"1\n", FIRST_PROMPT), (b"yes\n", QUESTION)], REPLAY_PROMPT),
                 ([(b"2", FIRST_PROMPT)], FIRST_PROMPT)]  # in the middle of typing a line
        for sends, prompt in cases:
            with self.subTest(prompt=prompt, sends=sends):
                status, rest, errors = self.interrupt_at(sends, prompt)
                self.assertEqual((status, rest, errors), (INTERRUPTED, INTERRUPT_LINE, b""))

    def test_an_interrupt_to_a_pipeline_ends_the_game_by_the_interrupt(self):
        # A terminal's Ctrl-C goes to the whole pipeline, as to `sleep 30 |
        # coin_flip`: the writer ends at once, and with it the game's input,
        # which must not end the game first (on Windows the handler runs on a
        # thread that the system starts for it).
        for run in range(10):
            with self.subTest(run=run):
                writer = subprocess.Popen(["sleep", str(PATIENCE)], stdout=subprocess.PIPE,
                                          process_group=0)
                driver = Driver(stdin=writer.stdout, process_group=writer.pid)
                writer.stdout.close()
                driver.wait_for(FIRST_PROMPT)
                os.killpg(writer.pid, signal.SIGINT)
                status, _, errors = driver.finish()
                writer.wait(timeout=PATIENCE)
                self.assertEqual((status, errors), (INTERRUPTED, b""))

    @posix_only("the requests to end a POSIX process")
    def test_a_request_to_end_ends_the_game_as_an_interrupt_does(self):
        for sent in (signal.SIGTERM, signal.SIGHUP):  # kill's, and a terminal's that goes
            with self.subTest(signal=sent.name):
                driver = Driver()
                driver.wait_for(FIRST_PROMPT)
                driver.process.send_signal(sent)
                self.assertEqual(driver.finish(), (-sent, b"\n", b""))

    @posix_only("Wine takes SIGINT however the process was started")
    def test_a_signal_ignored_from_the_start_stays_ignored(self):
        # As a background job of a script is started, and nohup starts a program.
        for ignored in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=ignored.name):
                driver = Driver(ignored=[ignored])
                driver.wait_for(FIRST_PROMPT)
                driver.process.send_signal(ignored)
                driver.send(b"1\nno\n")
                status, rest, errors = driver.finish()
                self.assertEqual(driver.seen, FIRST_FLIP + Outcomes(driver.seen).of(1) + QUESTION
                                 + EXITING)
                self.assertEqual((status, errors), (0, b""))

    def test_ends_the_game_while_its_output_is_blocked(self):
        with tempfile.TemporaryFile() as stdin:
            stdin.write(b"1\nyes\n" * 300_000 + b"1\nno\n")
            stdin.seek(0)
            process = subprocess.Popen(
                COMMAND, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                env=environment(), preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
            with process.stdout, process.stderr:
                wait_until_blocked(process.stdout, process)  # nobody reads: the game waits
                process.send_signal(signal.SIGINT)
                self.assertEqual(process.wait(timeout=PATIENCE), INTERRUPTED)

    def test_ends_by_the_signal_after_the_outputs_reader_has_gone(self):
        driver = Driver()
        driver.wait_for(FIRST_PROMPT)
        driver.process.stdout.close()  # the reader goes, as `coin_flip | head -c 50` does
        driver.process.send_signal(signal.SIGINT)
        self.assertEqual(driver.process.wait(timeout=PATIENCE), INTERRUPTED)
        driver.process.stdin.close()
        driver.process.stderr.close()

    @posix_only("a shell's status for SIGINT")
    def test_the_shell_sees_status_130(self):
        driver = Driver(["sh", "-c", '"$@"; echo "status $?"', "sh", *COMMAND])
        driver.wait_for(FIRST_PROMPT)
        with open(f"/proc/{driver.process.pid}/task/{driver.process.pid}/children") as children:
            game_pid = int(children.read().split()[0])
        os.kill(game_pid, signal.SIGINT)
        status, rest, errors = driver.finish()
        self.assertEqual((status, rest, errors), (0, b"\nstatus 130\n", b""))


class OutputFailure(unittest.TestCase):
    def assert_write_failed(self, result, reason):
        assert_failed(self, result, b"coin_flip: cannot write to standard output", reason)

    def test_a_full_disk_fails_the_run(self):
        with open("/dev/full", "wb") as full:
            result = run_game(COMMAND, input=b"1\nno\n", stdout=full,
                                    stderr=subprocess.PIPE, timeout=PATIENCE)
        self.assert_write_failed(result, b"No space left on device")

    def test_a_full_disk_ends_endless_play_at_once(self):
        with tempfile.TemporaryFile() as stdin, open("/dev/full", "wb") as full:
            stdin.write(b"1\nyes\n" * 1_000_000)
            stdin.seek(0)
            result = run_game(COMMAND, stdin=stdin, stdout=full, stderr=subprocess.PIPE,
                                    timeout=PATIENCE)
            self.assertLess(stdin.tell(), 1_000_000, "it read on after its output failed")
        self.assertEqual(result.returncode, 1)

    @unittest.skipIf(WASI, NODE_OPENS_CLOSED_STREAMS)
    def test_closed_output_fails_the_run(self):
        result = run_game(COMMAND, input=b"1\nno\n", stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=PATIENCE,
                                preexec_fn=lambda: os.close(1))
        self.assert_write_failed(result, b"Bad file descriptor")

    def test_a_reader_that_quits_ends_the_game(self):
        # By SIGPIPE on POSIX, or as a failed write where SIGPIPE is ignored,
        # as it always is on Windows, and by Node.js, under which WASI runs.
        cases = [(signal.SIG_IGN, 1, b"coin_flip: cannot write to standard output: "
                  + (b"" if WINDOWS else b"Broken pipe\n"))]
        if not WINDOWS and not WASI:
            cases.append((signal.SIG_DFL, -signal.SIGPIPE, b""))
        for handling, status, errors in cases:
            with self.subTest(sigpipe=handling), tempfile.TemporaryFile() as stdin:
                stdin.write(b"1\nyes\n" * 1_000_000)
                stdin.seek(0)
                process = subprocess.Popen(
                    COMMAND, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    preexec_fn=lambda handling=handling: signal.signal(signal.SIGPIPE, handling))
                self.assertEqual(process.stdout.read(50), FIRST_FLIP[:50])
                process.stdout.close()
                process.wait(timeout=PATIENCE)
                with process.stderr:
                    said = process.stderr.read()
                if WINDOWS:
                    self.assert_write_failed(subprocess.CompletedProcess([], process.returncode,
                                                                         b"", said), b"")
                else:
                    self.assertEqual((process.returncode, said), (status, errors))


@unittest.skipUnless(WITHOUT_CONVERTERS, "a test of a C library that has no converters")
class WithoutConverters(unittest.TestCase):
    def test_a_set_that_the_c_library_cannot_convert_is_read_as_ascii(self):
        # Each byte beyond ASCII is a character that is no digit: B2, which
        # Latin-1's converter reads as a superscript two, is not a number.
        env = locale_environment(self, "en_US", "ISO-8859-1", converted=False)
        result = run(b"\xb2\nyes\n1\nno\n", env=env)
        self.assertEqual(result.stdout, FIRST_FLIP + NOT_A_NUMBER + QUESTION + REPLAY_FLIP
                         + Outcomes(result.stdout).of(1) + QUESTION + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))


@posix_only("faults injected into the C library")
@unittest.skipIf(WASI, "no library can be preloaded into a WASI module")
class PlatformFaults(unittest.TestCase):
    """Calls of the C library made to fail by a preloaded library."""

    def setUp(self):
        if SANITIZED:
            self.skipTest("the sanitizers' runtime must be the first library loaded")
        self.library = os.environ["COIN_FLIP_INJECT_FAULTS"]

    def test_a_failing_converter_ends_the_game_in_order(self):
        # The converter opens, and its table is made, as the game begins,
        # before anything is shown; a line beyond ASCII in EUC-JP, which has
        # no table, is converted after the first prompt.
        broken = b"coin_flip: iconv: Bad file descriptor\n"
        fullwidth_twos = b"\xa3\xb2" * 3
        cases = {("KOI8-T", "iconv_open"): (b"1\nno\n", b"", b"coin_flip: memory exhausted\n"),
                 ("KOI8-T", "iconv"): (b"1\nno\n", b"", broken),
                 ("EUC-JP", "iconv_on_a_line"): (fullwidth_twos + b"\nno\n",
                                                     FIRST_FLIP + b"\n", broken)}
        locales = {"KOI8-T": "tg_TJ", "EUC-JP": "ja_JP"}
        for (charset, fault), (stdin, shown, message) in cases.items():
            with self.subTest(charset=charset, fault=fault):
                result = run(stdin, env=locale_environment(
                    self, locales[charset], charset, **preloading(self.library),
                    COIN_FLIP_FAULT=fault))
                self.assertEqual(result.stdout, shown)
                self.assertEqual(result.stderr, message)
                self.assertEqual(result.returncode, 1)

    def test_utf16_needs_no_converter_of_the_system(self):
        # As on a system without the C library's converters: UTF-16 is
        # read by the game itself, in any locale.
        stdin = utf16(["\uff12", "yes", "1", "no"], "utf-16-le", "\r\n")
        result = run(stdin, env=locale_environment(self, "tg_TJ", "KOI8-T",
                                                   **preloading(self.library),
                                                   COIN_FLIP_FAULT="iconv_open_unknown"))
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.count(b"The coin is"), 2)
        self.assertTrue(result.stdout.endswith(EXITING))

    def test_a_failed_generator_ends_the_game_in_order(self):
        # The first block of the generator gives the first 2,048 sides; the next, the 2,049th.
        failed = b"coin_flip: getentropy: Input/output error\n"
        cases = {"getentropy": (b"1\nno\n", RUNNING, 0, failed),
                 "getentropy_later": (b"1\n" + b"yes\n1\n" * 2100 + b"no\n", QUESTION + AGAIN,
                                      2048, failed),
                 # An answer outside the function's contract: no side from it.
                 "getentropy_odd": (b"1\nno\n", RUNNING, 0,
                                    b"coin_flip: getentropy: unexpected result 1\n")}
        for fault, (stdin, last_shown, sides, message) in cases.items():
            with self.subTest(fault=fault):
                result = run(stdin, env=environment(**preloading(self.library),
                                                    COIN_FLIP_FAULT=fault))
                self.assertTrue(result.stdout.endswith(last_shown), result.stdout[-200:])
                self.assertEqual(result.stdout.count(b"The coin is"), sides)
                self.assertEqual(result.stderr, message)
                self.assertEqual(result.returncode, 1)

    def test_a_failed_wait_for_input_fails_the_read(self):
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)  # nothing to read: the game must wait
        try:
            result = run_game(COMMAND, stdin=read_end, capture_output=True, timeout=PATIENCE,
                                    env=environment(**preloading(self.library),
                                                    COIN_FLIP_FAULT="poll"))
        finally:
            os.close(read_end)
            os.close(write_end)
        self.assertEqual(result.stdout, FIRST_FLIP + b"\n")
        self.assertEqual(result.stderr,
                         b"coin_flip: cannot read standard input: Cannot allocate memory\n")
        self.assertEqual(result.returncode, 1)


class Scripts(unittest.TestCase):
    def test_a_careful_driver_never_stalls(self):
        driver = Driver()
        driver.wait_for(FIRST_PROMPT)
        driver.send(b"1\n")
        for _ in range(200):
            driver.wait_for(QUESTION)
            driver.send(b"yes\n")
            driver.wait_for(REPLAY_PROMPT)
            driver.send(b"2\n")
        driver.wait_for(QUESTION)
        driver.send(b"no\n")
        status, rest, errors = driver.finish()
        self.assertEqual((status, rest, errors), (0, EXITING, b""))

    @posix_only("Linux's pipe sizes")
    @unittest.skipIf(WASI, "WASI has no pipe sizes")
    @unittest.skipUnless(LINUX_CALLS, "this build leaves out Linux's pipe sizes, as macOS and "
                         "the BSDs have none")
    def test_small_pipes_are_widened_to_a_mebibyte(self):
        if not hasattr(fcntl, "F_GETPIPE_SZ"):
            self.skipTest("the system does not say how large a pipe is")
        input_read, input_write = os.pipe()
        output_read, output_write = os.pipe()
        try:
            before = [fcntl.fcntl(end, fcntl.F_GETPIPE_SZ) for end in (input_read, output_read)]
            self.assertEqual(before, [2**16, 2**16])
            os.write(input_write, b"1\nno\n")
            os.close(input_write)
            result = run_game(COMMAND, stdin=input_read, stdout=output_write,
                                    stderr=subprocess.PIPE, timeout=PATIENCE, env=environment())
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            after = [fcntl.fcntl(end, fcntl.F_GETPIPE_SZ) for end in (input_read, output_read)]
            self.assertEqual(after, [2**20, 2**20])
        finally:
            for end in (input_read, output_read, output_write):
                os.close(end)

    @posix_only("Linux's pipe sizes")
    def test_a_pipe_already_larger_is_left_as_it_is(self):
        read_end, write_end = os.pipe()
        try:
            try:
                fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 8 * 2**20)
            except OSError as error:
                self.skipTest(f"this test cannot raise a pipe to 8 MiB: {error}")
            result = run_game(COMMAND, input=b"1\nno\n", stdout=write_end,
                                    stderr=subprocess.PIPE, timeout=PATIENCE, env=environment())
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertEqual(fcntl.fcntl(read_end, fcntl.F_GETPIPE_SZ), 8 * 2**20)
        finally:
            os.close(read_end)
            os.close(write_end)

    def traced_play(self, call, flips):
        """`flips` scripted flips from a file under strace, and the lines it wrote of `call`."""
        strace = shutil.which("strace")
        if strace is None:
            self.skipTest("strace is not installed")
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "moves")
            trace = os.path.join(folder, "trace")
            with open(script, "wb") as moves:
                moves.write(b"1\n" + b"yes\n2\n" * (flips - 1) + b"no\n")
            with open(script, "rb") as moves:
                result = subprocess.run([strace, "-qq", "-e", f"trace={call}", "-o", trace,
                                         *COMMAND], stdin=moves, capture_output=True,
                                        timeout=PATIENCE, env=environment())
            if result.returncode != 0 and b"ptrace" in result.stderr:
                self.skipTest("strace may not trace here: " + result.stderr.decode())
            with open(trace) as lines:
                calls = [line for line in lines if line.startswith(call + "(")]
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.count(QUESTION), flips)
        return calls

    @posix_only("strace, which traces Linux's system calls")
    def test_piped_play_is_gathered_into_few_writes(self):
        flips = 10_000
        writes = [call for call in self.traced_play("write", flips) if call.startswith("write(1,")]
        self.assertLess(len(writes), flips / 100)

    @posix_only("strace, which traces Linux's system calls")
    def test_the_sides_come_from_the_kernel(self):
        # 3,200 sides are 400 bytes of the kernel's generator, however they are asked for.
        calls = self.traced_play("getrandom", 3_200)
        taken = sum(int(call.rsplit("=", 1)[1]) for call in calls)
        self.assertGreaterEqual(taken, 400, calls)


def peak_memory(process):
    """The peak resident memory of a running `process`, where Linux tells."""
    try:
        with open(f"/proc/{process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return None


class Volume(unittest.TestCase):
    # AddressSanitizer keeps a byte of shadow for every eight the game
    # touches, resident once read, and never gives back the shadow of a block
    # that has moved: for this guess, 21 MB over the 8, 32 and 128 MiB blocks
    # the line lived in. That is the sanitizer's memory, not the game's.
    @unittest.skipIf(SANITIZED, "resident memory counts AddressSanitizer's shadow, an eighth of "
                     "every block the line has lived in: only builds without it measure the "
                     "game's own")
    def test_guesses_of_hundreds_of_millions_of_characters(self):
        for zeros in (100_000_000, 300_000_000):
            with self.subTest(zeros=zeros):
                driver = Driver()
                driver.wait_for(FIRST_PROMPT)
                idle = peak_memory(driver.process)
                guess = b"0" * zeros + b"1"
                driver.send(guess + b"\n")
                driver.wait_for(QUESTION)
                answered = peak_memory(driver.process)
                driver.send(b"no\n")
                status, rest, errors = driver.finish()
                self.assertEqual(driver.seen, FIRST_FLIP + Outcomes(driver.seen).of(1) + QUESTION
                                 + EXITING)
                self.assertEqual((status, errors), (0, b""))
                if idle is not None:
                    # About 1.1 bytes for each byte of the line, beyond the game's
                    # footprint. A line that grew by a copy would hold its old block too.
                    self.assertLess(answered - idle, 1.1 * len(guess),
                                    "memory should follow the input")

    @unittest.skipIf(SANITIZED, "resident memory counts AddressSanitizer's shadow")
    def test_a_guess_of_a_hundred_million_characters_from_a_file(self):
        # A Windows build maps the file's own pages, which count as resident
        # once read, as a read's copy of them does.
        def peak_memory_of_run(stdin):
            with tempfile.TemporaryFile() as file:
                file.write(stdin)
                file.seek(0)
                process = subprocess.Popen(COMMAND, stdin=file, stdout=subprocess.PIPE,
                                           env=environment())
                output = process.stdout.read()
                _, status, usage = os.wait4(process.pid, 0)
                process.stdout.close()
                return output, os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024

        guess = b"0" * 100_000_000 + b"1"
        # Counted with the run is every process it waited for: under Wine, a
        # server's start. A first run starts one, if none is up.
        peak_memory_of_run(b"no" + EOL)
        _, _, idle = peak_memory_of_run(b"1" + EOL + b"no" + EOL)
        output, status, answered = peak_memory_of_run(guess + EOL + b"no" + EOL)
        self.assertEqual(output, FIRST_FLIP + Outcomes(output).of(1) + QUESTION + EXITING)
        self.assertEqual(status, 0)
        self.assertLess(answered - idle, 1.1 * len(guess), "memory should follow the input")
        # The same guess as the file's unended last line is taken where it
        # stands too, not copied out of its view to read on past it.
        output, status, unended = peak_memory_of_run(guess)
        self.assertEqual(output, FIRST_FLIP + Outcomes(output).of(1) + QUESTION + EOL)
        self.assertEqual(status, 0)
        self.assertLess(unended - idle, 1.1 * len(guess), "an unended line should cost no copy")

    def test_an_answer_of_a_hundred_million_bytes(self):
        result = run(b"7\n" + b"y" * 100_000_000 + b"\r\nno\n")
        self.assertEqual(result.stdout, FIRST_FLIP + OUT_OF_RANGE + QUESTION + REFUSED + QUESTION
                         + EXITING)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_million_lines_in_one_run(self):
        answers = [b"maybe", b"YES", b"heads"]
        # A guess, then 333,333 rounds of a refused answer, a yes and a guess, then no.
        stdin = b"2\n" + b"".join(answers[i % 3] + b"\n" for i in range(999_999)) + b"no\n"
        result = run(stdin)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.endswith(QUESTION + EXITING))
        self.assertEqual(result.stdout.count(QUESTION), 1 + 2 * 333_333)
        self.assertEqual(result.stdout.count(REFUSED), 333_333)
        self.assertEqual(result.stdout.count(AGAIN), 333_333)
        self.assertEqual(result.stdout.count(NOT_A_NUMBER), 333_333)


if __name__ == "__main__":
    unittest.main()
