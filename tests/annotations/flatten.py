"""Flattening paints the normal appearance into the page where the annotation stood, by the rule that maps its box
(as its matrix moves it) onto the rectangle, and takes the annotation off the page: pdftoppm shows the paint."""

import base64
import json
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, qpdf_json, resolve, write_pdf

BLUE, RED, WHITE = (0, 0, 255), (255, 0, 0), (255, 255, 255)


def render(path):
    """The first page at 72 dpi, a pixel a point: a function of PDF coordinates that answers a pixel's colour."""
    subprocess.run(["pdftoppm", "-r", "72", "-singlefile", str(path), "page"], check=True)
    data = Path("page.ppm").read_bytes()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    assert magic == b"P6", magic
    width, height = int(width), int(height)

    def at(x, y):
        offset = 3 * ((height - 1 - y) * width + x)
        return tuple(pixels[offset:offset + 3])

    return at


def fixture():
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [12 0 R] /D << /OFF [12 0 R] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R"
        " /Annots [5 0 R 7 0 R 9 0 R 10 0 R 11 0 R] >>",
        # A content that leaves its graphics state changed: what is painted after it must not be moved by it.
        ("<< >>", "2 0 0 2 0 0 cm"),
        # A box ten wide, filled blue, drawn into a rectangle of sixty.
        "<< /Type /Annot /Subtype /Square /Rect [20 20 80 80] /AP << /N 6 0 R >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", "0 0 1 rg 0 0 10 10 re f"),
        # Turned a quarter by its matrix: the red left half of its box is the lower half of the rectangle.
        "<< /Type /Annot /Subtype /Square /Rect [120 20 180 180] /AP << /N 8 0 R >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 20 10] /Matrix [0 1 -1 0 0 0] >>", "1 0 0 rg 0 0 10 10 re f"),
        # Hidden: it goes, unpainted.
        "<< /Type /Annot /Subtype /Square /Rect [20 120 80 180] /F 2 /AP << /N 6 0 R >> >>",
        # No appearance: one is made, then painted.
        "<< /Type /Annot /Subtype /Square /Rect [90 90 110 150] /C [0 0 1] /IC [0 0 1] >>",
        # In a layer that is off: painted in it, so not shown.
        "<< /Type /Annot /Subtype /Square /Rect [90 160 110 190] /OC 12 0 R /AP << /N 6 0 R >> >>",
        "<< /Type /OCG /Name (off) >>",
    ])


def check_flatten():
    fixture()
    ok("""
doc = xtra("PDFDoc").new().New("before.pdf")
page = doc.Page[1]
repeat while page.NumAnnots > 0
  page.Annot[0].Flatten(page)
end repeat
expect(doc.Save("after.pdf") = 1, "saved")
""")
    sound, report = qpdf_check("after.pdf")
    assert sound, report
    objects, pages = qpdf_json("after.pdf")
    assert resolve(objects, pages[0]).get("/Annots", []) == [], resolve(objects, pages[0])
    at = render("after.pdf")
    wanted = {
        (50, 50): BLUE, (25, 25): BLUE, (15, 50): WHITE, (85, 50): WHITE,  # the box, filled to the rectangle
        (150, 60): RED, (150, 140): WHITE, (115, 60): WHITE,  # the turned one
        (50, 150): WHITE,  # the hidden one
        (100, 120): BLUE,  # the one whose appearance was made
        (100, 175): WHITE,  # the one in a layer that is off
    }
    got = {point: at(*point) for point in wanted}
    assert got == wanted, got


def content_streams(path):
    """The decoded streams of the first page's content, in order."""
    done = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline", "--decode-level=generalized", str(path)],
                          capture_output=True, text=True, check=True)
    data = json.loads(done.stdout)
    objects = data["qpdf"][1]
    contents = objects["obj:" + data["pages"][0]["object"]]["value"]["/Contents"]
    return [base64.b64decode(objects["obj:" + ref]["stream"]["data"]).decode() for ref in contents]


def check_flatten_twice_encloses_once():
    """A second flattening paints after the first, without putting the page's content between q and Q again."""
    fixture()
    ok("""
doc = xtra("PDFDoc").new().New("before.pdf")
page = doc.Page[1]
page.Annot[0].Flatten(page)
page.Annot[0].Flatten(page)
expect(page.NumAnnots = 3, "three left")
expect(doc.Save("after.pdf") = 1, "saved")
""")
    streams = content_streams("after.pdf")
    assert streams[:3] == ["q\n", "2 0 0 2 0 0 cm", "Q\n"] and len(streams) == 5, streams
    assert streams[3] == "q 6 0 0 6 20 20 cm /Annot0 Do Q\n", streams
    assert streams[4].startswith("q ") and streams[4].endswith(" cm /Annot1 Do Q\n"), streams


def check_field_made_anew():
    """A form that says its appearances must be made anew has its field painted as viewers show it, not as the
    stale appearance would."""
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /NeedAppearances true"
        " /DR << /Font << /Helv 6 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (MMMMMMMM) /DA (/Helv 24 Tf 0 g)"
        " /Rect [10 80 190 120] /F 4 /AP << /N 5 0 R >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 180 40] >>", "/Tx BMC\nEMC\n"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ])
    ok("""
doc = xtra("PDFDoc").new().New("before.pdf")
page = doc.Page[1]
page.Annot[0].Flatten(page)
expect(doc.Save("after.pdf") = 1, "saved")
""")
    at = render("after.pdf")
    inked = sum(at(x, y) != WHITE for x in range(10, 190) for y in range(80, 120))
    assert inked > 300, inked


def test():
    check_flatten()
    check_flatten_twice_encloses_once()
    check_field_made_anew()
