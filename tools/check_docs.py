#!/usr/bin/env python3
"""Checks that the docs name only what exists: every file or folder path, and
every name of a test, function, type or setting, that the README, doc/*.md
and bench/README.md write in backticks. Prints each stale name with
where it stands; exits 1 if there is one.

A span with a space in it is a command or a message, and is not checked.
Paths of the build (build/) and of the system (/usr/...) are not the tree's;
a path may stand from the top of the tree, or within a folder of it (a doc
on game/ may say console/).
Of the names in a span (test and function names, dotted test names such as
`e2e.pipes_test`, a setting such as `COIN_FLIP_REQUIRE_ORACLES`), those with
an underscore must stand in a file of the tree that is not a doc."""

import pathlib
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cc", ".h", ".py", ".md", ".6", ".in", ".cmake", ".json")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def tracked(root):
    listing = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True,
                             check=True).stdout
    return [path for path in listing.splitlines() if (root / path).is_file()]


def known_names(root, files):
    """Every name written in a file of the tree other than the docs, and in
    the paths of its files."""
    names = set()
    for path in files:
        names.update(NAME.findall(path))
        if path.endswith(".md"):
            continue
        try:
            names.update(NAME.findall((root / path).read_text(errors="ignore")))
        except OSError:
            pass
    return names


def stale_in(span, root, files, names):
    """Why `span` names what is not in the tree, or None."""
    if " " in span or span.startswith(("build/", "/")):
        return None
    span = span.removeprefix("-D")  # a setting given to CMake
    if "/" in span and "*" not in span and "<" not in span:
        path = span.rstrip("/")
        within = any(("/" + tracked_path).find("/" + path + "/") >= 0
                     or ("/" + tracked_path).endswith("/" + path) for tracked_path in files)
        if not within:
            return f"no file or folder {path}"
        return None
    if span.endswith(SOURCE_SUFFIXES) and "/" not in span:
        if not any(pathlib.PurePosixPath(path).name == span for path in files):
            return f"no file named {span}"
        return None
    for name in NAME.findall(span):
        if "_" not in name.strip("_"):
            continue
        if name.startswith("_") and not name.isupper():  # a platform's part of a name: `_posix`
            if not any(name in path for path in files):
                return f"no file with {name} in its name"
        elif name not in names:
            return f"nothing is named {name}"
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    files = tracked(root)
    names = known_names(root, files)
    docs = ["README.md", "bench/README.md"] + sorted(
        path for path in files if path.startswith("doc/") and path.endswith(".md"))
    stale = []
    for doc in docs:
        for number, line in enumerate((root / doc).read_text().splitlines(), 1):
            for span in re.findall(r"`([^`]+)`", line):
                why = stale_in(span, root, files, names)
                if why:
                    stale.append(f"{doc}:{number}: `{span}`: {why}")
    print("\n".join(stale) or "every name in the docs stands in the tree")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
