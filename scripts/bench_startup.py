"""Start-up timings of the game (scripts/bench startup): each case runs the game several times on
one data folder, so the first run paints the art and the later ones read it from the cache."""
import json
import os
import statistics
import subprocess
import sys
import tempfile

CASES = [
    ("headless GL: first frame", ["--headless", "--seconds", "0.2"], {}, "firstFrameMs"),
    ("headless GL: the office drawn", ["--headless", "--seconds", "0.2"], {}, "officeMs"),
    ("window (offscreen): first frame", ["--seconds", "0.2"], {"SDL_VIDEODRIVER": "offscreen"}, "firstFrameMs"),
    ("window (offscreen): the office drawn", ["--seconds", "0.2"], {"SDL_VIDEODRIVER": "offscreen"}, "officeMs"),
    ("headless GL: first Main load", ["--headless", "--autoplay", "--seconds", "12"], {}, "mainLoadMs"),
]


def run(exe, args, env, data, report):
    subprocess.run([exe, *args, "--data-dir", data, "--startup-report", report], check=True,
                   env={**os.environ, "SDL_AUDIODRIVER": "dummy", **env},
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    with open(report) as f:
        return json.load(f)


def main():
    exe, runs = sys.argv[1], int(sys.argv[2])
    for name, args, env, key in CASES:
        with tempfile.TemporaryDirectory() as data:
            report = os.path.join(data, "startup.json")
            times = [run(exe, args, env, data, report)[key] for _ in range(runs)]
        print(f"{name:34} first run {times[0]:7.1f} ms, then median {statistics.median(times[1:]):7.1f} ms "
              f"(min {min(times[1:]):.1f}, {runs - 1} runs)")


main()
