#!/usr/bin/env python3
"""Checks that each file of the game includes only from its own layer and the
ones beneath it: app/, then the rules in game/, then game/console/,
game/text/ and game/memory/. Prints each include that reaches up; exits 1 if
there is one."""

import pathlib
import re
import sys

LAYERS = ["game/memory", "game/text", "game/console", "game", "app"]


def layer_of(path):
    folder = str(pathlib.PurePosixPath(path).parent)
    return LAYERS.index(folder) if folder in LAYERS else None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    reaching_up = []
    for path in sorted(root.glob("*/**/*")):
        if path.suffix not in (".h", ".cc"):
            continue
        name = path.relative_to(root).as_posix()
        own = layer_of(name)
        if own is None:
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            included = re.match(r'#include "([^"]+)"', line)
            if included and (layer_of(included[1]) or 0) > own:
                reaching_up.append(f"{name}:{number}: {line}")
    print("\n".join(reaching_up) or "no include reaches up a layer")
    return 1 if reaching_up else 0


if __name__ == "__main__":
    sys.exit(main())
