"""Measures building an outline: `navigation.py BUILD`. It prints the time per bookmark of a script that makes N
top-level bookmarks with `Bookmark.Create`, gives every tenth a child and each a go-to action, and saves the
document, for N = 1,000 and N = 10,000, and their ratio: near 1 when the time grows in proportion to the number of
bookmarks.

Every run is timed whole, from the start of its process to its end, less that of a run that makes none; each
figure is the best of five runs.
"""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

import table

# Time in proportion to the number: a per-item time at 10,000 within this much of that at 1,000.
PROPORTIONAL = 1.5

SCRIPT = """\
doc = xtra("PDFDoc").new()
page = doc.AddPage(612, 792)
maker = xtra("Bookmark").new()
go = xtra("Action").new().CreateGoto(xtra("Destination").new().CreateFit(page))
count = integer(arg(1))
repeat with i = 1 to count
  b = maker.Create(doc, "Bookmark " & i)
  b.Action = go
  if i mod 10 = 0 then b.AddChild("Child of " & i)
end repeat
expect(doc.Save(arg(2)) = 1, "saved")
"""


def timed(build, script, count, folder, runs=5):
    """The best of a few runs: what the machine's other work adds is noise."""
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([str(build / "bin" / "quire"), "--xtras", str(build / "xtras"), str(script), str(count),
                        str(folder / "outline.pdf")], check=True)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    build = Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        script = folder / "outline.ls"
        script.write_text(SCRIPT)
        base = timed(build, script, 0, folder)
        per = {n: (timed(build, script, n, folder) - base) / n for n in (1000, 10000)}
    proportional = table.row(f"adding 10,000 bookmarks, time a bookmark", per[10000] * 1e6, "at 1,000", per[1000] * 1e6,
                             PROPORTIONAL, unit="µs")
    sys.exit(0 if proportional else 1)


if __name__ == "__main__":
    main()
