"""Measures what hostile files cost: `bombs.py BUILD`. It prints, from this one run:

- how long each reader of page content takes to refuse a page whose content is a small Flate stream of a gigabyte
  of one repeated byte (text, search, elements, drawing, rasterising, conversion to SVG, XPS and EMF, content
  replacement, stamping, printing), each in a process of its own, its start taken out, against `mutool draw` of the
  same file, as a ratio that must stay at most 0.25; and all of them in one script, which measures the stream once;
- how much more memory a million reads of a field's `DefaultAppearance` take than a thousand, from the peak
  resident size of each run: each state goes with the object that held it, so it must stay under 2 MB.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "damaged"))
import content_bombs  # noqa: E402  (the bomb of the tests)
import harness  # noqa: E402
import table  # noqa: E402
from measure import Run  # noqa: E402

RATIO_LIMIT = 0.25
READS = 1_000_000
FEW_READS = 1_000
GROWTH_LIMIT = 2 * 1024 * 1024

START = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
bomb = doc.Page[1]
"""

READERS = {
    "text": 'xtra("TextExtractor").new().Begin(bomb)',
    "search": 'search = xtra("TextSearch").new()\nsearch.Begin(doc, "sound", 0)\nsearch.Run()',
    "elements": 'xtra("ElementReader").new().Begin(bomb)',
    "drawing": 'xtra("PDFDraw").new().New(36).Export(bomb, "bomb.png")',
    "rasterising": 'dc = xtra("PDFDCEX").new()\nxtra("PDFRasterizer").new().New().Rasterize(bomb, dc.Begin(doc))',
    "SVG": 'xtra("Convert").new().ToSvgPage(bomb, "bomb.svg")',
    "XPS": 'xtra("Convert").new().ToXps(doc, "bomb.xps")',
    "EMF": 'xtra("Convert").new().ToEmfPage(bomb, "bomb.emf")',
    "replacing": 'xtra("ContentReplacer").new().Process(bomb)',
    "stamping": 'xtra("Stamper").new().New(1, 1, 1).StampText(doc, "STAMP", xtra("PageSet").new().New(1))',
    "printing": 'xtra("PDFPrint").new().StartPrintJob(doc, "", "", "printed.pdf", 0, xtra("PDFPrinterMode").new())',
}

APPEARANCE = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
field = doc.FieldIterator.Current
expect(field.DefaultAppearance.FontSize = 12, "the field's text is set in 12 points")
repeat with i = 1 to integer(arg(2))
  gs = field.DefaultAppearance
end repeat
"""


def form_pdf(path):
    """A page with one text field, whose default appearance names a font of the form's resources."""
    return harness.write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DA (/Helv 12 Tf 0 g)"
        " /DR << /Font << /Helv 5 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [20 20 200 40] /P 3 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ])


def main():
    build = Path(sys.argv[1]).resolve()
    exe = build / "bin" / "quire"
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        os.chdir(folder)  # What a reader would write, it writes there.
        bomb = content_bombs.two_pages(folder / "bomb.pdf", content_bombs.repeated_flate(b"a", 1 << 30))
        start = time.perf_counter()
        subprocess.run(["mutool", "draw", "-o", str(folder / "mutool.png"), str(bomb), "1"], capture_output=True)
        mutool = time.perf_counter() - start

        scripts = {"": START}
        scripts |= {reader: START + line + "\n" for reader, line in READERS.items()}
        scripts["every reader, one after another"] = START + "\n".join(READERS.values()) + "\n"
        seconds = {}
        for name, text in scripts.items():
            script = folder / "script.ls"
            script.write_text(text)
            seconds[name] = Run(exe, script, bomb).seconds
        within = True
        for name in [*READERS, "every reader, one after another"]:
            within &= table.row(f"refusing a gigabyte of one byte in 1 MB of Flate: {name}",
                                seconds[name] - seconds[""], "mutool draw", mutool, RATIO_LIMIT)

        form = form_pdf(folder / "form.pdf")
        script = folder / "appearance.ls"
        script.write_text(APPEARANCE)
        few, many = Run(exe, script, form, FEW_READS), Run(exe, script, form, READS)
        per_read = (many.seconds - few.seconds) / (READS - FEW_READS)
        within &= table.growth(f"peak memory after {READS:,} reads of a field's DefaultAppearance, against "
                               f"{FEW_READS:,} ({per_read * 1e6:.2f} µs a read)", many.peak, few.peak, GROWTH_LIMIT)
        sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
