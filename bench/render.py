"""Measures page rendering: `render.py BUILD [PDF]`. It prints, from this one run:

- how long exporting every page of PDF (or of a document of many pages of text that it makes) as PNG at 72 dpi
  takes, the whole process timed, against `mutool draw -o x%d.png` of the same pages at the same resolution, as a
  ratio that must stay at most 1.15; and pdftoppm's time beside them;
- the peak resident size of a script that renders 1,000 pages into memory in a loop, against the same script over
  100 pages: it must level off, under 300 MB.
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

TIME_LIMIT = 1.15
PEAK_LIMIT = 300 * 2**20

EXPORT = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
draw = xtra("PDFDraw").new().New(72)
repeat with i = 1 to doc.PageCount
  draw.Export(doc.Page[i], arg(2) & i & ".png")
end repeat
"""

LOOP = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
draw = xtra("PDFDraw").new().New(72)
count = doc.PageCount
repeat with i = 1 to integer(arg(2))
  bitmap = draw.GetBitmap(doc.Page[(i mod count) + 1])
end repeat
expect(bitmap.height > 0, "the last page is drawn")
"""


def run(command):
    """Seconds and peak resident bytes of one whole process."""
    start = time.perf_counter()
    process = subprocess.Popen(list(map(str, command)), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    with process.stderr:
        err = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status):
        sys.exit(f"bench: {' '.join(map(str, command))} failed:\n{err.decode(errors='replace')}")
    return seconds, usage.ru_maxrss * 1024


def text_pdf(path, pages=120):
    """Pages of text in a standard font, with a shaded band at the top of each."""
    line = "(The quick brown fox jumps over the lazy dog, again and again.) Tj 0 -14 Td"
    content = "q /Sh sh Q BT /F1 11 Tf 50 700 Td " + " ".join([line] * 45) + " ET"
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{5 + 2 * i} 0 R' for i in range(pages))}] /Count {pages} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
               "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 792 612 720] /Function << /FunctionType 2"
               " /Domain [0 1] /C0 [1 1 1] /C1 [0.2 0.4 0.8] /N 1 >> >>"]
    for i in range(pages):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {6 + 2 * i} 0 R "
                       "/Resources << /Font << /F1 3 0 R >> /Shading << /Sh 4 0 R >> >> >>")
        objects.append(("<< >>", content.encode()))
    return harness.write_pdf(path, objects)


def main():
    build = Path(sys.argv[1]).resolve()
    quire = [str(build / "bin" / "quire"), "--quiet", "--xtras", str(build / "xtras")]
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        pdf = Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else text_pdf(folder / "text.pdf")
        (folder / "export.ls").write_text(EXPORT)
        (folder / "loop.ls").write_text(LOOP)
        for name in "ours", "mutool", "poppler":
            (folder / name).mkdir()
        ours, _ = run([*quire, folder / "export.ls", pdf, folder / "ours" / "x"])
        mutool, _ = run(["mutool", "draw", "-q", "-r", "72", "-o", folder / "mutool" / "x%d.png", pdf])
        poppler, _ = run(["pdftoppm", "-r", "72", "-png", pdf, folder / "poppler" / "x"])
        pages = len(list((folder / "ours").iterdir()))
        if pages != len(list((folder / "mutool").iterdir())):
            sys.exit("bench: quire and mutool wrote different numbers of pages")
        figure = f"{pages} pages of {pdf.name} as PNG at 72 dpi"
        within = table.row(figure, ours, "mutool draw", mutool, TIME_LIMIT)
        table.row(figure, ours, "pdftoppm", poppler)
        _, few = run([*quire, folder / "loop.ls", pdf, 100])
        _, many = run([*quire, folder / "loop.ls", pdf, 1000])
        within &= table.growth("peak memory, 1,000 pages rendered into memory, against 100", many, few,
                               PEAK_LIMIT - few)
        sys.exit(0 if within and many < PEAK_LIMIT else 1)


if __name__ == "__main__":
    main()
