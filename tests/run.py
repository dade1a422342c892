"""Runs one test module in a folder of its own: `run.py tests/host/command_line.py`. A module's test() raises on
failure; the functions it calls are named check_* by habit."""

import importlib.util
import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))


def main():
    path = Path(sys.argv[1]).resolve()
    spec = importlib.util.spec_from_file_location(path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    with tempfile.TemporaryDirectory(prefix="quire-test-") as folder:
        os.chdir(folder)
        module.test()


if __name__ == "__main__":
    main()
