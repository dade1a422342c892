"""The benchmark's one table. Each script of bench/ adds its figures as rows; bench/run prints the header once.

A row is a figure of Quire's, what it is measured against, their ratio and the most that the ratio may be. A
figure over its limit marks its row, and makes the script that measured it end with 1.
"""

HEADER = ("| figure | Quire | against | ratio | at most |\n"
          "|---|---|---|---|---|")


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
