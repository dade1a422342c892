"""Measures how long `quire` takes to start with every plug-in on an empty script, against `python3 -c "import
fitz"`: `start.py BUILD`. Each is the best of ten runs."""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

import table

RUNS = 10


def best_of(command):
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, check=True, capture_output=True)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    build = Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        empty = Path(folder) / "empty.ls"
        empty.write_text("")
        plugins = len(list((build / "xtras").glob("*.so")))
        quire = best_of([str(build / "bin" / "quire"), "--xtras", str(build / "xtras"), str(empty)])
    python = best_of(["/usr/bin/python3", "-c", "import fitz"])
    sys.exit(0 if table.row(f"starting with all {plugins} plug-ins on an empty script", quire,
                            'python3 -c "import fitz"', python, 1.0) else 1)


if __name__ == "__main__":
    main()
