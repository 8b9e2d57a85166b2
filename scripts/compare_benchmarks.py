#!/usr/bin/env python3
"""Runs two builds of a benchmark program in turns and prints, for each
benchmark both have, the work tree's time over REF's.

    compare_benchmarks.py REF_PROGRAM WORK_PROGRAM [--rounds N] [--margin M]
                          [benchmark options...]

Each round runs every benchmark once in each program, one right after the
other, the first of the pair alternating, so that both see the same load on a
shared machine. A benchmark's ratio is the median over the rounds of the
work tree's time over REF's in the same round; its spread is the range of
those ratios. It is marked slower when every round found the work tree slower
by more than the margin, faster when every round found it faster by more.
Exits 1 when any benchmark is marked slower.
"""

import argparse
import json
import re
import statistics
import subprocess
import sys

# Long enough to settle each benchmark, short enough for several rounds.
DEFAULT_MIN_TIME = "0.05"
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def benchmark_names(program, options):
    listed = subprocess.run([program, "--benchmark_list_tests", *options],
                            check=True, capture_output=True, text=True)
    return [line for line in listed.stdout.splitlines() if line]


def nanoseconds(program, name, options):
    run = subprocess.run(
        [program, f"--benchmark_filter=^{re.escape(name)}$", "--benchmark_format=json",
         *options],
        check=True, capture_output=True, text=True)
    results = [b for b in json.loads(run.stdout)["benchmarks"] if b["name"] == name]
    if not results:
        raise SystemExit(f"{program} ran no benchmark named {name}")
    return results[0]["real_time"] * NANOSECONDS[results[0]["time_unit"]]


def readable(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("ref")
    parser.add_argument("work")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--margin", type=float, default=0.05,
                        help="how far beyond 1 every round's ratio must be to mark it")
    known, options = parser.parse_known_args()
    filters = [o for o in options if o.startswith("--benchmark_filter")]
    passed = [o for o in options if not o.startswith("--benchmark_filter")]
    if not any(o.startswith("--benchmark_min_time") for o in passed):
        passed.append(f"--benchmark_min_time={DEFAULT_MIN_TIME}")

    ref_names = set(benchmark_names(known.ref, filters))
    work_names = benchmark_names(known.work, filters)
    names = [n for n in work_names if n in ref_names]
    times = {n: ([], []) for n in names}
    for round_number in range(known.rounds):
        print(f"round {round_number + 1} of {known.rounds}", file=sys.stderr)
        for index, name in enumerate(names):
            ref_times, work_times = times[name]
            if (round_number + index) % 2 == 0:
                ref_times.append(nanoseconds(known.ref, name, passed))
                work_times.append(nanoseconds(known.work, name, passed))
            else:
                work_times.append(nanoseconds(known.work, name, passed))
                ref_times.append(nanoseconds(known.ref, name, passed))

    width = max([len(n) for n in names] + [9])
    print(f"{'benchmark':<{width}}  {'REF':>9}  {'work':>9}  ratio  spread       ")
    slower = []
    spreads = []
    for name in names:
        ref_times, work_times = times[name]
        ratios = [w / r for w, r in zip(work_times, ref_times)]
        low, high = min(ratios), max(ratios)
        spreads.append(high - low)
        mark = ""
        if low > 1 + known.margin:
            mark = "SLOWER"
            slower.append(name)
        elif high < 1 - known.margin:
            mark = "faster"
        print(f"{name:<{width}}  {readable(statistics.median(ref_times)):>9}  "
              f"{readable(statistics.median(work_times)):>9}  "
              f"{statistics.median(ratios):5.2f}  {low:4.2f}-{high:4.2f}  {mark}")
    only_work = [n for n in work_names if n not in ref_names]
    if only_work:
        print(f"only in the work tree: {', '.join(only_work)}")
    if spreads:
        print(f"{known.rounds} rounds; the median spread of a ratio was "
              f"{statistics.median(spreads):.2f}; {len(slower)} slower beyond the margin of "
              f"{known.margin:.2f}")
    return 1 if slower else 0


if __name__ == "__main__":
    sys.exit(main())
