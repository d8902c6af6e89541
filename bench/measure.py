#!/usr/bin/env python3
"""Measures the game against its yardsticks, side by side, and prints a report.

Usage: measure.py BUILD_DIR [--windows WINDOWS_BUILD_DIR] [--wasi WASI_BUILD_DIR],
where BUILD_DIR holds coin_flip, iostream_game, copy_floor, fewest_game and
made_text_floor built for release; WINDOWS_BUILD_DIR, if given,
coin_flip.exe, wine_floor.exe and wine_run, which runs them under Wine: the
Windows build's long guesses are measured beside the Linux build's and beside
Wine's floor; and WASI_BUILD_DIR, if given, coin_flip.wasm, fewest_game.wasm
and wasi_floor.wasm, run under Node.js by tools/wasi_run, beside the Linux build,
and the module in its web page in headless Chromium (bench/page.mjs).
"""
import argparse
import datetime
import gzip
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

FLIPS = 1_000_000
LONG_GUESS_FLIPS = 300_000
LONG_LINE = 50_000_000
PLAY_RUNS = 11
START_RUNS = 501
LONG_RUNS = 11
WINE_LONG_LINE = 300_000_000
# A player runs the game now and then, not back to back: each lone run
# starts this long after the last, when the system has let go of what the
# last one had.
LONE_PAUSE = 3


def scripted_play(flips=FLIPS):
    """1,000,000 flips (or `flips`): guesses cycle 1, 2, 7 and a word, each
    answered yes, and the last answered no."""
    guesses = [b"1", b"2", b"7", b"heads"]
    lines = []
    for flip in range(flips):
        lines.append(guesses[flip % 4])
        lines.append(b"yes" if flip + 1 < flips else b"no")
    return b"\n".join(lines) + b"\n"


def long_guesses(line_end):
    """300,000 flips whose guesses are 40 characters long (a Heads with leading
    zeros), each answered yes and the last no, with lines ended by `line_end`."""
    guess = b"0" * 39 + b"1"
    lines = [guess, b"yes"] * (LONG_GUESS_FLIPS - 1) + [guess, b"no"]
    return line_end.join(lines) + line_end


def long_line(characters=LONG_LINE):
    """One guess of 50,000,000 characters (a Heads with leading zeros)."""
    return b"0" * (characters - 1) + b"1\nno\n"


def accented_line():
    """One guess of 50,000,000 e's with an acute accent, in Latin-1."""
    return b"\xe9" * LONG_LINE + b"\nno\n"


def plain_line():
    """One guess of 50,000,000 e's, in ASCII."""
    return b"e" * LONG_LINE + b"\nno\n"


DIGIT_LINE_BYTES = 100_000_000


def digit_lines():
    """Guesses of 100,000,000 bytes, by name: zeros and a one, in ASCII and in
    the digits of two scripts (Arabic-Indic, two bytes each, and fullwidth,
    three); and digits of every value, in ASCII and in Arabic-Indic."""
    def line(zero, digits):
        spelt = "".join(chr(ord(zero) + d) for d in digits).encode()
        count = DIGIT_LINE_BYTES // len(spelt)
        return spelt * count + b"\nno\n"
    zeros_then_one = lambda length: [0] * (DIGIT_LINE_BYTES // length - 1) + [1]
    every_value = [(d * 7 + d // 10) % 10 for d in range(10_007)]
    return {
        "ASCII zeros": line("0", zeros_then_one(1)),
        "Arabic-Indic zeros": line("\u0660", zeros_then_one(2)),
        "fullwidth zeros": line("\uff10", zeros_then_one(3)),
        "ASCII digits": line("0", every_value),
        "Arabic-Indic digits": line("\u0660", every_value),
        "fullwidth digits": line("\uff10", every_value),
    }


def utf16_pairs():
    """Inputs in UTF-16 with their byte-order mark, each beside the same text
    in UTF-8, by name: 50,000,000-character guesses in either byte order, of
    ASCII, fullwidth and Gurmukhi digits and of lone surrogates (as many
    U+FFFD in UTF-8), and 1,000,000 scripted flips."""
    def guess(zero, one):
        return zero * (LONG_LINE - 1) + one + "\nno\n"
    ascii_guess = guess("0", "1")
    texts = {
        "ASCII digits, UTF-16LE": (ascii_guess, "utf-16-le"),
        "ASCII digits, UTF-16BE": (ascii_guess, "utf-16-be"),
        "fullwidth digits, UTF-16LE": (guess("\uff10", "\uff11"), "utf-16-le"),
        "Gurmukhi digits, UTF-16LE": (guess("\u0a66", "\u0a67"), "utf-16-le"),
        "1,000,000 scripted flips, UTF-16LE": (scripted_play().decode(), "utf-16-le"),
    }
    pairs = {name: ("\ufeff".encode(encoding) + text.encode(encoding), text.encode())
             for name, (text, encoding) in texts.items()}
    pairs["lone surrogates, UTF-16LE"] = (
        "\ufeff".encode("utf-16-le") + b"\x00\xd8" * LONG_LINE + "\nno\n".encode("utf-16-le"),
        ("\ufffd" * LONG_LINE + "\nno\n").encode())
    return pairs


def measure_utf16(build, game, folder):
    """Each UTF-16 input from a file against the same text in UTF-8, and, for
    a long guess, against the floor of viewing it and filling as much fresh
    memory as the guess takes in UTF-8: the medians of each, by name."""
    times = {}
    for name, (utf16, utf8) in utf16_pairs().items():
        paths = {"utf-16": os.path.join(folder, "utf16.txt"), "utf-8": os.path.join(folder, "utf8.txt")}
        for form, text in (("utf-16", utf16), ("utf-8", utf8)):
            with open(paths[form], "wb") as out:
                out.write(text)
        programs = {"utf-16": (game, paths["utf-16"]), "utf-8": (game, paths["utf-8"])}
        longest = max(len(line) for line in utf8.split(b"\n"))
        if longest >= LONG_LINE:  # a long guess, whose line must be made whole
            programs["floor"] = ([os.path.join(build, "made_text_floor"), str(longest)],
                                 paths["utf-16"])
        times[name] = medians(lambda program: run(program[0], program[1], piped=False),
                              programs, LONG_RUNS)
        for path in paths.values():
            os.remove(path)
    return times


def malformed_lines():
    """Lines of 100,000,000 bytes in EUC-JP, by name, each with malformed bytes:
    alone, between ASCII ones, and between two-byte characters."""
    def line(unit):
        return unit * (DIGIT_LINE_BYTES // len(unit)) + b"\nno\n"
    return {
        "0xFF bytes": line(b"\xff"),
        "a 1 and a 0xFF byte by turns": line(b"1\xff"),
        "a fullwidth 1 and a 0xFF byte by turns": line(b"\xa3\xb1\xff"),
    }


def locale_environment(folder, source="en_US", charset="ISO-8859-1"):
    """The environment of the locale `source`.`charset`, made in `folder`, or
    None where localedef cannot make it."""
    name = f"{source}.{charset}"
    subprocess.run(["localedef", "-c", "-i", source, "-f", charset,
                    os.path.join(folder, name)], capture_output=True)
    if not os.path.isdir(os.path.join(folder, name)):
        return None
    return dict(os.environ, LOCPATH=folder, LC_ALL=name)


def run(argv, input_path, piped=True, env=None):
    """Wall seconds of argv with input_path piped in by cat and its output
    piped to dd, which drains it in blocks as large as the pipe gives; or, if
    not `piped`, with the file itself as its standard input and /dev/null as
    its output. In `env`, or this environment."""
    start = time.perf_counter()
    with open(input_path, "rb") as source, open(os.devnull, "wb") as null:
        feeder = subprocess.Popen(["cat"], stdin=source, stdout=subprocess.PIPE) if piped else None
        drain = subprocess.Popen(["dd", "of=/dev/null", "bs=1M", "status=none"],
                                 stdin=subprocess.PIPE) if piped else None
        program = subprocess.Popen(argv, stdin=feeder.stdout if piped else source,
                                   stdout=drain.stdin if piped else null, env=env)
    if piped:
        feeder.stdout.close()
        drain.stdin.close()
    for process in (program, feeder, drain):
        if process:
            process.wait()
    seconds = time.perf_counter() - start
    if program.returncode != 0:
        sys.exit(f"{argv[0]} failed with status {program.returncode}")
    return seconds


def output_size(argv, input_path):
    """How many bytes argv writes for input_path."""
    with open(input_path, "rb") as source:
        output = subprocess.run(argv, stdin=source, stdout=subprocess.PIPE, check=True).stdout
    return len(output)


def huge_page_faults():
    """How many huge pages the system has faulted in so far, or None where it
    does not tell."""
    try:
        with open("/proc/vmstat") as vmstat:
            for line in vmstat:
                name, count = line.split()
                if name == "thp_fault_alloc":
                    return int(count)
    except OSError:
        pass
    return None


def huge_page_setting():
    """The system's transparent huge page mode: always, madvise or never."""
    try:
        with open("/sys/kernel/mm/transparent_hugepage/enabled") as setting:
            return re.search(r"\[(\w+)\]", setting.read()).group(1)
    except (OSError, AttributeError):
        return "unknown"


def peak_memory(argv, input_path, piped, folder, env=None):
    """(peak resident bytes, page faults, huge page faults) of argv reading
    input_path, as run() runs it. Taken by /usr/bin/time, as a child of this
    process would count this one's peak; huge pages are counted system-wide."""
    report = os.path.join(folder, "time.txt")
    huge_before = huge_page_faults()
    run(["/usr/bin/time", "-f", "%M %R", "-o", report, "--"] + argv, input_path, piped, env)
    huge_after = huge_page_faults()
    with open(report) as counts:
        kib, faults = counts.read().split()[-2:]
    huge = None if huge_before is None else huge_after - huge_before
    return int(kib) * 1024, int(faults), huge


def start_up(argv, input_path):
    """Wall seconds from spawning argv to its exit, reading input_path."""
    with open(input_path, "rb") as source, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, source.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, sink.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return seconds


def system_calls(argv, input_path, folder):
    """(write calls, all calls) of argv's scripted play, counted by strace."""
    log = os.path.join(folder, "strace.txt")
    run(["strace", "-c", "-o", log, "--"] + argv, input_path)
    writes = total = 0
    with open(log) as summary:
        for line in summary:
            fields = line.split()
            if len(fields) >= 5 and fields[-1] == "write":
                writes = int(fields[3])
            if fields and fields[-1] == "total":
                total = int(fields[3])
    return writes, total


def medians(measure, programs, runs):
    """Runs each program `runs` times, taking turns, and returns the medians."""
    samples = {name: [] for name in programs}
    for _ in range(runs):
        for name, argv in programs.items():
            samples[name].append(measure(argv))
    return {name: statistics.median(values) for name, values in samples.items()}


def beyond_one_flip(programs, path, piped, one_flip):
    """The medians of LONG_RUNS runs of each program on `path` and on the
    one-flip session `one_flip`, by turns; and each one's time beyond its
    one-flip session, where a runtime's start (Wine's, Node's) is not the
    game's."""
    times = medians(lambda program: run(program[0], program[1], piped),
                    {**{name: (argv, path) for name, argv in programs.items()},
                     **{name + " one flip": (argv, one_flip) for name, argv in programs.items()}},
                    LONG_RUNS)
    return times, {name: times[name] - times[name + " one flip"] for name in programs}


def machine():
    model = "unknown processor"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{model}, {os.cpu_count()} cores, Linux {platform.release()}"


def compiler(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        text = cache.read()
    path = re.search(r"^CMAKE_CXX_COMPILER:\w+=(.*)$", text, re.M).group(1)
    return subprocess.run([path, "--version"], capture_output=True, text=True).stdout.splitlines()[0]


def verdict(holds):
    return "yes" if holds else "**no**"


class Report:
    """The table's rows, and the goals each group of rows holds or not."""

    def __init__(self):
        self.rows = []
        self.goals = []

    def row(self, measure, game, yardstick="", floor="", ratio=""):
        self.rows.append(f"| {measure} | {game} | {yardstick} | {floor} | {ratio} |")

    def goal(self, name, must, aim, holds, aim_met=None):
        self.goals.append((name, must, aim, holds, aim_met))

    def print(self, build):
        print(f"Measured on {datetime.date.today()}: {machine()}; {compiler(build)}; "
              f"transparent huge pages: {huge_page_setting()}.")
        print()
        print("| Measure | coin_flip | yardstick | floor | Ratio |")
        print("|---|---|---|---|---|")
        print("\n".join(self.rows))
        print()
        print("| Goal | Must | Aim | Holds | Aim met |")
        print("|---|---|---|---|---|")
        for name, must, aim, holds, aim_met in self.goals:
            print(f"| {name} | {must} | {aim or '-'} | {verdict(holds)} "
                  f"| {'-' if aim_met is None else verdict(aim_met)} |")


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def rate(seconds):
    return f"{FLIPS / seconds / 1e6:.2f} M/s"


def written(folder, name, data):
    """The path of a file `name` in `folder` that holds `data`."""
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(data)
    return path


def measure_scripted_play(report, build, game, folder):
    """1,000,000 flips through pipes and from a file; system calls; start-up.
    Returns the inputs of the scripted play and of a one-flip session."""
    iostream = [os.path.join(build, "iostream_game")]
    play_input = written(folder, "play.txt", scripted_play())
    one_flip = written(folder, "one_flip.txt", b"1\nno\n")
    floor = [os.path.join(build, "copy_floor"), str(output_size(game, play_input))]
    # From a file, the yardstick reads the same file and writes the same
    # bytes: the game's course in C, in the fewest instructions.
    fewest = [os.path.join(build, "fewest_game")]
    play = medians(lambda argv: run(argv, play_input),
                   {"game": game, "iostream": iostream, "floor": floor}, PLAY_RUNS)
    from_file = medians(lambda argv: run(argv, play_input, piped=False),
                        {"game": game, "fewest": fewest}, PLAY_RUNS)
    writes, calls = system_calls(game, play_input, folder)
    start = medians(lambda argv: start_up(argv, one_flip),
                    {"game": game, "iostream": iostream}, START_RUNS)
    report.row(f"1,000,000 scripted flips, median of {PLAY_RUNS}",
               f"{ms(play['game'])} ({rate(play['game'])})",
               f"{ms(play['iostream'])} ({rate(play['iostream'])})",
               f"{ms(play['floor'])} ({rate(play['floor'])})",
               f"{play['iostream'] / play['game']:.1f}x faster than iostream; "
               f"{play['game'] / play['floor']:.2f}x the floor")
    report.row(f"1,000,000 scripted flips from a file to /dev/null, against the "
               f"fewest-instruction C game (fewest_game), median of {PLAY_RUNS}",
               f"{ms(from_file['game'])} ({rate(from_file['game'])})",
               f"{ms(from_file['fewest'])} ({rate(from_file['fewest'])})", "",
               f"{from_file['game'] / from_file['fewest']:.2f}x the C game")
    report.row("System calls per flip: write / all",
               f"{writes / FLIPS:.6f} / {calls / FLIPS:.6f}")
    report.row(f"Start-up, one-flip session, median of {START_RUNS}", ms(start["game"]),
               ms(start["iostream"]), "", f"{start['game'] / start['iostream']:.2f}x iostream")
    report.goal("Scripted play against iostream", ">= 10x faster", "",
                play["iostream"] / play["game"] >= 10)
    report.goal("Scripted play through pipes against the floor", "<= 1.3x", "<= 1.1x",
                play["game"] / play["floor"] <= 1.3, play["game"] / play["floor"] <= 1.1)
    report.goal("Scripted play from a file to /dev/null against the fewest-instruction C game",
                "<= 1.2x", "<= 1.0x", from_file["game"] / from_file["fewest"] <= 1.2,
                from_file["game"] / from_file["fewest"] <= 1.0)
    report.goal("Write calls per piped flip", "< 0.01", "< 0.001",
                writes / FLIPS < 0.01, writes / FLIPS < 0.001)
    report.goal("Start-up against iostream", "<= 1.1x", "<= 1.0x",
                start["game"] / start["iostream"] <= 1.1, start["game"] / start["iostream"] <= 1.0)
    return play_input, one_flip


def measure_line_ends(report, game, folder):
    """300,000 flips of 40-character guesses, lines ended by LF and by a lone CR."""
    inputs = {name: written(folder, f"guesses_{name}.txt", long_guesses(line_end))
              for name, line_end in (("lf", b"\n"), ("cr", b"\r"))}
    times = medians(lambda path: run(game, path), inputs, PLAY_RUNS)
    report.row(f"300,000 flips with 40-character guesses, lines ended by LF / by a lone CR, "
               f"median of {PLAY_RUNS}", f"{ms(times['lf'])} / {ms(times['cr'])}", "", "",
               f"CR takes {times['cr'] / times['lf']:.2f}x the time of LF")


def measure_long_line(report, build, game, long_input, folder):
    """The 50,000,000-character guess from a file and through a pipe."""
    floor = [os.path.join(build, "copy_floor"), "0"]
    ratios = {}
    most_memory = 0
    size = os.path.getsize(long_input)
    for way, piped in (("from a file", False), ("through a pipe", True)):
        times = medians(lambda argv: run(argv, long_input, piped),
                        {"game": game, "floor": floor}, LONG_RUNS)
        memory, faults, huge = max(peak_memory(game, long_input, piped, folder)
                                   for _ in range(LONG_RUNS))
        ratios[way] = times["game"] / times["floor"]
        most_memory = max(most_memory, memory)
        report.row(f"50,000,000-character guess {way}, median of {LONG_RUNS}",
                   ms(times["game"]), "", ms(times["floor"]), f"{ratios[way]:.2f}x the floor")
        huge_text = "" if huge is None else f", {huge} of them huge pages"
        report.row(f"Peak memory of that guess {way}, most of {LONG_RUNS}; its page faults",
                   f"{memory / 2**20:.1f} MiB = {memory / size:.2f} bytes per input byte; "
                   f"{faults:,} faults{huge_text}")
    for way in ratios:
        report.goal(f"Long line {way} against the floor", "<= 3x", "<= 1.5x",
                    ratios[way] <= 3, ratios[way] <= 1.5)
    report.goal("Long line's peak memory", "< 4 B/byte + 16 MiB", "< 2 B/byte",
                most_memory < 4 * size + 16 * 2**20, most_memory < 2 * size)


def lone_runs(programs, input_path, runs):
    """Wall seconds of each program reading input_path from the file to
    /dev/null, each run LONE_PAUSE seconds after the last, taking turns: the
    medians and the samples, by name."""
    samples = {name: [] for name in programs}
    for _ in range(runs):
        for name, argv in programs.items():
            time.sleep(LONE_PAUSE)
            samples[name].append(run(argv, input_path, piped=False))
    return {name: statistics.median(values) for name, values in samples.items()}, samples


def measure_lone_long_guess(report, game, long_input, folder):
    """The 50,000,000-character guess from a file as a player runs it, each run
    LONE_PAUSE seconds after the last, beside `cat` of the same file; and its
    peak memory, run the same way."""
    times, samples = lone_runs({"game": game, "cat": ["cat"]}, long_input, LONG_RUNS)
    ratio = times["game"] / times["cat"]
    size = os.path.getsize(long_input)
    most = 0
    for _ in range(LONG_RUNS):
        time.sleep(LONE_PAUSE)
        most = max(most, peak_memory(game, long_input, False, folder)[0])
    spread = f"{ms(min(samples['game']))} to {ms(max(samples['game']))}"
    report.row(f"50,000,000-character guess from a file, each run {LONE_PAUSE} s after the last, "
               f"against cat of the file, median of {LONG_RUNS}", f"{ms(times['game'])} ({spread})",
               ms(times["cat"]), "", f"{ratio:.2f}x cat")
    report.row(f"Peak memory of that guess, each run {LONE_PAUSE} s after the last, most of "
               f"{LONG_RUNS}", f"{most / 2**20:.1f} MiB = {most / size:.2f} bytes per input byte")
    report.goal("A lone long guess from a file against cat", "<= 2.5x", "<= 1.5x", ratio <= 2.5,
                ratio <= 1.5)
    report.goal("Its peak memory", "<= 1.07 B/byte", "-", most / size <= 1.07)


def measure_utf16_rows(report, build, game, folder):
    """Each UTF-16 input against the same text in UTF-8, and against the floor
    of reading it and making room for its UTF-8."""
    ratios = []
    for name, times in measure_utf16(build, game, folder).items():
        ratios.append(times["utf-16"] / times["utf-8"])
        if "floor" in times:
            report.row(f"{name} from a file, against the same text in UTF-8, and against the "
                       f"floor of viewing the file and filling the guess's room, median of "
                       f"{LONG_RUNS}", ms(times["utf-16"]), ms(times["utf-8"]), ms(times["floor"]),
                       f"{ratios[-1]:.2f}x UTF-8; {times['utf-16'] / times['floor']:.2f}x the floor")
        else:
            report.row(f"{name} from a file, against the same text in UTF-8, median of {LONG_RUNS}",
                       ms(times["utf-16"]), ms(times["utf-8"]), "", f"{ratios[-1]:.2f}x UTF-8")
    report.goal("Every UTF-16 row against the same text in UTF-8", "<= 1.5x", "<= 1.2x",
                max(ratios) <= 1.5, max(ratios) <= 1.2)


def measure_digits(report, game, folder):
    """Guesses of other scripts' digits against ASCII ones of as many bytes."""
    inputs = {name: written(folder, name.replace(" ", "_") + ".txt", text)
              for name, text in digit_lines().items()}
    times = medians(lambda path: run(game, path, False), inputs, LONG_RUNS)
    for path in inputs.values():
        os.remove(path)
    ratios = []
    for name, ascii_name in (("Arabic-Indic zeros", "ASCII zeros"),
                             ("fullwidth zeros", "ASCII zeros"),
                             ("Arabic-Indic digits", "ASCII digits"),
                             ("fullwidth digits", "ASCII digits")):
        ratios.append(times[name] / times[ascii_name])
        report.row(f"A guess of 100,000,000 bytes of {name} from a file, against as many of "
                   f"{ascii_name}, median of {LONG_RUNS}", ms(times[name]), "",
                   ms(times[ascii_name]), f"{ratios[-1]:.2f}x ASCII")
    report.goal("A line of one script's digits against ASCII of the same bytes", "<= 1.5x",
                "<= 1.2x", max(ratios) <= 1.5, max(ratios) <= 1.2)


def short_lines():
    """About 100,000,000 bytes of 40-character guesses, each answered yes, and the last no."""
    guess = b"0" * 39 + b"1"
    flips = 100_000_000 // (len(guess) + 5)
    return (guess + b"\nyes\n") * (flips - 1) + guess + b"\nno\n"


def measure_windows(report, windows, game, long_input, play_input, one_flip, folder):
    """The Windows build under Wine: scripted play and long guesses from a
    file beside the Linux build's, a long guess through a pipe beside Wine's
    floor, and the memory of each."""
    wine_game = [os.path.join(windows, "wine_run"), os.path.join(windows, "coin_flip.exe")]
    wine_floor = [os.path.join(windows, "wine_run"), os.path.join(windows, "wine_floor.exe")]
    wine_long_input = written(folder, "wine_long.txt", long_line(WINE_LONG_LINE))
    # Each program's one-flip session beside it: Wine's start of a process is
    # not the game's, nor is the floor's.

    times, beyond = beyond_one_flip({"linux": game, "windows": wine_game}, play_input, False,
                                    one_flip)
    play_ratio = beyond["windows"] / beyond["linux"]
    report.row(f"The Windows build under Wine: {FLIPS:,} scripted flips from a file to /dev/null, "
               f"against the Linux build, median of {LONG_RUNS}; beyond each one's one-flip "
               f"session", f"{ms(times['windows'])}; {ms(beyond['windows'])}", "",
               f"{ms(times['linux'])}; {ms(beyond['linux'])}", f"{play_ratio:.2f}x Linux beyond")
    linux_ratios = []
    for guess, path in ((LONG_LINE, long_input), (WINE_LONG_LINE, wine_long_input)):
        times, beyond = beyond_one_flip({"linux": game, "windows": wine_game}, path, False,
                                        one_flip)
        linux_ratios.append(beyond["windows"] / beyond["linux"])
        report.row(f"The Windows build under Wine: a {guess:,}-character guess from a file, "
                   f"against the Linux build, median of {LONG_RUNS}; beyond each one's "
                   f"one-flip session", f"{ms(times['windows'])}; {ms(beyond['windows'])}", "",
                   f"{ms(times['linux'])}; {ms(beyond['linux'])}",
                   f"{linux_ratios[-1]:.2f}x Linux beyond")
    times, beyond = beyond_one_flip({"windows": wine_game, "floor": wine_floor}, long_input, True,
                                    one_flip)
    floor_ratio = beyond["windows"] / beyond["floor"]
    report.row(f"The Windows build under Wine: a {LONG_LINE:,}-character guess through a pipe, "
               f"against Wine's floor (wine_floor.exe), median of {LONG_RUNS}; beyond each "
               f"one's one-flip session", f"{ms(times['windows'])}; {ms(beyond['windows'])}", "",
               f"{ms(times['floor'])}; {ms(beyond['floor'])}",
               f"{floor_ratio:.2f}x Wine's floor beyond")

    idle, _, _ = max(peak_memory(wine_game, one_flip, False, folder) for _ in range(LONG_RUNS))
    memory = []
    for guess, path, way, piped in ((LONG_LINE, long_input, "from a file", False),
                                    (WINE_LONG_LINE, wine_long_input, "from a file", False),
                                    (LONG_LINE, long_input, "through a pipe", True)):
        held, _, _ = max(peak_memory(wine_game, path, piped, folder) for _ in range(LONG_RUNS))
        memory.append((held - idle) / os.path.getsize(path))
        report.row(f"The Windows build under Wine: peak memory of a {guess:,}-character guess "
                   f"{way} beyond a one-flip session's, most of {LONG_RUNS}",
                   f"{memory[-1]:.2f} bytes per input byte")
    os.remove(wine_long_input)
    short_input = written(folder, "short_lines.txt", short_lines())
    short, _, _ = max(peak_memory(wine_game, short_input, False, folder) for _ in range(LONG_RUNS))
    report.row(f"The Windows build under Wine: peak memory of {os.path.getsize(short_input):,} "
               f"bytes of 40-character guesses from a file, most of {LONG_RUNS}",
               f"{short / 2**20:.1f} MiB")
    os.remove(short_input)
    report.goal("Scripted play from a file under Wine against Linux, beyond each one-flip "
                "session", "<= 1.5x", "<= 1.2x", play_ratio <= 1.5, play_ratio <= 1.2)
    report.goal("A long guess from a file under Wine against Linux, beyond each one-flip "
                "session", "<= 2x", "<= 1.5x", max(linux_ratios) <= 2, max(linux_ratios) <= 1.5)
    report.goal("A long guess through a pipe under Wine against Wine's floor, beyond each "
                "one's start", "<= 1.2x", "<= 1.1x", floor_ratio <= 1.2, floor_ratio <= 1.1)
    report.goal("Its memory under Wine beyond a one-flip session's, from a file and a pipe",
                "<= 1.1 B/byte", "-", max(memory) <= 1.1)
    report.goal("100 MB of short lines from a file under Wine", "< 16 MiB", "-",
                short < 16 * 2**20)


WASI_FLIPS = 100_000
PAGE_RUNS = 5
PAGE_FLIPS = 20_000


def measure_wasi(report, wasi, game, long_input, long_play_input, one_flip, folder):
    """The WASI module under Node.js beside the Linux build, each beyond its
    one-flip session (Node's start, and the module's compiling, are not the
    game's): 100,000 and 1,000,000 (`long_play_input`) scripted flips from a
    file; a long guess from a file and through a pipe, beside the floor of
    reading it into a module's memory; the guess's memory; the module's size;
    and the module in its web page."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    runner = os.path.join(root, "tools", "wasi_run")
    module = os.path.join(wasi, "coin_flip.wasm")
    node_game = [runner, module]
    node_floor = [runner, os.path.join(wasi, "wasi_floor.wasm")]
    play_input = written(folder, "wasi_play.txt", scripted_play(WASI_FLIPS))

    with open(module, "rb") as built:
        code = built.read()
    size, gzipped = len(code), len(gzip.compress(code, 9))
    report.row("The WASI module (coin_flip.wasm): its size",
               f"{size:,} bytes ({gzipped:,} gzipped)")
    alone = medians(lambda argv: start_up(argv, one_flip),
                    {"node": ["/usr/bin/env", "node", "-e", "0"], "game": node_game}, LONG_RUNS)
    report.row(f"Under Node.js: a one-flip session from a file, against Node.js starting with "
               f"nothing to run (node -e 0), median of {LONG_RUNS}", ms(alone["game"]),
               ms(alone["node"]), "", f"{ms(alone['game'] - alone['node'])} more")

    # The engine runs a function as its baseline compiler made it until the
    # function has run a while, then as its optimizing compiler makes it, in
    # the background: a longer session shows the second.
    # The fewest-instruction C game, built as a module too, tells what the
    # engine costs whatever the program.
    node_fewest = [runner, os.path.join(wasi, "fewest_game.wasm")]
    play_ratios = {}
    for flips, path in ((WASI_FLIPS, play_input), (FLIPS, long_play_input)):
        times, beyond = beyond_one_flip({"linux": game, "wasi": node_game, "fewest": node_fewest},
                                        path, False, one_flip)
        play_ratios[flips] = beyond["wasi"] / beyond["linux"]
        report.row(f"Under Node.js: {flips:,} scripted flips from a file to /dev/null, against "
                   f"the Linux build and the fewest-instruction C game as a module under Node.js, "
                   f"median of {LONG_RUNS}; beyond each one's one-flip session",
                   f"{ms(times['wasi'])}; {ms(beyond['wasi'])}", f"{ms(times['linux'])}; "
                   f"{ms(beyond['linux'])}", f"{ms(times['fewest'])}; {ms(beyond['fewest'])}",
                   f"{play_ratios[flips]:.2f}x Linux beyond; "
                   f"{beyond['wasi'] / beyond['fewest']:.2f}x the C game under Node.js; "
                   f"the C game {beyond['fewest'] / beyond['linux']:.2f}x Linux")
    play_ratio = play_ratios[WASI_FLIPS]
    guess_ratios = {}
    for way, piped in (("from a file", False), ("through a pipe", True)):
        programs = {"linux": game, "wasi": node_game, "floor": node_floor}
        times, beyond = beyond_one_flip(programs, long_input, piped, one_flip)
        guess_ratios[way] = beyond["wasi"] / beyond["linux"]
        report.row(f"Under Node.js: a {LONG_LINE:,}-character guess {way}, against the Linux "
                   f"build and the floor of reading it into a module's memory (wasi_floor.wasm), "
                   f"median of {LONG_RUNS}; beyond each one's one-flip session",
                   f"{ms(times['wasi'])}; {ms(beyond['wasi'])}",
                   f"{ms(times['linux'])}; {ms(beyond['linux'])}",
                   f"{ms(times['floor'])}; {ms(beyond['floor'])}",
                   f"{guess_ratios[way]:.2f}x Linux beyond; "
                   f"{beyond['wasi'] / beyond['floor']:.2f}x the floor")
    idle = max(peak_memory(node_game, one_flip, False, folder)[0] for _ in range(LONG_RUNS))
    held = max(peak_memory(node_game, long_input, False, folder)[0] for _ in range(LONG_RUNS))
    memory = (held - idle) / os.path.getsize(long_input)
    report.row(f"Under Node.js: peak memory of a {LONG_LINE:,}-character guess from a file, "
               f"beyond a one-flip session's, most of {LONG_RUNS}",
               f"{memory:.2f} bytes per input byte")
    os.remove(play_input)

    page = subprocess.run(["node", os.path.join(root, "bench", "page.mjs"), str(PAGE_RUNS)],
                          env=dict(os.environ, COIN_FLIP=module), capture_output=True,
                          text=True, check=True)
    timings = json.loads(page.stdout)
    report.goal("The WASI module's size", "<= 150 KB", "<= 100 KB", size <= 150_000,
                size <= 100_000)
    report.goal(f"{WASI_FLIPS:,} scripted flips under Node.js against Linux, beyond each "
                "one-flip session", "<= 3x", "<= 2x", play_ratio <= 3, play_ratio <= 2)
    report.goal("A long guess from a file under Node.js against Linux, beyond each one-flip "
                "session", "<= 3x", "<= 2x", guess_ratios["from a file"] <= 3,
                guess_ratios["from a file"] <= 2)
    report.goal("Its memory under Node.js beyond a one-flip session's", "<= 1.2 B/byte", "-",
                memory <= 1.2)
    if "missing" in timings:
        report.row("The web page in headless Chromium", f"not measured: {timings['missing']}")
        return
    report.row(f"The web page in headless Chromium: from opening it to its first prompt shown, "
               f"median of {PAGE_RUNS}", ms(timings["firstPrompt"] / 1000))
    report.row(f"The web page in headless Chromium: {PAGE_FLIPS:,} flips pasted at once, to the "
               f"game's end shown, median of {PAGE_RUNS}", ms(timings["paste"] / 1000))
    report.goal("The page's first prompt, from opening it", "<= 1 s", "-",
                timings["firstPrompt"] <= 1000)
    report.goal(f"{PAGE_FLIPS:,} pasted flips played in the page", "<= 3 s", "-",
                timings["paste"] <= 3000)


def measure_malformed(report, game, folder):
    """Lines dense with malformed bytes in an EUC-JP locale, beside `iconv -c`."""
    euc_jp = locale_environment(folder, "ja_JP", "EUC-JP")
    if euc_jp is None:
        report.row("In an EUC-JP locale", "not measured: localedef cannot make one here")
        return
    iconv = ["iconv", "-c", "-f", "EUC-JP", "-t", "UTF-8"]
    ratios = []
    for name, text in malformed_lines().items():
        path = written(folder, "malformed.txt", text)
        times = medians(lambda argv: run(argv, path, False, euc_jp),
                        {"game": game, "iconv": iconv}, LONG_RUNS)
        os.remove(path)
        ratios.append(times["game"] / times["iconv"])
        report.row(f"In an EUC-JP locale, a line of 100,000,000 bytes of {name} from a file, "
                   f"against `iconv -c` on the same file, median of {LONG_RUNS}",
                   ms(times["game"]), "", ms(times["iconv"]), f"{ratios[-1]:.2f}x iconv -c")
    report.goal("Malformed bytes in a converted set against `iconv -c`", "<= 3x", "-",
                max(ratios) <= 3)


def measure_latin1(report, build, game, long_input, folder):
    """Long guesses in a Latin-1 locale: read in place, and through its table."""
    latin1 = locale_environment(folder)
    if latin1 is None:
        report.row("In a Latin-1 locale", "not measured: localedef cannot make one here")
        return
    floor = [os.path.join(build, "copy_floor"), "0"]
    lines = {}
    for name, path in (("the same guess", long_input),
                       ("50,000,000 e's", written(folder, "plain.txt", plain_line())),
                       ("50,000,000 e's with an acute accent",
                        written(folder, "accented.txt", accented_line()))):
        times = medians(lambda argv: run(argv, path, False, latin1),
                        {"game": game, "floor": floor}, LONG_RUNS)
        memory, _, _ = max(peak_memory(game, path, False, folder, latin1)
                           for _ in range(LONG_RUNS))
        lines[name] = (times["game"], memory / os.path.getsize(path))
        report.row(f"In a Latin-1 locale, {name} from a file, median of {LONG_RUNS}; "
                   f"its peak memory, most of {LONG_RUNS}",
                   f"{ms(times['game'])}; {memory / 2**20:.1f} MiB = {lines[name][1]:.2f} bytes "
                   f"per input byte", "", ms(times["floor"]),
                   f"{times['game'] / times['floor']:.2f}x the floor")
    accented, per_byte = lines["50,000,000 e's with an acute accent"]
    ratio = accented / lines["50,000,000 e's"][0]
    report.goal("In a Latin-1 locale, e-acutes against as many e's", "<= 2.5x", "<= 1.5x",
                ratio <= 2.5, ratio <= 1.5)
    report.goal("Their peak memory", "<= 3.1 B/byte", "-", per_byte <= 3.1)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("build")
    arguments.add_argument("--windows")
    arguments.add_argument("--wasi")
    given = arguments.parse_args()
    build = os.path.abspath(given.build)
    game = [os.path.join(build, "coin_flip")]
    windows = os.path.abspath(given.windows) if given.windows else None
    wasi = os.path.abspath(given.wasi) if given.wasi else None
    report = Report()
    with tempfile.TemporaryDirectory() as folder:
        play_input, one_flip = measure_scripted_play(report, build, game, folder)
        measure_line_ends(report, game, folder)
        long_input = written(folder, "long.txt", long_line())
        measure_long_line(report, build, game, long_input, folder)
        measure_lone_long_guess(report, game, long_input, folder)
        measure_utf16_rows(report, build, game, folder)
        measure_digits(report, game, folder)
        if windows:
            measure_windows(report, windows, game, long_input, play_input, one_flip, folder)
        if wasi:
            measure_wasi(report, wasi, game, long_input, play_input, one_flip, folder)
        measure_malformed(report, game, folder)
        measure_latin1(report, build, game, long_input, folder)
    report.print(build)


if __name__ == "__main__":
    main()
