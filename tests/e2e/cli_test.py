#!/usr/bin/env python3
"""The executable's exits and lines for a tester's mistakes and broken data: each case runs the
game headless and checks the exit status and the one line that explains it.
Usage: cli_test.py FRESHCOAT ASSET_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave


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
        ("start-up report to a path that cannot be written", ["--startup-report", os.path.join(blocked, "x.json")], 5,
         "could not write the start-up report", None, None),
        ("recording to a path that cannot be written", ["--record-audio", os.path.join(blocked, "x.wav")], 5,
         "could not write the recording", None, None),
        ("remote value that is not an integer", ["--remote", "KEY=abc"], 0, None,
         "[warning] Remote setting KEY=abc: not an integer, ignored", None),
        ("remote value of 100,000 characters", ["--remote", "KEY=" + "7" * 100000], 0, None,
         "[warning] Remote setting KEY=" + "7" * 40 + "... (100000 bytes): not an integer, ignored", None),
        ("picture story takes the last frame too",
         ["--seconds", "1.5", "--screenshot-every", "1", "--screenshot-dir", shots], 0, None, None, (shots, 2)),
        ("number too large for a double", ["--assets", huge], 3,
         "variables.json: line 7, column 61: number 1e400 is too large in field 'value'", None, None),
        ("empty asset folder", ["--assets", empty], 3, "holds no .json data file", None, None),
        ("level kind outside 0-5", ["--assets", kind], 3, "entry 1: level kind 6 is not one of 0-5", None, None),
        ("a level file out of range, named where it was read", ["--assets", speed], 3,
         speed + "/levels/line.json:15: worlds[0].levels[0].speed: must be from 0 to 20 (is -2.4)", None, None),
    ]


def special_file_cases(tmp, assets):
    """Devices, pipes and folders where a file is expected, and a file where a folder is: each is
    refused before anything is read, with one line."""
    fifo = os.path.join(tmp, "fifo")
    os.mkfifo(fifo)
    a_file = os.path.join(tmp, "plain-file")
    open(a_file, "w").close()

    def save_is(target):
        data = tempfile.mkdtemp(dir=tmp)
        store = os.path.join(data, "store.txt")
        if target == "folder":
            os.mkdir(store)
        elif target == "fifo":
            os.mkfifo(store)
        else:
            os.symlink(target, store)
        return data

    def data_file_is(file, target):
        copy = tempfile.mkdtemp(dir=tmp)
        shutil.rmtree(copy)
        shutil.copytree(assets, copy)
        os.remove(os.path.join(copy, file))
        os.mkfifo(os.path.join(copy, file)) if target == "fifo" else os.symlink(target, os.path.join(copy, file))
        return copy

    store_line = "[error] Store: {}/store.txt is damaged (unreadable: {}); moved aside"
    # name, data folder (None: a fresh one), extra arguments, status, the one line, where it is
    return [
        ("remote settings from /dev/zero", None, ["--remote-config", "/dev/zero"], 0,
         "[warning] Remote config /dev/zero: not a regular file; using the defaults", "stdout"),
        ("remote settings from a FIFO", None, ["--remote-config", fifo], 0,
         f"[warning] Remote config {fifo}: not a regular file; using the defaults", "stdout"),
        ("remote settings from a folder", None, ["--remote-config", tmp], 0,
         f"[warning] Remote config {tmp}: a folder, not a file; using the defaults", "stdout"),
        ("save file linked to /dev/zero", save_is("/dev/zero"), [], 0, store_line.format("{data}", "not a regular file"), "stdout"),
        ("save file that is a FIFO", save_is("fifo"), [], 0, store_line.format("{data}", "not a regular file"), "stdout"),
        ("save file that is a folder", save_is("folder"), [], 0, store_line.format("{data}", "a folder, not a file"), "stdout"),
        ("data folder that is a file", a_file, [], 2, f"freshcoat: the data folder {a_file} is not a folder", "stderr"),
        ("data file linked to /dev/zero", None, ["--assets", data_file_is("variables.json", "/dev/zero")], 3,
         "variables.json: not a regular file", "stderr"),
        ("level file that is a FIFO", None, ["--assets", data_file_is("levels/line.json", "fifo")], 3,
         "levels/line.json: not a regular file", "stderr"),
    ]


def special_files(game, assets, tmp, checked):
    """Each case answers in one line and its status, at once (no hang, no read of an endless
    device) and in little memory."""
    failed = []
    # A device read to its end would take gigabytes; a normal start takes about 20 MB.
    memory_limit_mb = 400 if os.environ.get("FRESHCOAT_SANITIZED") in ("1", "ON", "TRUE") else 100
    for name, data, extra, status, line, stream in special_file_cases(tmp, assets):
        if data is None:
            data = tempfile.mkdtemp(dir=tmp)
        if os.path.isdir(data):
            shutil.copy(checked, data)  # the content check passed already: only the case is timed
        cmd = [game, "--headless", "--seconds", "0.2", "--data-dir", data] + extra
        returncode, out, err, seconds, peak_mb = run_measured(cmd, tmp)
        line = line.replace("{data}", data)
        lines = out if stream == "stdout" else err
        problems = []
        if returncode != status:
            problems.append(f"exit {returncode}, not {status}")
        hits = [l for l in lines if line in l]
        if len(hits) != 1:
            problems.append(f"{stream} has {len(hits)} lines with {line!r}: {lines[:4]}")
        if stream == "stderr" and len(lines) != 1:
            problems.append(f"stderr is {lines[:4]}, not one line")
        if peak_mb > memory_limit_mb:
            problems.append(f"took {peak_mb:.0f} MB, more than {memory_limit_mb}")
        print(f"{name}: " + ("ok" if not problems else "; ".join(problems)) + f" ({seconds:.2f} s, {peak_mb:.0f} MB at most)")
        if problems:
            failed.append(name)
    return failed


def run_measured(cmd, tmp, timeout=30):
    """Status (None when it hung and was killed), stdout and stderr lines, seconds and the run's
    own peak memory in MB."""
    with tempfile.TemporaryFile(dir=tmp) as out, tempfile.TemporaryFile(dir=tmp) as err:
        start = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=out, stderr=err)
        status, usage = None, None
        while time.monotonic() - start < timeout:
            pid, code, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                status = os.waitstatus_to_exitcode(code)
                break
            time.sleep(0.005)
        seconds = time.monotonic() - start
        if status is None:
            proc.kill()
            _, _, usage = os.wait4(proc.pid, 0)
        proc.returncode = status if status is not None else -9  # reaped here, not by Popen
        texts = []
        for f in (out, err):
            f.seek(0)
            texts.append(f.read().decode(errors="replace").splitlines())
        return status, texts[0], texts[1], seconds, usage.ru_maxrss / 1024


def recording(game, tmp):
    """A recording is as long as the game time run, never clips, and the music sounds in every
    second of it (level samples: 16-bit mono)."""
    path, data = os.path.join(tmp, "run.wav"), tempfile.mkdtemp(dir=tmp)
    cmd = [game, "--headless", "--autoplay", "--seconds", "4", "--data-dir", data, "--record-audio", path,
           "--record-rate", "11025"]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    problems = [] if out.returncode == 0 else [f"exit {out.returncode}: {out.stderr.splitlines()[:2]}"]
    if not problems:
        with wave.open(path) as w:
            rate, frames = w.getframerate(), w.getnframes()
            raw = w.readframes(frames)
        samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768 for i in range(0, len(raw), 2)]
        if (rate, abs(frames - 4 * rate) <= 1) != (11025, True):
            problems.append(f"{frames} frames at {rate} Hz, not 4 s at 11025")
        if max(map(abs, samples), default=0) >= 0.99:
            problems.append("clips")
        for second in range(1, 4):  # the loop is made within the first frames
            part = samples[second * rate:(second + 1) * rate]
            rms = (sum(x * x for x in part) / max(len(part), 1)) ** 0.5
            if rms < 0.005:
                problems.append(f"second {second} is silent (rms {rms:.4f})")
    print("a recording of a run: " + ("ok" if not problems else "; ".join(problems)))
    return not problems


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
        f.write(text.replace('"list": [0, 3, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0]', '"list": [0, 6, 1, 2, 3, 0, 1, 4, 3, 0, 2, 4, 0]', 1))
    runs.append(subprocess.run(cmd, capture_output=True, text=True, timeout=120).returncode)
    ok = runs == [0, 0, 3]
    print("a level list broken after a passed check: " + ("ok" if ok else f"exits {runs}, not [0, 0, 3]"))
    return ok, os.path.join(data, "content-checked")


def level_pictures_differ(game, tmp):
    """--level picks the level of every level scene: world 1's second level is another picture."""
    scenes = ["LinePaintingScene1", "SignPaintingScene1", "LeafBlowerScene1", "RollPaintScene1", "Graffiti1",
              "ColoringObjectScene1"]
    shot = lambda scene, level: os.path.join(tmp, f"{scene}-{level}.png")
    runs = [subprocess.Popen([game, "--headless", "--seconds", "0.5", "--data-dir", tempfile.mkdtemp(dir=tmp),
                              "--scene", scene, "--level", level, "--screenshot", shot(scene, level)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for scene in scenes for level in ("1", "2")]
    for run in runs:
        run.wait(timeout=120)
    same = []
    for scene in scenes:
        pictures = [open(shot(scene, l), "rb").read() if os.path.exists(shot(scene, l)) else None for l in ("1", "2")]
        if pictures[0] is None or pictures[0] == pictures[1]:
            same.append(scene)
    print("--level 2 is another picture than --level 1 in every level scene: " +
          ("ok" if not same else f"not in {same}"))
    return not same


def run_from_main(game, tmp):
    """--scene Main with a prepared save brings the services up and plays on level after level."""
    data = tempfile.mkdtemp(dir=tmp)
    bot = [game, "--headless", "--autoplay", "--seconds", "300", "--data-dir", data]
    subprocess.run(bot + ["--bot-levels", "1"], capture_output=True, text=True, timeout=120)
    out = subprocess.run(bot + ["--bot-levels", "2", "--scene", "Main"], capture_output=True, text=True, timeout=120)
    lines = out.stdout.splitlines()
    missing = [l for l in ("VELLOTAN: pellam manager awake", "Level Complete: 002", "Level Complete: 003") if l not in lines]
    print("a run started at Main with a prepared save: " + ("ok" if not missing and out.returncode == 0
                                                             else f"exit {out.returncode}, no {missing}"))
    return not missing and out.returncode == 0


def main():
    game, assets = sys.argv[1], sys.argv[2]
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        ok, checked = remembered_check(game, assets, tmp)
        if not ok:
            failed.append("remembered check")
        if not level_pictures_differ(game, tmp):
            failed.append("--level pictures")
        if not run_from_main(game, tmp):
            failed.append("run from Main")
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
        failed += special_files(game, assets, tmp, checked)
        if not recording(game, tmp):
            failed.append("recording")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
