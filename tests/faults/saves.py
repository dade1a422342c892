"""Saves that cannot finish: killed while they write, and stopped by a full disk or a file-size limit. Each leaves
the old file as it was; a save that fails answers 0 with a reason."""

import hashlib
import os
import resource
import signal
import subprocess
import time
from pathlib import Path

from harness import EXE, RUNNER, SANITIZER_REPORT, qpdf_check, write_pdf

# Saved whole (flags 0) or as an update appended to a copy of the file (1): either way every byte is written anew.
SAVE = """
doc = xtra("PDFDoc").new().New(arg(1))
doc.Info.Put("Title", "saved again")
put doc.Save(arg(2), integer(arg(3)))
"""


def big_pdf(path, megabytes):
    """A page drawing one image of random bytes, which no filter makes smaller."""
    side = 1024
    rows = megabytes * 1024 * 1024 // (side * 3)
    image = os.urandom(side * 3 * rows)
    write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /XObject << /Im 5 0 R >> >> >>",
        ("<< >>", "q 612 0 0 792 0 0 cm /Im Do Q"),
        (f"<< /Type /XObject /Subtype /Image /Width {side} /Height {rows} /ColorSpace /DeviceRGB"
         " /BitsPerComponent 8 >>", image.decode("latin-1")),
    ])
    return Path(path)


def digest(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def start_save(source, target, flags=0, limit=None):
    def limited():
        # Past the limit a write fails with EFBIG, as one fails with ENOSPC on a full disk, once SIGXFSZ (whose
        # default ends the process) is ignored.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    return subprocess.Popen([*RUNNER, str(EXE), "-", str(source), str(target), str(flags)], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limited if limit else None)


def finish(process):
    out, err = process.communicate(SAVE.encode(), timeout=300)
    err = err.decode(errors="replace")
    assert not SANITIZER_REPORT.search(err), err
    return process.returncode, out.decode(), err


def assert_unharmed(folder, target, before, killed=False):
    """The old file stands whole beside nothing else: after a kill, perhaps a temporary of a name of its own, which
    no reader takes for the document."""
    assert digest(target) == before, "the old file changed"
    sound, report = qpdf_check(target)
    assert sound, report
    for left in Path(folder).iterdir():
        assert left == target or (killed and left.name.startswith(target.name + ".") and left.suffix == ".part"), left


def check_killed_while_writing():
    """Killed as soon as the temporary beside the target has bytes in it: the old file stays, and the partial
    temporary, which nothing can remove after SIGKILL, keeps a name of its own."""
    for flags in 0, 1:
        folder = Path(f"killed{flags}")
        folder.mkdir()
        target = big_pdf(folder / "big.pdf", 48)
        before = digest(target)
        process = start_save(target, target, flags)
        process.stdin.write(SAVE.encode())
        process.stdin.close()
        process.stdin = None
        caught = None
        deadline = time.monotonic() + 120
        while caught is None and process.poll() is None and time.monotonic() < deadline:
            parts = [part for part in folder.glob("*.part") if part.stat().st_size > 0]
            if parts:
                os.kill(process.pid, signal.SIGKILL)
                caught = parts[0]
            time.sleep(0.001)
        process.communicate(timeout=60)
        assert caught, f"the save with flags {flags} ended before it could be killed"
        assert 0 < caught.stat().st_size < target.stat().st_size * 2
        assert_unharmed(folder, target, before, killed=True)


def save_failing(folder, megabytes, limit=None):
    """Each save fails, whole or as an update; its reasons."""
    target = big_pdf(Path(folder) / "old.pdf", megabytes)
    before = digest(target)
    reasons = ""
    for flags in 0, 1:
        code, out, err = finish(start_save(target, target, flags, limit))
        assert (code, out) == (0, "0\n") and "cannot save" in err, (flags, code, out, err)
        assert_unharmed(folder, target, before)
        reasons += err
    return reasons


def check_file_size_limit():
    Path("limited").mkdir()
    err = save_failing("limited", 3, limit=2 * 1024 * 1024)
    assert err.count("too large") == 2, err


def check_full_disk():
    """On a tmpfs too small for both files, where this user may mount one."""
    folder = Path("full").resolve()
    folder.mkdir()
    mounted = os.geteuid() == 0 and subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", str(folder)], capture_output=True).returncode == 0
    if not mounted:
        return
    try:
        err = save_failing(folder, 3)
        assert RUNNER or err.count("space") == 2, err
    finally:
        subprocess.run(["umount", str(folder)], check=True)


def test():
    if not RUNNER:  # Under an emulator, neither the signal nor the limit reaches the program as such.
        check_killed_while_writing()
        check_file_size_limit()
    check_full_disk()
