#!/usr/bin/env python3
"""A tester's replay: a recorded bot session plays back to the same state hash; a journal with a
tap taken out reports where the run parted from it; a journal that is cut short, garbage, or from
another build or data gives one line and status 7. Usage: replay_test.py FRESHCOAT"""
import os
import re
import subprocess
import sys
import tempfile

SECONDS = 600
DIVERGED, UNUSABLE = 6, 7


def run(exe, *args):
    return subprocess.run([exe, "--headless", *args], capture_output=True, text=True, timeout=600)


def replay(exe, folder, text, name):
    path = os.path.join(folder, name)
    with open(path, "w", errors="surrogateescape") as f:
        f.write(text)
    return run(exe, "--replay", path, "--data-dir", os.path.join(folder, "replay-data"))


def without_accept_tap(text):
    """The journal without the tap that accepted the job (the last press before the save first
    holds intJobAccepted), and the frame of the check that must see it missing."""
    lines = text.split("\n")
    saved = next(i for i, l in enumerate(lines) if re.match(r"\d+ v intJobAccepted i 1$", l))
    down = max(i for i in range(saved) if re.match(r"\d+ d ", lines[i]))
    up = next(i for i in range(down + 1, len(lines)) if re.match(r"\d+ u ", lines[i]))
    return "\n".join(l for i, l in enumerate(lines) if i not in (down, up)), int(lines[saved].split()[0])


def main():
    exe = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        journal_path = os.path.join(folder, "journal.txt")
        rec = run(exe, "--autoplay", "--seed", "4", "--seconds", str(SECONDS), "--data-dir", os.path.join(folder, "data"),
                  "--record", journal_path)
        if rec.returncode != 0:
            sys.exit(f"FAIL: recording exited {rec.returncode}: {rec.stderr[-800:]}")
        text = open(journal_path).read()
        end = re.search(r"^(\d+) end ([0-9a-f]{16})$", text, re.M)
        if not end or int(end.group(1)) != SECONDS * 60:
            sys.exit("FAIL: the journal has no end record at the last frame")

        same = replay(exe, folder, text, "same.txt")
        want = f"replay finished at frame {end.group(1)}: state hash {end.group(2)}"
        if same.returncode != 0 or want not in same.stdout:
            problems.append(f"the replay did not end as recorded (exit {same.returncode}): {same.stdout[-300:]}{same.stderr[-300:]}")

        changed, check = without_accept_tap(text)
        part = replay(exe, folder, changed, "changed.txt")
        m = re.search(r"replay diverged at frame (\d+) \(game second ([\d.]+)\): saved intJobAccepted", part.stdout)
        if part.returncode != DIVERGED or not m:
            problems.append(f"a tap taken out was not reported (exit {part.returncode}): {part.stdout[-300:]}")
        elif int(m.group(1)) != check:
            problems.append(f"the missing accept was reported at frame {m.group(1)}, not at the check of frame {check}")

        header_end = text.index("begin\n")
        cases = {
            "cut short": text[: len(text) // 2],
            "garbage": "\x00\x17not a journal\n\xff\xfe" * 40,
            "empty": "",
            "another build": re.sub(r"^build \S+", "build 0123456789abcdef", text, count=1, flags=re.M),
            "other data": re.sub(r"^data \S+", "data 0123456789abcdef", text, count=1, flags=re.M),
            "a bad record": text[: header_end + 6] + "12 q 1 2\n" + text[header_end + 6 :],
        }
        for name, bad in cases.items():
            r = replay(exe, folder, bad, "bad.txt")
            lines = [l for l in r.stderr.splitlines() if l.startswith("freshcoat:")]
            if r.returncode != UNUSABLE or len(lines) != 1 or "cannot replay" not in lines[0]:
                problems.append(f"{name}: exit {r.returncode}, lines {lines}")
    if problems:
        sys.exit("FAIL:\n  " + "\n  ".join(problems))
    print("ok: replayed to the recorded hash; a missing tap and six bad journals reported")


main()
