"""Measures stamping: `stamper.py BUILD`. A script makes a document of 1,000 pages, then one of 10,000, stamps a
text and an image on every page and saves it; it prints the time per page of the stamping and their ratio, which
must stay under 1.5 (the time grows with the pages, no faster), and counts with qpdf the fonts and images that each
saved file holds: the stamp's font and its image, once each, however many pages show them. The stamping's time is
that of the run less that of the same script making the same pages without stamps, neither saving (the best of three
runs each); a third run stamps and saves, for the count.
"""

import json
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

import table

SIZES = (1_000, 10_000)
LIMIT = 1.5

STAMP_EVERY_PAGE = """\
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
repeat with i = 1 to integer(arg(1))
  doc.AddPage(595, 842)
end repeat
pages = xtra("PageSet").new().New(1, doc.PageCount)
if arg(4) = "plain" then exit
stamper = xtra("Stamper").new()
stamper = stamper.New(stamper.e_font_size, 36, 0)
stamper.Rotation = 45
stamper.Opacity = 0.5
stamper.StampText(doc, "Confidential", pages)
stamper.SetSize(stamper.e_absolute_size, 50, 50)
stamper.SetAlignment(stamper.e_horizontal_right, stamper.e_vertical_top)
stamper.StampImage(doc, xtra("PDFImage").new().Create(doc.SDFDoc, arg(2)), pages)
if arg(4) = "save" then expect(doc.Save(arg(3), 0) = 1, "the document is saved")
"""


def png(path):
    """A 2 by 2 red picture."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = (b"\0" + bytes([255, 0, 0]) * 2) * 2
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def held(path, subtype_key, values):
    """How many objects of the saved file have `subtype_key` among `values`."""
    done = subprocess.run(["qpdf", "--json=2", str(path)], capture_output=True, text=True)
    objects = json.loads(done.stdout)["qpdf"][1].values()
    dicts = [o.get("value", o.get("stream", {}).get("dict")) for o in objects]
    return sum(isinstance(d, dict) and d.get(subtype_key) in values for d in dicts)


def main():
    build = Path(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        script, picture = folder / "stamp.ls", folder / "red.png"
        script.write_text(STAMP_EVERY_PAGE)
        png(picture)

        def seconds(pages, *how):
            out = folder / f"stamped-{pages}.pdf"
            start = time.perf_counter()
            subprocess.run([str(build / "bin" / "quire"), "--quiet", "--xtras", str(build / "xtras"), str(script),
                            str(pages), str(picture), str(out), *how], check=True, capture_output=True)
            return time.perf_counter() - start, out

        per_page = []
        failed = False
        for pages in SIZES:
            plain = min(seconds(pages, "plain")[0] for _ in range(3))
            took = min(seconds(pages, "stamp")[0] for _ in range(3))
            per_page.append(max(took - plain, 0) / pages)
            _, out = seconds(pages, "save")
            fonts = held(out, "/Type", ("/Font",))
            images = held(out, "/Subtype", ("/Image",))
            if fonts != 1 or images != 1:
                print(f"bench: the {pages} stamped pages hold {fonts} font(s) and {images} image(s), not 1 each")
                failed = True
        failed |= not table.row(f"stamping {SIZES[1]:,} pages, time a page (the stamp's font and image stored once)",
                                per_page[1] * 1e6, f"at {SIZES[0]:,}", per_page[0] * 1e6, LIMIT, unit="µs")
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
