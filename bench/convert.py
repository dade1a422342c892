"""Measures conversion to SVG: `convert.py BUILD [PDF]`. It prints, from this one run, how long writing every page
of PDF (or of a document of many pages of text that it makes) as SVG takes, against `mutool draw -F svg` of the
same pages, as a ratio that must stay at most 1.3. Both write hundreds of files, whose time on a busy disk varies
more than the work does: each whole process is timed by the processor time that it used, its own and the system's.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import render  # noqa: E402  (its fixture)
import table  # noqa: E402

TIME_LIMIT = 1.3

SVG = """\
xtra("PDFEngine").new().Initialize()
xtra("Convert").new().ToSvg(xtra("PDFDoc").new().New(arg(1)), arg(2))
"""


def cpu(command):
    """Seconds of processor time of one whole process."""
    process = subprocess.Popen(list(map(str, command)), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    with process.stderr:
        err = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status):
        sys.exit(f"bench: {' '.join(map(str, command))} failed:\n{err.decode(errors='replace')}")
    return usage.ru_utime + usage.ru_stime


def main():
    build = Path(sys.argv[1]).resolve()
    quire = [str(build / "bin" / "quire"), "--quiet", "--xtras", str(build / "xtras")]
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        pdf = Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else render.text_pdf(folder / "text.pdf")
        (folder / "svg.ls").write_text(SVG)
        for name in "ours", "mutool":
            (folder / name).mkdir()
        ours = cpu([*quire, folder / "svg.ls", pdf, folder / "ours" / "x.svg"])
        mutool = cpu(["mutool", "draw", "-q", "-F", "svg", "-o", folder / "mutool" / "x%d.svg", pdf])
        pages = len(list((folder / "ours").iterdir()))
        if pages != len(list((folder / "mutool").iterdir())):
            sys.exit("bench: quire and mutool wrote different numbers of pages")
        within = table.row(f"{pages} pages of {pdf.name} as SVG", ours, "mutool draw -F svg", mutool, TIME_LIMIT)
        sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
