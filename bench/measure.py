"""Measures a build of Quire: `measure.py BUILD [PDF]`. It prints, from this one run:

- how long a million reads of a page's rotation take in a script (`page.Rotation`), against the same loop over
  `page.rotation` in PyMuPDF, as a ratio;
- how much more memory a million trips down the road from a document to a number take than a thousand
  (`PageIterator`, `Page`, `Annot[0]`, `Rect`, `X1`), from the peak resident size of each run. It must stay under
  2 MB: the script reaches the same page, annotation and rectangle each time, and each object goes with its trip;
- how long opening and saving a document takes, against `mutool clean` of the same file, as a ratio (PDF, or a
  document of many pages of text that it makes).

Each script's run is timed whole; its start (loading the plug-ins, opening the document) is taken out by timing
the same script over no loop at all.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))
import harness  # noqa: E402  (the fixtures of the tests)
import table  # noqa: E402

READS = 1_000_000
TRIPS = 1_000_000
FEW_TRIPS = 1_000
GROWTH_LIMIT = 2 * 1024 * 1024

ROTATION = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
page = doc.Page[1]
expect(page.Rotation = 1, "the page is turned a quarter")
repeat with i = 1 to integer(arg(2))
  rotation = page.Rotation
end repeat
"""

SAVE = """\
doc = xtra("PDFDoc").new().New(arg(1))
expect(doc.Save(arg(2)) = 1, "the document is saved")
"""

ROAD = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
expect(doc.PageIterator.Current.Annot[0].Rect.X1 = 10, "the road ends at the annotation's left side")
repeat with i = 1 to integer(arg(2))
  x = doc.PageIterator.Current.Annot[0].Rect.X1
end repeat
"""


class Run:
    """One run of a script: its time in seconds and its peak resident size in bytes."""

    def __init__(self, exe, script, *args):
        start = time.perf_counter()
        process = subprocess.Popen([str(exe), "--quiet", str(script), *map(str, args)], stderr=subprocess.PIPE)
        # Read before waiting, so that a talkative failure cannot fill the pipe; wait4 then tells this child's peak.
        with process.stderr:
            err = process.stderr.read()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = code = os.waitstatus_to_exitcode(status)
        self.seconds = time.perf_counter() - start
        self.peak = usage.ru_maxrss * 1024
        if code != 0:
            sys.exit(f"bench: {script.name} {' '.join(map(str, args))} failed (exit {code}):\n"
                     f"{err.decode(errors='replace')}")


def pymupdf_reads(path, count):
    try:
        import fitz
    except ImportError:
        sys.exit("bench: PyMuPDF is missing: install python3-fitz")
    doc = fitz.open(str(path))
    page = doc[0]
    assert page.rotation == 90, page.rotation
    start = time.perf_counter()
    for _ in range(count):
        page.rotation
    seconds = time.perf_counter() - start
    doc.close()
    return seconds


def text_pdf(path, pages=400):
    """Pages of text in a standard font, a stream each."""
    line = "(The quick brown fox jumps over the lazy dog, again and again.) Tj 0 -14 Td"
    content = "BT /F1 11 Tf 50 760 Td " + " ".join([line] * 50) + " ET"
    count = pages
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{4 + 2 * i} 0 R' for i in range(count))}] /Count {count} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for i in range(count):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {5 + 2 * i} 0 R "
                       "/Resources << /Font << /F1 3 0 R >> >> >>")
        objects.append(("<< >>", content.encode()))
    return harness.write_pdf(path, objects)


def main():
    build = Path(sys.argv[1])
    exe = build / "bin" / "quire"
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        pdf = harness.simple_pdf(folder / "page.pdf", page_extra=["/Rotate 90"],
                                 annots=[["<< /Type /Annot /Subtype /Square /Rect [10 20 30 40] >>"]])
        rotation = folder / "rotation.ls"
        rotation.write_text(ROTATION)
        road = folder / "road.ls"
        road.write_text(ROAD)

        quire = Run(exe, rotation, pdf, READS).seconds - Run(exe, rotation, pdf, 0).seconds
        pymupdf = pymupdf_reads(pdf, READS)
        within = table.row(f"{READS:,} reads of a page's rotation", quire, "PyMuPDF", pymupdf, 1.0)

        few, many = Run(exe, road, pdf, FEW_TRIPS), Run(exe, road, pdf, TRIPS)
        growth = many.peak - few.peak
        per_trip = (many.seconds - few.seconds) / (TRIPS - FEW_TRIPS)
        within &= table.growth(f"peak memory after {TRIPS:,} trips to an annotation's X1, against {FEW_TRIPS:,} "
                               f"({per_trip * 1e6:.2f} µs a trip)", many.peak, few.peak, GROWTH_LIMIT)

        document = Path(sys.argv[2]) if len(sys.argv) > 2 else text_pdf(folder / "text.pdf")
        save = folder / "save.ls"
        save.write_text(SAVE)
        quire = Run(exe, save, document, folder / "saved.pdf").seconds - Run(exe, rotation, pdf, 0).seconds
        mutool = table.seconds_of(["mutool", "clean", str(document), str(folder / "cleaned.pdf")])
        within &= table.row(f"opening and saving {document.name} ({document.stat().st_size / 2**20:.1f} MB)", quire,
                            "mutool clean", mutool, 1.3)
        sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
