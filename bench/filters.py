"""Measures how much memory streaming takes: `filters.py BUILD [MEGABYTES]`. It prints the peak resident size of a
script that pushes a file of 200 MB (by default) through a Flate encoder into another file, writing and then
reading through the encoder, against the same script over a file of one byte; the difference must stay under
50 MB. The output is checked with zlib, a chunk at a time.
"""

import os
import sys
import tempfile
import zlib
from pathlib import Path

import table

GROWTH_LIMIT = 50 * 2**20

SCRIPT = """\
src = xtra("StdFile").new().New(arg(1))
flate = xtra("FlateEncode").new().New(xtra("StdFile").new().New(arg(2), 1))
flate.FilterWriter.WriteFilter(src.FilterReader)
flate.FlushAll()
pulled = xtra("FlateEncode").new().New(xtra("StdFile").new().New(arg(1)))
out = xtra("StdFile").new().New(arg(3), 1)
out.FilterWriter.WriteFilter(pulled.FilterReader)
out.Flush()
"""


def run(build, script, *args):
    exe = Path(build) / "bin" / "quire"
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execv(str(exe), [str(exe), "--xtras", str(Path(build) / "xtras"), str(script), *map(str, args)])
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status):
        sys.exit(f"the script failed: {script} {args}")
    return usage.ru_maxrss * 1024


def write_source(path, megabytes):
    """Half random, half text: both kinds of work for the encoder."""
    with open(path, "wb") as out:
        for i in range(megabytes):
            out.write(os.urandom(2**20) if i % 2 else b"a line of text, %d\n" % i * (2**20 // 20))


def same_when_decoded(compressed, original):
    inflate = zlib.decompressobj()
    with open(compressed, "rb") as packed, open(original, "rb") as plain:
        while chunk := packed.read(2**20):
            data = inflate.decompress(chunk)
            if data != plain.read(len(data)):
                return False
        return inflate.flush() == plain.read() and inflate.eof


def main():
    build = Path(sys.argv[1]).resolve()
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        script = folder / "stream.ls"
        script.write_text(SCRIPT)
        (folder / "one.bin").write_bytes(b"x")
        write_source(folder / "big.bin", megabytes)
        idle = run(build, script, folder / "one.bin", folder / "one.z", folder / "one.pulled.z")
        busy = run(build, script, folder / "big.bin", folder / "big.z", folder / "big.pulled.z")
        for name in ("big.z", "big.pulled.z"):
            if not same_when_decoded(folder / name, folder / "big.bin"):
                sys.exit(f"{name} does not decode to what was written")
        sys.exit(0 if table.growth(f"peak memory, {megabytes} MB through a file filter and Flate each way, against "
                                   "1 byte", busy, idle, GROWTH_LIMIT) else 1)


if __name__ == "__main__":
    main()
