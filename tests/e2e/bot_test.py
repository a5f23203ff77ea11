#!/usr/bin/env python3
"""Whole game, played by the autoplay bot from a fresh data folder: world 1 to its hand-shake and
on into world 2, with each ads test mode; or, as mode all-worlds, every world in the order the game
plays by default (the alternative lists) with normal ads. Checks that every kind of level in world 1
is won (and a colouring level in every world played through), the level lines, the services' lines,
the saved counters, and that no mode soft-locks; with videos that pay, that some are watched to the
end and a decor reward leads on to the next level. Usage: bot_test.py FRESHCOAT [MODE ...]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

GAME_SECONDS = 2400  # world 1 (15 levels) takes about 1,100 s of game time; an ad that never closes costs a minute
ORDERS = {"alternative": None, "normal": 0}  # intColoringActive seeded in the store, or the remote's
ALL_WORLDS_SECONDS = 4200  # four worlds and back into the first take about 3,600 s; a walking level the bot
#   finishes with fewer stars costs it a replayed video or two, so the run keeps some room
COLOURING = 5


def read_store(folder):
    values = {}
    with open(os.path.join(folder, "store.txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "i":
                values[parts[1]] = int(parts[2])
    return values


def kinds_won(bots):
    """The kinds won in each world, from the bot's level lines."""
    won = {}
    for line in bots:
        m = re.search(r"world (\d+) level \d+ kind (\d+) result complete", line)
        if m:
            won.setdefault(int(m.group(1)), set()).add(int(m.group(2)))
    return won


def paid_paths(log):
    """The bot watches some videos to the end; a decor reward (paid by one) leads on to a next level."""
    problems = []
    if "Ads: rewarded video closed, watched to the end" not in log:
        problems.append("no rewarded video watched to the end")
    decor = [i for i, l in enumerate(log) if l.startswith("BOT: decor reward")]
    # The level whose end screens gave the reward is reported after it; a next one must follow.
    if not decor:
        problems.append("no decor reward")
    elif sum(1 for l in log[decor[0]:] if l.startswith("BOT: world ")) < 2:
        problems.append("no level played after the first decor reward")
    return problems


def seed_order(folder, coloring):
    if coloring is None:
        return
    with open(os.path.join(folder, "store.txt"), "w") as f:  # as the debug room leaves it
        f.write(f"freshcoat-store 1\ni intVariablesLoaded 1\ni intColoringActive {coloring}\n")


def run(game, mode, coloring=None):
    all_worlds = mode == "all-worlds"
    with tempfile.TemporaryDirectory() as data:
        seed_order(data, coloring)
        seconds = ALL_WORLDS_SECONDS if all_worlds else GAME_SECONDS
        journal = os.path.join(data, "journal.txt")
        cmd = [game, "--headless", "--autoplay", "--seconds", str(seconds), "--data-dir", data,
               "--seed", "7", "--ads", "normal" if all_worlds else mode, "--record", journal]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        log = out.stdout.splitlines()
        problems = []
        if out.returncode != 0:
            problems.append(f"exit status {out.returncode}: {out.stderr.strip()[:300]}")
        bots = [l for l in log if l.startswith("BOT: world ")]
        worlds = [int(re.search(r"world (\d+)", l).group(1)) for l in bots]
        if 2 not in worlds:
            problems.append(f"never reached world 2 ({len(bots)} levels: {bots[-3:]})")
        won = kinds_won(bots)
        done = [w for w in sorted(set(worlds)) if w + 1 in worlds or (w == 4 and 1 in worlds[worlds.index(4):])]
        if all_worlds and not {1, 2, 3, 4} <= set(done):
            problems.append(f"worlds played through: {done}, not all four ({bots[-3:]})")
        for w in done if coloring is None else []:
            if COLOURING not in won.get(w, set()):
                problems.append(f"no colouring level won in world {w}")
        # Every kind of level world 1 holds is played to its end through the pointer.
        world1 = [l for l in bots[:-1] if l.startswith("BOT: world 1 ")]  # the run may end in a level
        kinds = {int(re.search(r"kind (\d+)", l).group(1)) for l in world1}
        for kind in (0, 1, 2, 3, 4) + ((COLOURING,) if coloring is None else ()):
            if kind not in kinds:
                problems.append(f"world 1 played no level of kind {kind}")
        unfinished = [l for l in world1 if "result complete" not in l]
        if unfinished:
            problems.append(f"world 1 levels not won: {unfinished[:3]}")
        completes = [l for l in log if l.startswith("Level Complete: ")]
        expected = [f"Level Complete: {n:03d}" for n in range(1, len(completes) + 1)]
        if completes != expected:
            problems.append(f"level numbers out of order: {completes[:6]}")
        awake = log.index("VELLOTAN: pellam manager awake") if "VELLOTAN: pellam manager awake" in log else -1
        first = log.index(completes[0]) if completes else -1
        if not (0 <= awake < first):
            problems.append("the services manager did not start before the first level ended")
        # The publisher hears each win after the HUD has advanced the level number.
        for n, line in enumerate(completes, start=1):
            at = log.index(line)
            if f"Analytics: level_completed {n} ({n:03d})" not in log[at:at + 40]:
                problems.append(f"no publisher notification for level {n:03d} after '{line}'")
                break
        if mode == "normal":
            problems += paid_paths(log)
        store = read_store(data)
        # World and customer advance together at each hand-shake (the run may end just after one).
        worlds_done = sum(1 for a, b in zip(worlds, worlds[1:]) if b == a % 4 + 1)
        customer, world = store.get("intCustomer", 0), store.get("intWorld", 0)
        if customer < 1 or world != customer % 4 or customer not in (worlds_done, worlds_done + 1):
            problems.append(f"world {world} / customer {customer} in the store after {worlds_done} worlds done")
        if store.get("intLevelUI", 0) != len(completes):
            problems.append(f"intLevelUI {store.get('intLevelUI')} != {len(completes)} levels won")
        problems += shop_problems(log, store, mode)
        spent = sum(int(re.search(r"spent (-?\d+)", l).group(1)) for l in log if l.startswith("BOT SHOP:"))
        if store.get("intCash", 0) + spent < 100:
            problems.append(f"cash {store.get('intCash')} and {spent} spent in the shop hold no world bonus")
        if problems:
            problems.append(keep_journal(journal, mode, coloring))
        return problems, len(bots)


def keep_journal(journal, mode, coloring):
    """A failed run's journal is kept beside the test's log, to replay the fault with --replay."""
    kept = os.path.abspath(f"bot-{mode}-{'default' if coloring is None else 'normal'}-order.journal")
    try:
        shutil.copyfile(journal, kept)
    except OSError as e:
        return f"its journal could not be kept: {e}"
    return f"journal kept at {kept} (replay: freshcoat --headless --replay {kept})"


def shop_problems(log, store, mode):
    """The bot visits the shop; a visit that bought or unlocked something changes what the next
    line level shows, and the last line level shows the saved choices."""
    visits = [i for i, l in enumerate(log) if l.startswith("BOT SHOP:")]
    if not visits:
        return ["the bot never visited the shop"]
    if mode == "normal" and not any("unlocked by video" in log[i] for i in visits):
        return ["the bot unlocked nothing by video in the shop"]
    shown = lambda l: re.search(r"machine (-?\d+) skin (-?\d+)", l).groups()
    problems = []
    for i in visits:
        before = [l for l in log[:i] if l.startswith("BOT: world") and "machine -1" not in l]
        after = [l for l in log[i:] if l.startswith("BOT: world") and "machine -1" not in l]
        got = ("bought" in log[i] or "unlocked" in log[i]) and before and after
        if got and shown(before[-1]) == shown(after[0]):
            problems.append(f"'{log[i]}' but the next level shows the same: {after[0]}")
    # Only the shop changes the machine; a skin may also come from the skin-progress bar that
    # follows a level, so the last line level's machine is what the save must hold.
    lines = [i for i, l in enumerate(log) if l.startswith("BOT: world") and " kind 0 " in l and "machine -1" not in l]
    if lines and not any(i > lines[-1] for i in visits):
        machine = shown(log[lines[-1]])[0]
        if machine != str(store.get("intMachine", 0)):
            problems.append(f"the last line level showed machine {machine}, the save holds {store.get('intMachine', 0)}")
    return problems


def main():
    game = sys.argv[1]
    modes = sys.argv[2:] or ["normal", "fail", "close-early", "never-close"]
    failed = False
    for mode in modes:
        # Both level orders: the remote configuration's, and the normal one a tester sets in the debug room.
        for order, coloring in ORDERS.items() if mode != "all-worlds" else [("alternative", None)]:
            problems, levels = run(game, mode, coloring)
            print(f"ads {mode}, {order} order: {levels} levels" + ("" if not problems else " - " + "; ".join(problems)))
            failed |= bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
