"""Measures the index of installed fonts, which stands in for the fonts that documents name and do not embed:
`fonts.py BUILD [WIN32_BUILD]`. For the Linux build, and for the Windows build under Wine when there is one
(WIN32_BUILD, else build/win32 when tools/win32/setup has readied Wine), it prints from this one run:

- the first drawing of a page in a font that the document does not embed, which makes the index, against the
  drawing of a second page in another such font, which finds the index made;
- the start with every plug-in on an empty script, against the same start drawing that first page: the start
  makes no index, so it stays below.

Each figure is the processor time of whole processes, user and system, the least of fifteen runs; a drawing is the
time of a script that draws, less that of one that opens the document and draws nothing.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))
import harness  # noqa: E402  (the fixtures of the tests)
import table  # noqa: E402

RUNS = 15
ROOT = Path(__file__).resolve().parents[1]

DRAW = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
draw = xtra("PDFDraw").new().New(72)
repeat with i = 1 to integer(arg(2))
  draw.Export(doc.Page[i], "page" & i & ".png")
end repeat
"""


def fonts_pdf(path):
    """Two pages of text, each in a font that the document names and does not embed: DejaVu Sans Bold and DejaVu
    Sans Mono, which the machine has (tools/packages)."""
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R 7 0 R] /Count 2 >>"]
    line = "(The quick brown fox jumps over the lazy dog.) Tj 0 -14 Td"
    for i, name in enumerate(["DejaVuSans-Bold", "DejaVuSansMono"]):
        objects += [f"<< /F1 << /Type /Font /Subtype /TrueType /BaseFont /{name} /Encoding /WinAnsiEncoding >> >>",
                    f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {6 + 3 * i} 0 R "
                    f"/Resources << /Font {3 + 3 * i} 0 R >> >>",
                    ("<< >>", ("BT /F1 11 Tf 50 700 Td " + " ".join([line] * 45) + " ET").encode())]
    return harness.write_pdf(path, objects)


def best_of(command, folder):
    """The least processor time, user and system, of `RUNS` runs of `command`: steadier than the time on the
    clock, which Wine's start makes vary by more than the index takes."""
    best = float("inf")
    for _ in range(RUNS):
        process = subprocess.Popen(list(map(str, command)), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   cwd=folder)
        _, status, usage = os.wait4(process.pid, 0)
        if os.waitstatus_to_exitcode(status):
            sys.exit(f"bench: {' '.join(map(str, command))} failed")
        best = min(best, usage.ru_utime + usage.ru_stime)
    return best


def measure(quire, where):
    """The rows of one build; `quire` runs its program."""
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as scratch:
        folder = Path(scratch)
        fonts_pdf(folder / "fonts.pdf")
        (folder / "draw.ls").write_text(DRAW)
        (folder / "empty.ls").write_text("")
        subprocess.run([*quire, "empty.ls"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       cwd=folder)  # Wine's server started
        start = best_of([*quire, "empty.ls"], folder)
        opened, one, two = (best_of([*quire, "draw.ls", "fonts.pdf", n], folder) for n in (0, 1, 2))
    first, second = one - opened, two - one
    table.row(f"{where}, processor time: first page in a font that it does not embed, making the index of installed "
              "fonts", first, "second page, in another", second)
    return table.row(f"{where}, processor time: starting with all plug-ins on an empty script", start,
                     "starting and drawing that first page", one, 1.0)


def main():
    build = Path(sys.argv[1]).resolve()
    within = measure([str(build / "bin" / "quire"), "--quiet", "--xtras", str(build / "xtras")], "Linux")
    win32 = Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else ROOT / "build" / "win32"
    runner = ROOT / "tools" / "win32" / "run"
    if (win32 / "bin" / "quire.exe").exists() and subprocess.run([str(runner), "cmd", "/c", "exit"],
                                                                 capture_output=True).returncode == 0:
        within &= measure([str(runner), "--path", str(win32 / "bin"), str(win32 / "bin" / "quire.exe"), "--quiet",
                           "--xtras", str(win32 / "xtras")], "Windows, under Wine")
    sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
