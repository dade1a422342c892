"""Every example, with its Nth host allocation or its Nth object creation failing, for N = 1, 2, ... until the script
makes fewer attempts than N: each run must end cleanly (exit 0, or 1 with the script's own message), with every object
released and nothing for a sanitizer to report. Under an emulator, where each run takes seconds, one example is swept
at N = 1, 2, 4, 8, ..."""

import os
import re
import shutil
import subprocess
import tempfile
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait
from pathlib import Path

from harness import EXE, RUNNER, SANITIZER_REPORT

EXAMPLES = sorted((Path(__file__).resolve().parents[2] / "examples").glob("*.ls"))
if RUNNER:
    EXAMPLES = [example for example in EXAMPLES if example.stem == "tour"]
KINDS = "allocation", "creation"
STRUCK = re.compile(r"^quire: (allocation|object creation) \d+ failed, as asked$", re.MULTILINE)
PASSED = re.compile(r"^quire: the script made no (allocation|object creation) \d+$", re.MULTILINE)
SCRIPT_ERROR = re.compile(r"^\S+\.ls:\d+: (?!warning: )\S", re.MULTILINE)
LIMIT = 2000  # Attempts in one example, beyond which its sweep is a fault of its own.


def fail(example, kind, nth):
    """Runs one example in a folder of its own with its `nth` attempt failing; what went wrong, or None, and whether
    the attempt was reached."""
    folder = tempfile.mkdtemp(prefix=f"{example.stem}-{kind}-{nth}-", dir=".")
    try:
        done = subprocess.run([*RUNNER, str(EXE), "--quiet", f"--fail-{kind}", str(nth), str(example)], cwd=folder,
                              capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return "no end within 120 s", True
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    err = done.stderr.decode(errors="replace")
    struck, passed = bool(STRUCK.search(err)), bool(PASSED.search(err))
    if SANITIZER_REPORT.search(err) or struck == passed or done.returncode not in (0, 1):
        return f"exit {done.returncode}\n{err[-3000:]}", True
    if done.returncode == 1 and not SCRIPT_ERROR.search(err):
        return f"failed without saying why\n{err[-3000:]}", struck
    return None, struck


def sweep(workers):
    """Keeps `workers` runs going, each sweep taking its next N, until every sweep has passed its last attempt."""
    nxt = {(example, kind): 1 for example in EXAMPLES for kind in KINDS}
    ends = {}  # The first N that was not reached, by sweep.
    faults = []
    with ThreadPoolExecutor(workers) as pool:
        running = {}

        def start():
            for key in nxt:
                if len(running) >= workers:
                    return
                if key not in ends and nxt[key] <= LIMIT:
                    running[pool.submit(fail, *key, nxt[key])] = key, nxt[key]
                    nxt[key] = nxt[key] * 2 if RUNNER else nxt[key] + 1

        start()
        while running:
            finished, _ = wait(running, return_when=FIRST_COMPLETED)
            for future in finished:
                (example, kind), nth = running.pop(future)
                problem, struck = future.result()
                if problem:
                    faults.append(f"{example.name} with {kind} {nth} failing: {problem}")
                if not struck:
                    ends[example, kind] = min(nth, ends.get((example, kind), nth))
            start()
    unended = [f"{example.name} ({kind})" for example, kind in nxt if (example, kind) not in ends]
    return faults, ends, unended


def check_usage():
    for words in ["--fail-allocation"], ["--fail-creation", "0"], ["--fail-allocation", "-3"], ["--fail-creation", "2x"]:
        done = subprocess.run([*RUNNER, str(EXE), *words, "-"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
        assert done.returncode == 2 and "needs a whole number from 1" in done.stderr, (words, done.stderr)


def test():
    check_usage()
    faults, ends, unended = sweep(workers=max(2, os.cpu_count() or 2))
    assert not faults, "\n\n".join(faults[:10])
    assert not unended, f"more than {LIMIT} attempts: {unended}"
    # Every example makes at least one attempt of each kind, or the option reaches nothing.
    assert all(end > 1 for end in ends.values()), ends
