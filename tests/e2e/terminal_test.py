"""The built game at a terminal (a pseudo-terminal), typed at as a player types."""

import signal
import unittest

import pexpect

from game import (COMMAND, EXITING, FIRST_FLIP, FIRST_PROMPT, NOT_A_NUMBER, OUT_OF_RANGE,
                  Outcomes, PATIENCE, QUESTION, REFUSED, REPLAY_FLIP, REPLAY_PROMPT, environment,
                  locale_environment, native_signals_only)


def screen(text):
    """What a terminal shows for `text`: it ends each line with CR LF."""
    return text.replace(b"\n", b"\r\n")


class Terminal(unittest.TestCase):
    def locale(self):
        return environment(LC_ALL="C.UTF-8")

    def setUp(self):
        self.game = pexpect.spawn(COMMAND[0], COMMAND[1:], env=self.locale(),
                                  timeout=PATIENCE, echo=True, preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.addCleanup(self.game.close, force=True)
        self.shown = b""

    def wait_for(self, text):
        """Waits until the terminal shows `text`, as a player waits to see a prompt."""
        self.game.expect_exact(screen(text))
        self.shown += self.game.before + self.game.after

    def end(self):
        self.shown += self.game.read()
        self.game.close()
        return self.game.exitstatus, self.game.signalstatus

    def test_plays_prompt_by_prompt(self):
        self.wait_for(FIRST_PROMPT)
        self.game.sendline(b"1")
        self.wait_for(QUESTION)
        self.game.sendline(b"yes")
        self.wait_for(REPLAY_PROMPT)
        self.game.send(b"x\r")  # Enter sends a CR, which the terminal makes a line end
        self.wait_for(QUESTION)
        self.game.sendline(b"no")
        self.assertEqual(self.end(), (0, None))
        o = Outcomes(self.shown.replace(b"\r\n", b"\n"))
        self.assertEqual(self.shown, screen(FIRST_FLIP + b"1\n" + o.of(1) + QUESTION + b"yes\n"
                                            + REPLAY_FLIP + b"x\n" + NOT_A_NUMBER + QUESTION
                                            + b"no\n" + EXITING))

    def test_end_of_input_at_the_prompt_ends_on_a_fresh_line(self):
        self.wait_for(FIRST_PROMPT)
        self.game.sendeof()
        self.assertEqual(self.end(), (0, None))
        self.assertEqual(self.shown, screen(FIRST_FLIP + b"\n"))

    def test_a_guess_ended_by_end_of_input_is_answered_then_the_game_ends(self):
        self.wait_for(FIRST_PROMPT)
        self.game.send(b"1")
        self.game.sendeof()  # hands over "1" without a line end
        self.game.sendeof()  # the end of input: the game must not wait again
        self.assertEqual(self.end(), (0, None))
        o = Outcomes(self.shown.replace(b"\r\n", b"\n"))
        # The reply starts on a line of its own, as it does after Enter.
        self.assertEqual(self.shown, screen(FIRST_FLIP + b"1\n" + o.of(1) + QUESTION + b"\n"))

    @native_signals_only
    def test_interrupt_ends_the_line_and_the_game(self):
        self.wait_for(FIRST_PROMPT)
        self.game.sendline(b"2")
        self.wait_for(QUESTION)
        self.game.send(b"ye")
        self.wait_for(b"ye")  # else the interrupt may flush the echo before it is shown
        self.game.sendintr()
        self.assertEqual(self.end(), (None, signal.SIGINT))
        o = Outcomes(self.shown.replace(b"\r\n", b"\n"))
        # The terminal itself echoes the interrupt character as ^C.
        self.assertEqual(self.shown, screen(FIRST_FLIP + b"2\n" + o.of(2) + QUESTION + b"ye^C\n"))


class TerminalInLatin1(Terminal):
    """Each case again at a terminal in a Latin-1 locale, whose input the game
    makes UTF-8 through the set's table as it is read."""

    def locale(self):
        return locale_environment(self, "en_US", "ISO-8859-1")

    def test_the_sets_own_bytes_are_read_as_typed(self):
        # B2 is a superscript two, a number but no digit; F6 an o with two dots.
        self.wait_for(FIRST_PROMPT)
        self.game.sendline(b"\xb2")
        self.wait_for(QUESTION)
        self.game.sendline(b"n\xf6")
        self.wait_for(QUESTION)
        self.game.sendline(b"NO")
        self.assertEqual(self.end(), (0, None))
        self.assertEqual(self.shown, screen(FIRST_FLIP + b"\xb2\n" + OUT_OF_RANGE + QUESTION
                                            + b"n\xf6\n" + REFUSED + QUESTION + b"NO\n" + EXITING))


if __name__ == "__main__":
    unittest.main()
