"""Convert out: pages to SVG (drawn back by rsvg-convert) and to XPS packages (read back by xpstopdf), each compared
with pdftoppm's picture of the page; XOD as a file and as a filter; the names of the files, the options, and what a
failure leaves."""

import subprocess
import time
import zipfile
import zlib
from pathlib import Path

from harness import ok, run, write_pdf


def fixture(path="pages.pdf"):
    """Page 1, 200 x 150: text, a filled and a stroked path, a gradient image, and a disc clipping a blue square.
    Page 2, 100 x 100: a green square."""
    side = 48
    image = bytes(v for y in range(side) for x in range(side) for v in (x * 5, y * 5, 128))
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Contents 5 0 R"
        " /Resources << /Font << /F1 7 0 R >> /XObject << /Im 8 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        ("<< >>", "BT /F1 18 Tf 10 120 Td (Quire pages) Tj ET "
                  "1 0 0 rg 10 10 40 40 re f 0 0 1 RG 4 w 60 10 m 100 50 l 140 10 l S "
                  "q 60 0 0 60 130 60 cm /Im Do Q "
                  "q 30 80 m 30 91 21 100 10 100 c -1 100 -10 91 -10 80 c -10 69 -1 60 10 60 c 21 60 30 69 30 80 c"
                  " W n 0 0 1 rg -20 50 60 60 re f Q"),
        ("<< >>", "0 0.6 0 rg 20 20 60 60 re f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        (f"<< /Type /XObject /Subtype /Image /Width {side} /Height {side} /ColorSpace /DeviceRGB"
         " /BitsPerComponent 8 >>", image),
    ])


def picture(pdf, page=1):
    """A page at 72 dpi, its crop box: (width, height, RGB bytes)."""
    ppm = subprocess.run(["pdftoppm", "-r", "72", "-cropbox", "-f", str(page), "-l", str(page), str(pdf)],
                         capture_output=True, check=True).stdout
    header = ppm.split(maxsplit=4)
    return int(header[1]), int(header[2]), header[4]


def mismatch(first, second):
    """The share of pixels that differ plainly (edges may differ by anti-aliasing, so a little is allowed)."""
    (w1, h1, a), (w2, h2, b) = first, second
    assert abs(w1 - w2) <= 1 and abs(h1 - h2) <= 1, f"{w1}x{h1} against {w2}x{h2}"
    w, h = min(w1, w2), min(h1, h2)
    bad = sum(1 for y in range(h) for x in range(w)
              if max(abs(a[(y * w1 + x) * 3 + k] - b[(y * w2 + x) * 3 + k]) for k in range(3)) > 80)
    return bad / (w * h)


def svg_picture(svg):
    subprocess.run(["rsvg-convert", "-f", "pdf", "-o", "svg.pdf", str(svg)], check=True)
    return picture("svg.pdf")


def xps_pictures(xps):
    subprocess.run(["xpstopdf", str(xps), "xps.pdf"], check=True, capture_output=True)
    return [picture("xps.pdf", n) for n in (1, 2)]


PRELUDE = """
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New("pages.pdf")
c = xtra("Convert").new()
"""


def check_svg():
    """Each page of a document to its own file, one page to exactly its name; both look like the page. Text is
    drawn as outlines unless the options ask for text."""
    fixture()
    ok(PRELUDE + """
        c.ToSvg(doc, "all.svg")
        c.ToSvgPage(doc.Page[2], "second.svg", xtra("Bookmark").new())  -- Its Pointer is 0: no options.
        one = xtra("PDFDoc").new()
        one.AddPage(50, 50)
        c.ToSvg(one, "one.svg")
        o = xtra("SVGOutputOptions").new()
        o.Set("TextAsText", 1)
        c.ToSvgPage(doc.Page[1], "text.svg", o)
    """)
    assert sorted(p.name for p in Path().glob("*.svg")) == ["all_1.svg", "all_2.svg", "one.svg", "second.svg",
                                                           "text.svg"]
    assert mismatch(svg_picture("all_1.svg"), picture("pages.pdf", 1)) < 0.015
    assert mismatch(svg_picture("all_2.svg"), picture("pages.pdf", 2)) < 0.005
    assert Path("second.svg").read_bytes() == Path("all_2.svg").read_bytes()
    assert "<text" not in Path("all_1.svg").read_text() and "Quire" in Path("text.svg").read_text()


def check_xps():
    """A document to an XPS package of fixed pages that another reader draws as the pages look; the file form
    reads the PDF itself; XOD is the same package, also in a filter that the script writes out."""
    fixture()
    written = time.time()
    ok(PRELUDE + """
        c.ToXps(doc, "doc.xps")
        c.ToXps("pages.pdf", "file.xps")
        o = xtra("XODOutputOptions").new()
        o.Set("DPI", 72)
        c.ToXod(doc, "doc.xod", o)
        f = c.ToXodFilter(doc)
        expect(f.Size > 1000, "a package in the filter")
        c = VOID
        out = xtra("StdFile").new().New("filter.xod", 1)
        out.FilterWriter.WriteFilter(xtra("FilterReader").new().New(f))
        out.FlushAll()
    """)
    reference = [picture("pages.pdf", n) for n in (1, 2)]
    for name in ("doc.xps", "file.xps", "doc.xod", "filter.xod"):
        for made, page in zip(xps_pictures(name), reference):
            assert mismatch(made, page) < 0.015, name
    with zipfile.ZipFile("doc.xps") as package:
        names = package.namelist()
        assert {"[Content_Types].xml", "_rels/.rels", "FixedDocumentSequence.fdseq", "Documents/1/FixedDocument.fdoc",
                "Documents/1/Pages/1.fpage", "Documents/1/Pages/2.fpage"} <= set(names)
        assert any(name.endswith(".png") for name in names)  # The image stays an image.
        assert "<Path" in package.read("Documents/1/Pages/1.fpage").decode()
    # Each part deflated (an image stays stored when deflating does not shrink it), whole, and dated when written.
    for name in ("doc.xps", "file.xps", "doc.xod", "filter.xod"):
        with zipfile.ZipFile(name) as package:
            assert package.testzip() is None, name
            for part in package.infolist():
                assert part.compress_type == zipfile.ZIP_DEFLATED or part.filename.endswith(".png"), part
                assert abs(time.mktime(part.date_time + (0, 0, -1)) - written) < 120, (name, part.date_time)


def check_rasterised():
    """What XPS cannot say, a soft mask here, is drawn into an image in its place, at the resolution asked."""
    write_pdf("masked.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
        " /Resources << /ExtGState << /G 5 0 R >> >> >>",
        ("<< >>", "/G gs 1 0 0 rg 0 0 100 100 re f"),
        "<< /Type /ExtGState /SMask << /S /Luminosity /G 6 0 R >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency /CS /DeviceGray >> >>",
         "1 g 0 0 50 100 re f"),
    ])
    ok("""
        xtra("PDFEngine").new().Initialize()
        o = xtra("XPSOutputOptions").new()
        o.Set("DPI", 72)
        xtra("Convert").new().ToXps(xtra("PDFDoc").new().New("masked.pdf"), "masked.xps", o)
    """)
    with zipfile.ZipFile("masked.xps") as package:
        png = package.read("Resources/Images/1.png")
    assert png[16:24] == bytes([0, 0, 0, 100, 0, 0, 0, 100])  # 100 x 100 pixels: the page at 72 dpi.
    subprocess.run(["xpstopdf", "masked.xps", "xps.pdf"], check=True, capture_output=True)
    assert mismatch(picture("xps.pdf"), picture("masked.pdf")) < 0.02


def check_failures():
    """A failure answers VOID with its reason and leaves what stood at the target whole: an unknown option, a
    folder that does not exist, a document that is missing (refused), a file that no converter takes."""
    fixture()
    Path("kept.svg").write_text("old")
    Path("kept.xps").write_text("old")
    Path("notes.bin").write_bytes(b"\0\1\2\3" * 10)
    outcome = run(PRELUDE + """
        o = xtra("SVGOutputOptions").new()
        o.Set("Colour", 1)
        put voidP(c.ToSvgPage(doc.Page[1], "kept.svg", o))
        x = xtra("XPSOutputOptions").new()
        x.Set("DPI", 5000)
        c.ToXps(doc, "kept.xps", x)
        c.ToSvg(doc, "no/such/folder/page.svg")
        c.ToXps("notes.bin", "kept.xps")
        put resultCode(c.ToSvg(VOID, "x.svg")) && resultCode(c.ToXps(7, "x.xps"))
        put resultCode(c.ToXodFilter())
    """)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["1", "800407E5 800407E5", "800407E5"]
    for reason in ("SVG output has no option 'Colour'", "the option 'DPI' must be from 36 to 1200",
                   "there is no such folder", "it is in no format that converts without a printer driver"):
        assert reason in outcome.err, outcome
    assert Path("kept.svg").read_text() == "old" and Path("kept.xps").read_text() == "old"
    assert not list(Path().glob("*.part")) and not list(Path().glob("page*.svg"))


def test():
    check_svg()
    check_xps()
    check_rasterised()
    check_failures()
