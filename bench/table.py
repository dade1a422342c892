"""The benchmark's one table, and the timing that several of its scripts share. Each script of bench/ adds its figures as rows; bench/run prints the header once.

A row is a figure of Quire's, what it is measured against, their ratio and the most that the ratio may be. A
figure over its limit marks its row, and makes the script that measured it end with 1.
"""

import subprocess
import tempfile
import time
from pathlib import Path

# Time in proportion to the number: a time an item at 10,000 within this much of that at 1,000.
PROPORTIONAL = 1.5

HEADER = ("| figure | Quire | against | ratio | at most |\n"
          "|---|---|---|---|---|")


def seconds_of(command):
    """The time that `command` takes to run to its end, as a whole process."""
    start = time.perf_counter()
    subprocess.run(command, check=True, capture_output=True)
    return time.perf_counter() - start


def header():
    print(HEADER, flush=True)


def row(figure, ours, against, theirs, limit=None, unit="s"):
    """Prints a row for `ours` against `theirs` (named by `against`), and answers whether the ratio is within
    `limit` (always, without one)."""
    ratio = ours / theirs if theirs else float("inf")
    within = limit is None or ratio <= limit
    mark = "" if within else " **over**"
    print(f"| {figure} | {ours:.3f} {unit} | {against} {theirs:.3f} {unit} | {ratio:.2f}{mark} | "
          f"{'' if limit is None else limit} |", flush=True)
    return within


def growth(figure, peak, baseline, limit):
    """Prints a row for a peak of memory against a baseline's, in bytes, and answers whether it grew by less than
    `limit` bytes."""
    more = peak - baseline
    within = more < limit
    mark = "" if within else " **over**"
    print(f"| {figure} | {peak / 2**20:.1f} MB | {baseline / 2**20:.1f} MB | {more / 2**20:+.2f} MB{mark} | "
          f"+{limit / 2**20:.0f} MB |", flush=True)
    return within


def in_proportion(build, script, what, item, runs=5):
    """Times `script` (whose arguments are a count and the file that it writes) making 0, 1,000 and 10,000 items,
    each the best of `runs` whole runs, and prints the time an item at 10,000 against that at 1,000. Answers whether
    the time grows in proportion."""

    def best(count, folder):
        fastest = float("inf")
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run([str(build / "bin" / "quire"), "--xtras", str(build / "xtras"), str(folder / "script.ls"),
                            str(count), str(folder / "out.pdf")], check=True)
            fastest = min(fastest, time.perf_counter() - start)
        return fastest

    with tempfile.TemporaryDirectory(prefix="quire-bench-") as scratch:
        folder = Path(scratch)
        (folder / "script.ls").write_text(script)
        base = best(0, folder)
        per = {n: (best(n, folder) - base) / n for n in (1000, 10000)}
    return row(f"adding 10,000 {what}, time a {item}", per[10000] * 1e6, "at 1,000", per[1000] * 1e6, PROPORTIONAL,
               unit="µs")
