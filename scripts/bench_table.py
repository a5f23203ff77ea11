"""Side-by-side table of two Google Benchmark JSON outputs (scripts/bench compare)."""
import json
import re
import sys


def load(path):
    # Keyed without the iteration count: a frame case's window follows its level's length, which
    # the two sides' data may set apart.
    with open(path) as f:
        return {re.sub(r"/iterations:\d+", "", b["name"]): b for b in json.load(f)["benchmarks"]}


def game_us(b):
    # Frame cases time the game alone (manual time); the bot's share is a counter of its own.
    return b["real_time"] if "bot_us" in b else b["cpu_time"]


def main():
    base, here, rev, base_rate, here_rate = sys.argv[1:6]
    a, b = load(base), load(here)
    print(f"{'case':48} {'before us':>10} {'after us':>10} {'x':>6} {'calls':>11} {'bot us':>13}")
    for name, new in b.items():
        old = a.get(name)
        calls = f"{old['draw_calls']:.0f}>{new['draw_calls']:.0f}" if old and "draw_calls" in new else ""
        bot = f"{old.get('bot_us', 0):.1f}>{new['bot_us']:.1f}" if old and "bot_us" in new else ""
        if not old or old.get("error_occurred") or new.get("error_occurred"):
            note = new.get("error_message", "") if new.get("error_occurred") else "-"
            print(f"{name:48} {'-' if not old else old.get('error_message', '')[:10]:>10} {note[:40]}")
            continue
        ratio = game_us(old) / game_us(new) if game_us(new) else 0
        print(f"{name:48} {game_us(old):10.1f} {game_us(new):10.1f} {ratio:6.2f} {calls:>11} {bot:>13}")
    print(f"autoplay game s / wall s: {rev} {base_rate}, this tree {here_rate} "
          f"({float(here_rate) / float(base_rate):.2f}x)")


main()
