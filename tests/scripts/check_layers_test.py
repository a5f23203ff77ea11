#!/usr/bin/env python3
"""The include check: the repository passes it, and a forbidden include planted in a copy of it, or
in a small tree, fails it with the file and line. Usage: check_layers_test.py CHECK_LAYERS REPO"""
import os
import shutil
import subprocess
import sys
import tempfile

# including file, the include line, whether it is allowed
CASES = [
    ("engine/core/a.h", '#include "game/game.h"', False),
    ("engine/ui/a.cpp", '#include "app/systems.h"', False),
    ("engine/core/a.cpp", '#include "engine/render/mesh.h"', False),
    ("engine/core/a.cpp", '#include "engine/math/math.h"', True),
    ("engine/platform/sdl/a.cpp", "#include <SDL.h>", True),
    ("game/hud/a.cpp", "#include <SDL.h>", False),
    ("engine/render/a.cpp", "#include <emscripten/html5.h>", False),
    ("game/core/a.h", '#include "game/hud/b.h"', False),
    ("game/core/a.h", '#include "engine/ui/text.h"', True),
    ("game/minigames/roller/a.cpp", '#include "game/minigames/line/b.h"', False),
    ("game/minigames/roller/a.cpp", '#include "game/flow/b.h"', False),
    ("game/minigames/roller/a.cpp", '#include "game/shop/b.h"', False),
    ("game/minigames/roller/a.cpp", '#include "game/core/b.h"', True),
    ("game/minigames/roller/a.cpp", '#include "game/minigames/walk/b.h"', True),
    ("game/minigames/roller/a.cpp", '#include "game/minigames/roller/b.h"', True),
    ("game/minigames/walk/a.cpp", '#include "game/minigames/leaf/b.h"', False),
    ("game/minigames/kinds.cpp", '#include "game/minigames/leaf/b.h"', True),
    ("game/flow/a.cpp", '#include "game/minigames/line/b.h"', False),
    ("game/hud/a.cpp", '  #  include "game/minigames/spray/b.h"', False),
    ("game/bot/a.cpp", '#include "game/flow/b.h"', False),
    ("game/bot/a.cpp", '#include "game/core/b.h"', True),
    ("app/main.cpp", '#include "game/bot/a.h"', True),
]


def check(tool, root):
    out = subprocess.run([sys.executable, tool, root], capture_output=True, text=True, timeout=120)
    return out.returncode, out.stderr


def tree_case(tool, path, line, allowed):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write("#pragma once\n\n" + line + "\n")
        status, err = check(tool, root)
    if allowed and status != 0:
        return f"{path}: {line!r} refused: {err.strip()}"
    if not allowed and (status == 0 or f"{path}:3:" not in err):
        return f"{path}: {line!r} passed or was not named with its line (status {status}: {err.strip()})"
    return None


def planted(tool, repo):
    """The real tree passes; the same tree with one arrow pointing up fails and names it."""
    problems = []
    with tempfile.TemporaryDirectory() as root:
        for top in ("engine", "game", "app", "scripts"):
            shutil.copytree(os.path.join(repo, top), os.path.join(root, top))
        status, err = check(tool, root)
        if status != 0:
            problems.append(f"the repository fails the check: {err.strip()[:2000]}")
        victim = os.path.join(root, "engine", "core", "scene.h")
        with open(victim) as f:
            lines = f.read().splitlines()
        at = next(i for i, l in enumerate(lines) if l.startswith("#include"))
        lines.insert(at, '#include "game/game.h"')
        with open(victim, "w") as f:
            f.write("\n".join(lines) + "\n")
        status, err = check(tool, root)
        if status == 0 or f"engine/core/scene.h:{at + 1}:" not in err:
            problems.append(f"a planted include in engine/core/scene.h went unnoticed ({err.strip()[:300]})")
    return problems


def main():
    tool, repo = sys.argv[1], sys.argv[2]
    problems = [p for p in (tree_case(tool, *c) for c in CASES) if p]
    problems += planted(tool, repo)
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
