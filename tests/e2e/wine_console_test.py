"""The Windows build at a console: Wine's, in a pseudo-terminal, typed at as
a player types. What is typed reaches the game as UTF-16 (ReadConsoleW), and
what it writes goes to the console as UTF-16 (WriteConsoleW).

Wine draws its console with escape codes of its own: it shows and hides the
cursor around each write, ends each line with CR CR LF, and moves the cursor
over the spaces that end a prompt. The tests compare what the screen shows."""

import io
import os
import re
import tempfile
import termios
import time
import unittest

import pexpect

from game import (EMULATOR, EXITING, FIRST_FLIP, FIRST_PROMPT, NOT_A_NUMBER, OUT_OF_RANGE, PATIENCE,
                  PROGRAM, QUESTION, REPLAY_FLIP, REPLAY_PROMPT, WINDOWS, Outcomes, environment,
                  locale_environment)

INTERRUPTED = 0xC000013A % 256  # STATUS_CONTROL_C_EXIT, as Wine gives it to Linux


def shown(raw):
    """What the screen shows for Wine's `raw` output, each line ended by LF."""
    text = re.sub(rb"\x1b\[(\d+)C", lambda move: b" " * int(move.group(1)), raw)
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", text)
    return text.replace(b"\r", b"")


def plain(text):
    """The game's own text as the screen shows it."""
    return text.replace(b"\r\n", b"\n")


@unittest.skipUnless(WINDOWS, "a test of the Windows build")
class Console(unittest.TestCase):
    def setUp(self):
        self.game = pexpect.spawn(EMULATOR, [PROGRAM], env=environment(LC_ALL="C.UTF-8"),
                                  timeout=PATIENCE)
        self.screen = io.BytesIO()
        self.game.logfile_read = self.screen
        self.addCleanup(self.game.close, force=True)

    def type(self, keys):
        """Types `keys` once Wine's console reads keys one by one. It leaves
        the terminal's line mode only after it has drawn the first prompt;
        typed before, the terminal would echo the keys and take Enter as its own."""
        deadline = time.monotonic() + PATIENCE
        while termios.tcgetattr(self.game.child_fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                self.fail("Wine's console stayed in the terminal's line mode")
            time.sleep(0.01)
        self.game.send(keys)

    def answer(self, prompt, line):
        """Waits until the console shows `prompt`, then types `line` and Enter."""
        self.game.expect_exact(plain(prompt).rstrip())
        self.type(line + "\r")

    def end(self):
        self.game.expect(pexpect.EOF)
        self.game.close()
        return self.game.exitstatus, shown(self.screen.getvalue())

    def test_plays_prompt_by_prompt(self):
        self.answer(FIRST_PROMPT, "1")
        self.answer(QUESTION, "yes")
        self.answer(REPLAY_PROMPT, "\uff12")  # a fullwidth two, typed as one character
        self.answer(QUESTION, "no")
        status, screen = self.end()
        o = Outcomes(screen, eol=b"\n")
        self.assertEqual(screen, plain(FIRST_FLIP + b"1\n" + o.of(1) + QUESTION + b"yes\n"
                                       + REPLAY_FLIP + "\uff12\n".encode() + o.of(2) + QUESTION
                                       + b"no\n" + EXITING))
        self.assertEqual(status, 0)

    def test_a_character_beyond_the_basic_plane_arrives_whole(self):
        self.answer(FIRST_PROMPT, "\U0001d7cf")  # a bold one: two UTF-16 units, one digit
        self.answer(QUESTION, "no")
        status, screen = self.end()
        # Wine draws the character as two U+FFFD; the game reads it as a 1.
        self.assertIn(Outcomes(screen, eol=b"\n").of(1) + plain(QUESTION), screen)
        self.assertTrue(screen.endswith(plain(EXITING)), screen[-100:])
        self.assertEqual(status, 0)

    def test_interrupt_ends_the_line_and_the_game(self):
        self.answer(FIRST_PROMPT, "2")
        self.game.expect_exact(plain(QUESTION).rstrip())
        self.type("ye")
        self.game.expect_exact("ye")
        self.game.sendintr()
        status, screen = self.end()
        o = Outcomes(screen, eol=b"\n")
        self.assertEqual(screen, plain(FIRST_FLIP + b"2\n" + o.of(2) + QUESTION + b"ye\n"))
        self.assertEqual(status, INTERRUPTED)


@unittest.skipUnless(WINDOWS, "a test of the Windows build")
class InputFromAFile(unittest.TestCase):
    """With a console attached and input from a file, a line that is valid
    UTF-8 is read as UTF-8, any other in the console's code page: for English,
    437 at Wine's console, where the system's is 1252."""

    CASES = [
        (b"2", 2), ("\uff12".encode(), 2),
        (b"\xfd", OUT_OF_RANGE),  # a superscript two in 437, a y with an acute in 1252
        (b"\xb2", NOT_A_NUMBER),  # a shaded block in 437, a superscript two in 1252
    ]

    def test_a_line_is_read_in_utf8_or_the_consoles_code_page(self):
        for guess, reply in self.CASES:
            with self.subTest(guess=guess), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "input.txt")
                with open(path, "wb") as out:
                    out.write(guess + b"\nno\n")
                game = pexpect.spawn("sh", ["-c", 'exec "$0" "$1" <"$2"', EMULATOR, PROGRAM, path],
                                     env=environment(LC_ALL="C"), timeout=PATIENCE)
                screen = io.BytesIO()
                game.logfile_read = screen
                game.expect(pexpect.EOF)
                game.close()
                shows = shown(screen.getvalue())
                expected = Outcomes(shows, eol=b"\n").of(reply) if isinstance(reply, int) else reply
                # Wine may move the cursor over a line's last spaces, or not.
                self.assertEqual(re.sub(rb" +\n", b"\n", shows),
                                 re.sub(rb" +\n", b"\n", plain(FIRST_FLIP + expected + QUESTION
                                                               + EXITING)))
                self.assertEqual(game.exitstatus, 0)


@unittest.skipUnless(WINDOWS, "a test of the Windows build")
class Failure(unittest.TestCase):
    # Wine speaks the language of the locale, and draws its console in the
    # locale's character set: a UTF-8 locale shows every letter.
    CASES = [("de_DE", "Ungültige Funktion."), ("ru_RU", "Неверная функция.")]

    def test_the_reason_shows_in_the_players_language(self):
        for language, reason in self.CASES:
            with self.subTest(language=language):
                env = locale_environment(self, language, "UTF-8")
                game = pexpect.spawn("sh", ["-c", 'exec "$0" "$1" <&-', EMULATOR, PROGRAM],
                                     env=env, timeout=PATIENCE)
                screen = io.BytesIO()
                game.logfile_read = screen
                game.expect(pexpect.EOF)
                game.close()
                self.assertIn(("coin_flip: cannot read standard input: " + reason).encode(),
                              shown(screen.getvalue()))
                self.assertEqual(game.exitstatus, 1)


if __name__ == "__main__":
    unittest.main()
