"""The built coin_flip, its texts, and ways to drive it for the end-to-end tests."""

import fcntl
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import unittest

PROGRAM = os.environ["COIN_FLIP"]
# A Windows build runs under an emulator (Wine), in the code page that Wine
# gives a process with no locale: Windows-1252.
EMULATOR = os.environ.get("COIN_FLIP_EMULATOR", "")
COMMAND = [EMULATOR, PROGRAM] if EMULATOR else [PROGRAM]
WINDOWS = PROGRAM.endswith(".exe")
# A WebAssembly module for WASI runs under Node.js (tools/wasi_run).
WASI = PROGRAM.endswith(".wasm")
# A Linux build for another machine runs under qemu-user.
EMULATED = bool(EMULATOR) and not WINDOWS and not WASI
# The C library where the game runs has no converters (an emulated build's
# second run, tests/CMakeLists.txt): only what the game reads itself is read.
WITHOUT_CONVERTERS = os.environ.get("COIN_FLIP_NO_GCONV") == "1"
# A build without Linux's own calls (page moves, pipe sizes), as macOS and the BSDs take it.
LINUX_CALLS = os.environ.get("COIN_FLIP_LINUX_CALLS", "1") == "1"
# A 32-bit machine's whole address space is 4 GiB.
THIRTY_TWO_BITS = os.environ.get("COIN_FLIP_POINTER_BITS") == "32"
EOL = b"\r\n" if WINDOWS else b"\n"
CHARSET = "cp1252" if WINDOWS else "utf-8"
SANITIZED = os.environ.get("COIN_FLIP_SANITIZED") == "1"
# How long a test waits for the game to answer: an exchange takes well under
# a second and Wine's first start a few, so this leaves room for a machine
# five times slower than ours, and loaded.
PATIENCE = 120

RUNNING = b"Running application..." + EOL
GUESS = b"Guess the coin flip!" + EOL
FIRST_PROMPT = b"Enter     1 for Heads     2for Tails     "
REPLAY_PROMPT = b"Enter" + b" " * 13 + b"1 for Heads" + b" " * 13 + b"2 for Tails" + b" " * 13
QUESTION = b"Do you want to run the app again? (yes/no) "
AGAIN = b"Running application again..." + EOL
REFUSED = b"Invalid response. Please enter 'yes' or 'no'." + EOL
EXITING = b"Exiting the application." + EOL
NOT_A_NUMBER = b"Please, Enter a number " + EOL
OUT_OF_RANGE = b"Please, Enter a number between (1,2) " + EOL
WON = b"You Won!" + EOL
LOST = b"You Lost!" + EOL

FIRST_FLIP = RUNNING + GUESS + FIRST_PROMPT
REPLAY_FLIP = AGAIN + GUESS + REPLAY_PROMPT


def posix_only(reason):
    """Skips a test of what only a POSIX build has, or only POSIX can show."""
    return unittest.skipIf(WINDOWS, reason)


def native_signals_only(test):
    """Skips a test of signals where the game has none: WASI's."""
    return unittest.skipIf(WASI, "WASI has no signals: Node.js ends the run in its own way")(test)


def windows_only(test):
    return unittest.skipUnless(WINDOWS, "a test of the Windows build")(test)


def in_charset(text):
    """`text` as the game's input bytes, or None where the charset lacks one of its characters."""
    try:
        return text.encode(CHARSET)
    except UnicodeEncodeError:
        return None


def environment(**variables):
    """The environment of a run: no locale unless one is given."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env.update(variables)
    return env


# Locales that the tests make are kept here, each made once for every suite.
LOCALES = os.environ.get("COIN_FLIP_LOCALES") or os.path.join(tempfile.gettempdir(),
                                                              f"coin_flip-locales-{os.getuid()}")


def locale_environment(test, source, charset, converted=True, **variables):
    """The environment of the locale `source`.`charset`, made by localedef
    unless an earlier test made it, with `variables`; skips `test` where
    localedef cannot make it, or where a `converted` set has no converter."""
    name = f"{source}.{charset}"
    if WASI and charset != "UTF-8":
        test.skipTest(f"WASI's C library reads every locale's set as UTF-8, {charset}'s too")
    if WITHOUT_CONVERTERS and converted and charset != "UTF-8":
        test.skipTest(f"the C library here has no converters, {charset}'s among them")
    os.makedirs(LOCALES, exist_ok=True)
    with open(os.path.join(LOCALES, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.isdir(os.path.join(LOCALES, name)):
            # A big-endian machine reads its locales big-endian.
            byte_order = ["--big-endian"] if os.environ.get("COIN_FLIP_BIG_ENDIAN") == "1" else []
            subprocess.run(["localedef", "-c", *byte_order, "-i", source, "-f", charset,
                            os.path.join(LOCALES, name)], capture_output=True)
    if not os.path.isdir(os.path.join(LOCALES, name)):
        test.skipTest(f"localedef cannot make {name} here")
    return environment(LOCPATH=LOCALES, LC_ALL=name, **variables)


def preloading(library):
    """The environment that preloads `library` into the game: under qemu, for
    the emulator to hand to the game's loader, since its own is the host's."""
    return {"COIN_FLIP_PRELOAD" if EMULATED else "LD_PRELOAD": library}


# Wine, now and then under load (3 runs in some 28,500), ends a program it
# has not started with status 1, having written and said nothing. The game
# writes its first line before it reads anything, and says why on standard
# error before any status 1 of its own: such a run is Wine's failure, and
# the harness starts the game again where it can, and says so.
STARTS = 3


def wine_did_not_start(status, output, errors):
    """Whether a run ended before the game began: Wine's failure, not the game's."""
    return WINDOWS and status == 1 and not output and not errors


def say_wine_did_not_start(again):
    sys.stderr.write("Wine did not start the game (status 1, nothing written or said): "
                     + ("starting it again\n" if again else f"{STARTS} times running\n"))


def run_game(argv=None, **kwargs):
    """subprocess.run() of the game (or of `argv`, which runs it), started
    again where Wine did not start it: its input was bytes, or a file, which
    is read again from where it stood; other input, a pipe, cannot be given
    again, and the run fails saying why."""
    kwargs.setdefault("timeout", PATIENCE)
    stdin = kwargs.get("stdin")
    start_of_input = stdin.tell() if hasattr(stdin, "seekable") and stdin.seekable() else None
    for start in range(STARTS):
        result = subprocess.run(argv or COMMAND, **kwargs)
        captured = kwargs.get("capture_output") or kwargs.get("stderr") == subprocess.PIPE
        if not captured or not wine_did_not_start(result.returncode, result.stdout or b"",
                                                  result.stderr):
            return result
        again = start + 1 < STARTS and ("input" in kwargs or start_of_input is not None or
                                         stdin in (None, subprocess.DEVNULL))
        say_wine_did_not_start(again)
        if not again:
            break
        if start_of_input is not None:
            stdin.seek(start_of_input)
    raise AssertionError("Wine, not the game, failed to start")


def run(stdin, **kwargs):
    """Runs the game to its end on `stdin` (bytes), through pipes."""
    kwargs.setdefault("env", environment())
    return run_game(input=stdin, capture_output=True, **kwargs)


def sides(output):
    """The sides that the coin showed, in order."""
    return re.findall(rb"The coin is (Heads|Tails)" + EOL, output)


class Outcomes:
    """Hands out the result lines of valid guesses, with the sides the run drew."""

    def __init__(self, output, eol=EOL):
        self._eol = eol
        self._sides = iter(re.findall(rb"The coin is (Heads|Tails)" + eol, output))

    def of(self, guess):
        side = next(self._sides)
        won = side == (b"Heads" if guess == 1 else b"Tails")
        outcome = b"The coin is " + side + EOL + (WON if won else LOST)
        return outcome.replace(EOL, self._eol)


class Driver:
    """Plays through pipes the way a careful script does: it sends each line
    only after it has seen the prompt, so a prompt left unflushed stalls it."""

    def __init__(self, argv=None, env=None, ignored=(), stdin=subprocess.PIPE, process_group=None):
        # The signals that end a game as a terminal's foreground job has them,
        # whatever the test runner was started with, but for those `ignored`.
        def start_with_signals():
            for ending in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                signal.signal(ending, signal.SIG_IGN if ending in ignored else signal.SIG_DFL)

        def start():
            return subprocess.Popen(
                argv or COMMAND, stdin=stdin, stdout=subprocess.PIPE,
                stderr=subprocess.PIPE, bufsize=0, env=env or environment(),
                preexec_fn=start_with_signals, process_group=process_group)

        self._start = start
        self._starts = 1
        self.process = start()
        self.seen = b""
        self.sent = False

    def wait_for(self, text, timeout=PATIENCE):
        while not self.seen.endswith(text):
            ready, _, _ = select.select([self.process.stdout], [], [], timeout)
            if not ready:
                raise AssertionError(f"stalled waiting for {text!r}; seen {self.seen[-200:]!r}")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk and WINDOWS and not self.seen and not self.sent:
                self._start_again()
                continue
            if not chunk:
                raise AssertionError(f"output ended before {text!r}; seen {self.seen[-200:]!r}")
            self.seen += chunk

    def _start_again(self):
        """Where the game's output ended before anything was seen, and
        nothing was sent to it yet: starts it again if Wine did not start it."""
        errors = self.process.stderr.read()
        status = self.process.wait(timeout=PATIENCE)
        if not wine_did_not_start(status, b"", errors):
            raise AssertionError(f"the game ended at once, status {status}: {errors[-200:]!r}")
        again = self._starts < STARTS
        say_wine_did_not_start(again)
        if not again:
            raise AssertionError("Wine, not the game, failed to start")
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            if stream:
                stream.close()
        self._starts += 1
        self.process = self._start()

    def send(self, data):
        self.sent = True
        self.process.stdin.write(data)

    def finish(self):
        """Waits for the end; returns the status and what came after what was seen."""
        rest, errors = self.process.communicate(timeout=PATIENCE)
        self.seen += rest
        return self.process.returncode, rest, errors
