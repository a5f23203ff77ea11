#!/usr/bin/env python3
"""The executable's exits and lines for a tester's mistakes and broken data: each case runs the
game headless and checks the exit status and the one line that explains it.
Usage: cli_test.py FRESHCOAT ASSET_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile


def broken_assets(src, dst, file, old, new):
    shutil.copytree(src, dst)
    path = os.path.join(dst, file)
    with open(path) as f:
        text = f.read()
    assert old in text, f"{file} no longer holds {old!r}; update the case"
    with open(path, "w") as f:
        f.write(text.replace(old, new, 1))
    return dst


def cases(tmp, assets):
    blocked = os.path.join(tmp, "a-file")
    open(blocked, "w").close()
    empty = os.path.join(tmp, "empty")
    os.mkdir(empty)
    huge = broken_assets(assets, os.path.join(tmp, "huge"), "variables.json", '"id": "intCash"',
                         '"id": "intCash", "value": 1e400')
    kind = broken_assets(assets, os.path.join(tmp, "kind"), "worlds.json",
                         '"intListWorld1Scenes", "listLength": 13, "list": [0, 3, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0]',
                         '"intListWorld1Scenes", "listLength": 13, "list": [0, 6, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0]')
    speed = broken_assets(assets, os.path.join(tmp, "speed"), "levels/line.json", '"speed": 1.8', '"speed": -2.4')
    shots = os.path.join(tmp, "shots")
    # name, extra arguments, exit status, text of the one stderr line (or None), text in stdout, pictures
    return [
        ("picture to a path that cannot be written", ["--screenshot", os.path.join(blocked, "x.png")], 5,
         "could not write the picture", None, None),
        ("remote value that is not an integer", ["--remote", "KEY=abc"], 0, None,
         "[warning] Remote setting KEY=abc: not an integer, ignored", None),
        ("picture story takes the last frame too",
         ["--seconds", "1.5", "--screenshot-every", "1", "--screenshot-dir", shots], 0, None, None, (shots, 2)),
        ("number too large for a double", ["--assets", huge], 3,
         "variables.json: line 7, column 61: number 1e400 is too large in field 'value'", None, None),
        ("empty asset folder", ["--assets", empty], 3, "holds no .json data file", None, None),
        ("level kind outside 0-5", ["--assets", kind], 3, "entry 1: level kind 6 is not one of 0-5", None, None),
        ("a level file out of range", ["--assets", speed], 3,
         "assets/levels/line.json:14: worlds[0].levels[0].speed: must be from 0 to 20 (is -2.4)", None, None),
    ]


def remembered_check(game, assets, tmp):
    """A start after a passed check skips it; an edit to the data must bring it back."""
    copy, data = os.path.join(tmp, "edited"), tempfile.mkdtemp(dir=tmp)
    shutil.copytree(assets, copy)
    cmd = [game, "--headless", "--seconds", "0.2", "--data-dir", data, "--assets", copy]
    runs = [subprocess.run(cmd, capture_output=True, text=True, timeout=120).returncode for _ in range(2)]
    path = os.path.join(copy, "worlds.json")
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace('"list": [0, 3, 0, 2, 1, 0, 4, 3, 2]', '"list": [0, 6, 0, 2, 1, 0, 4, 3, 2]', 1))
    runs.append(subprocess.run(cmd, capture_output=True, text=True, timeout=120).returncode)
    ok = runs == [0, 0, 3]
    print("a level list broken after a passed check: " + ("ok" if ok else f"exits {runs}, not [0, 0, 3]"))
    return ok


def main():
    game, assets = sys.argv[1], sys.argv[2]
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        if not remembered_check(game, assets, tmp):
            failed.append("remembered check")
        for name, extra, status, line, stdout_text, pictures in cases(tmp, assets):
            data = tempfile.mkdtemp(dir=tmp)
            cmd = [game, "--headless", "--seconds", "0.2", "--data-dir", data] + extra
            out = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
            errors = out.stderr.splitlines()
            problems = []
            if out.returncode != status:
                problems.append(f"exit {out.returncode}, not {status}")
            if line is not None and (len(errors) != 1 or line not in errors[0]):
                problems.append(f"stderr {errors[:4]} is not one line with {line!r}")
            if line is None and errors:
                problems.append(f"stderr {errors[:4]}")
            if stdout_text and stdout_text not in out.stdout.splitlines():
                problems.append(f"no line {stdout_text!r}")
            if pictures and len(os.listdir(pictures[0])) != pictures[1]:
                problems.append(f"{sorted(os.listdir(pictures[0]))} is not {pictures[1]} pictures")
            print(f"{name}: " + ("ok" if not problems else "; ".join(problems)))
            if problems:
                failed.append(name)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
