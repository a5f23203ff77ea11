#!/usr/bin/env python3
"""One seed, one game: the bot plays every world twice from fresh data folders whose paths differ
in length (so the two runs' objects land at other addresses), and both runs must print the same
level lines and save the same file, byte for byte. Usage: determinism_test.py FRESHCOAT"""
import os
import subprocess
import sys
import tempfile

GAME_SECONDS = 2700  # all four worlds and into the first again


def play(exe, folder):
    run = subprocess.run([exe, "--headless", "--autoplay", "--seed", "11", "--seconds", str(GAME_SECONDS),
                          "--data-dir", folder], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"FAIL: exit {run.returncode} in {folder}\n{run.stderr[-2000:]}")
    lines = [l for l in run.stdout.splitlines() if l.startswith("BOT: ")]
    with open(os.path.join(folder, "store.txt"), "rb") as f:
        return lines, f.read()


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        short = os.path.join(root, "a")
        long = os.path.join(root, "a-data-folder-with-a-much-longer-name-than-the-other")
        (lines_a, store_a), (lines_b, store_b) = play(exe, short), play(exe, long)
    if len(lines_a) < 30:
        sys.exit(f"FAIL: only {len(lines_a)} bot lines")
    for i, (a, b) in enumerate(zip(lines_a, lines_b)):
        if a != b:
            sys.exit(f"FAIL: the runs part at bot line {i + 1}:\n  {a}\n  {b}")
    if len(lines_a) != len(lines_b):
        sys.exit(f"FAIL: {len(lines_a)} bot lines against {len(lines_b)}")
    if store_a != store_b:
        sys.exit("FAIL: the two save files differ")
    print(f"ok: {len(lines_a)} bot lines and the save file alike")


main()
