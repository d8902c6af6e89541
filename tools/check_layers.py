#!/usr/bin/env python3
"""Checks that each file includes only from its own layer and the ones
beneath it. The game's layers, from the bottom: game/memory/, game/text/,
game/console/, the rules in game/, and app/. The unit tests mirror them:
tests/memory/, tests/text/, tests/console/, and the rules' tests in tests/,
each of which may include its own layer of the game and of the tests, and
those beneath. A file of the game may include nothing outside its layers: not
the tests, the fuzz targets or the benchmark. Prints each include that breaks
this, whether it names the file in quotes or in angle brackets; exits 1 if
there is one."""

import pathlib
import re
import sys

GAME_LAYERS = ["game/memory", "game/text", "game/console", "game", "app"]
# A file of the project, included by quotes, or by angle brackets from a
# folder of the project's: both reach the same file through the root.
PROJECT_INCLUDE = re.compile(r'#\s*include\s*(?:"([^"]+)"|<((?:game|app|tests|fuzz|bench)/[^>]+)>)')
TEST_LAYERS = ["tests/memory", "tests/text", "tests/console", "tests", "tests/app"]


def folder_of(path):
    return str(pathlib.PurePosixPath(path).parent)


def rank_in(layers, path):
    folder = folder_of(path)
    return layers.index(folder) if folder in layers else None


def allowed(own_file, included):
    """Whether `own_file` may include `included`: None where the file is in
    no layer, and so not checked."""
    own_game = rank_in(GAME_LAYERS, own_file)
    if own_game is not None:
        rank = rank_in(GAME_LAYERS, included)
        return rank is not None and rank <= own_game
    own_tests = rank_in(TEST_LAYERS, own_file)
    if own_tests is not None:
        rank = rank_in(GAME_LAYERS, included)
        if rank is None:
            rank = rank_in(TEST_LAYERS, included)
        return rank is not None and rank <= own_tests
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    breaking = []
    for path in sorted(root.glob("*/**/*")):
        if path.suffix not in (".h", ".cc"):
            continue
        name = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text().splitlines(), 1):
            included = PROJECT_INCLUDE.match(line)
            if included and allowed(name, included[1] or included[2]) is False:
                breaking.append(f"{name}:{number}: {line}")
    print("\n".join(breaking) or "every include is of its own layer or one beneath")
    return 1 if breaking else 0


if __name__ == "__main__":
    sys.exit(main())
