"""Replacing page content: templates split over runs and operators, replacements that the old font cannot show,
text and images put in place of what a region held; judged by pdftotext, pdftoppm and qpdf, after saving."""

import subprocess
from pathlib import Path

import re

from harness import ok, qpdf_check, run, simple_pdf, write_pdf

# Templates split inside a TJ array and over separate Tj operators, one twice in a run, text and an image in
# regions, and a line that nothing touches.
PAGE = b"""BT /F1 12 Tf 50 700 Td [(Dear [na) 20 (me], hello)] TJ ET
BT /F1 12 Tf 50 650 Td (Total: [) Tj (amount) Tj (]) Tj ( EUR) Tj ET
BT /F1 12 Tf 50 620 Td (Hi [name] and [name]!) Tj ET
BT /F1 12 Tf 50 600 Td (Secret words) Tj ET
BT /F1 12 Tf 50 550 Td (Keep me) Tj ET
q 100 0 0 50 300 400 cm /Im1 Do Q
"""


def fixture(path):
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >> >>",
        ("<< >>", PAGE),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        ("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",
         bytes([255, 0, 0])),
        ("<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",
         bytes([0, 0, 255, 0, 0, 255])),
    ])


REPLACING = """
doc = xtra("PDFDoc").new().New("in.pdf")
r = xtra("ContentReplacer").new()
r.AddString("name", "Alice Smith")
r.AddString("amount", "Привет 42")
r.AddText(xtra("PDFRect").new().New(40, 590, 250, 615), "Fresh words")
r.AddImage(xtra("PDFRect").new().New(290, 390, 410, 460), doc.SDFDoc.GetObj(7))
r.Process(doc.Page[1])
expect(doc.Save("out.pdf") = 1, "saved")
doc.Close()
"""


def text_of(path):
    return subprocess.run(["pdftotext", str(path), "-"], capture_output=True, check=True, text=True).stdout


def raw_content(path):
    """The page's content as qpdf uncompresses it."""
    subprocess.run(["qpdf", "--qdf", "--object-streams=disable", str(path), "plain.pdf"], check=False)
    return Path("plain.pdf").read_bytes()


def pixel(path, x, y):
    """The colour at (x, y) of page 1 in PDF points, measured from the lower left."""
    subprocess.run(["pdftoppm", "-r", "72", "-singlefile", str(path), "page"], check=True)
    data = Path("page.ppm").read_bytes()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    at = len(data) - width * height * 3 + ((height - 1 - y) * width + x) * 3
    return tuple(data[at:at + 3])


def check_replacing():
    fixture("in.pdf")
    ok(REPLACING)
    sound, report = qpdf_check("out.pdf")
    assert sound, report
    text = text_of("out.pdf")
    # The rest of each line moves along with what was put in: no overlap, no gap.
    for line in ("Dear Alice Smith, hello", "Total: Привет 42 EUR", "Hi Alice Smith and Alice Smith!", "Fresh words",
                 "Keep me"):
        assert line in text, text
    content = raw_content("out.pdf")
    for gone in ("[na", "me]", "amount", "[name]", "Secret"):
        assert gone not in text, (gone, text)
        assert gone.encode() not in content, gone
    # The blue image fills the middle of its region, where the red one was.
    assert pixel("out.pdf", 350, 425) == (0, 0, 255)
    assert pixel("out.pdf", 100, 300) == (255, 255, 255)


ARGUMENTS = """
doc = xtra("PDFDoc").new().New("in.pdf")
r = xtra("ContentReplacer").new()
rect = xtra("PDFRect").new().New(0, 0, 10, 10)
put resultCode(r.AddImage(rect)) && resultCode(r.AddImage()) && resultCode(r.Process()) && resultCode(r.AddText())
put resultCode(r.AddImage(xtra("PDFMatrix2D").new(), doc.SDFDoc.GetObj(7)))
put resultCode(r.AddString()) && resultCode(r.AddText(rect)) && resultCode(r.Frob())
-- An object that is no image is refused when it is given.
put voidP(r.AddImage(rect, doc.SDFDoc.GetObj(5)))
-- Two empty strings replace "[]"; the empty text empties the region.
r.AddString("", "")
r.Process(doc.Page[1])
r.Destroy()
put voidP(r.Process(doc.Page[1]))
-- A replacement that no font at hand can show leaves the page as it was.
r = xtra("ContentReplacer").new()
r.AddString("name", "漢字")
put voidP(r.Process(doc.Page[1]))
r = VOID
expect(doc.Save("args.pdf") = 1, "saved")
"""


def check_arguments():
    fixture("in.pdf")
    outcome = run(ARGUMENTS)
    assert outcome.code == 0, outcome
    lines = outcome.out.splitlines()
    assert lines[:4] == ["800407E5 800407E5 800407E5 800407E5", "800407E5", "0 0 800407DF", "1"], outcome
    assert lines[4:] == ["1", "1"], outcome
    assert "no image" in outcome.err and "no font at hand" in outcome.err, outcome
    text = text_of("args.pdf")
    assert "Keep me" in text and "Secret" in text and "[name]" in text, text


LAYOUT = """
doc = xtra("PDFDoc").new().New("blank.pdf")
r = xtra("ContentReplacer").new()
r.AddText(xtra("PDFRect").new().New(100, 500, 220, 560), "one two three four five six seven eight nine ten" & RETURN & "eleven")
r.Process(doc.Page[1])
expect(doc.Save("laid.pdf") = 1, "saved")
"""


def check_layout():
    """Text is broken into lines that stay inside the region, shrunk until they fit its height."""
    simple_pdf("blank.pdf")
    ok(LAYOUT)
    subprocess.run(["pdftotext", "-bbox", "laid.pdf", "laid.html"], check=True)
    words = re.findall(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<',
                       Path("laid.html").read_text())
    assert [w[4] for w in words] == "one two three four five six seven eight nine ten eleven".split(), words
    for x1, y1, x2, y2, _ in words:  # pdftotext measures from the top of the 792-point page.
        assert 100 <= float(x1) and float(x2) <= 221 and 792 - 560 <= float(y1) and float(y2) <= 792 - 500 + 1, words
    assert len({w[1] for w in words}) >= 3, words  # broken into lines


def test():
    check_replacing()
    check_arguments()
    check_layout()
