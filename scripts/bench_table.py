"""Side-by-side table of two Google Benchmark JSON outputs (scripts/bench compare)."""
import json
import sys


def load(path):
    with open(path) as f:
        return {b["name"]: b for b in json.load(f)["benchmarks"]}


def main():
    base, here, rev, base_rate, here_rate = sys.argv[1:6]
    a, b = load(base), load(here)
    print(f"{'case':48} {'before us':>10} {'after us':>10} {'x':>6} {'calls':>11}")
    for name, new in b.items():
        old = a.get(name)
        calls = f"{old['draw_calls']:.0f}>{new['draw_calls']:.0f}" if old and "draw_calls" in new else ""
        if not old:
            print(f"{name:48} {'-':>10} {new['cpu_time']:10.1f}")
            continue
        ratio = old["cpu_time"] / new["cpu_time"] if new["cpu_time"] else 0
        print(f"{name:48} {old['cpu_time']:10.1f} {new['cpu_time']:10.1f} {ratio:6.2f} {calls:>11}")
    print(f"autoplay game s / wall s: {rev} {base_rate}, this tree {here_rate} "
          f"({float(here_rate) / float(base_rate):.2f}x)")


main()
