"""Stamps of text, images and pages where their settings put them, in the content or as annotations; found and
removed again after saving and reopening; judged by pdftotext, pdftoppm and qpdf."""

import struct
import subprocess
import zlib
from pathlib import Path

from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf

# Pages 1 and 2 draw a blue square at the lower left and leave the coordinates doubled, as careless producers do:
# page 1 with no q/Q, page 2 in a save and with another after it, both left open. Page 3 is turned a quarter and
# holds nothing.
CONTENT = b"2 0 0 2 0 0 cm 0 0 1 rg 0 0 50 50 re f BT /F1 12 Tf 150 150 Td (Original) Tj ET\n"


def fixture(path):
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 600 800]"
        " /Resources << /Font << /F1 7 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 8 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Rotate 90 >>",
        ("<< >>", CONTENT),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        ("<< >>", b"q " + CONTENT + b"q\n"),
    ])


def png(path, width, rows):
    """An 8-bit RGB PNG of `rows`, each a list of (r, g, b)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(c for rgb in row for c in rgb) for row in rows)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def text(path, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), str(path), "-"], capture_output=True,
                          text=True, check=True).stdout


class Picture:
    """A page rendered at one pixel to 4 points, read from the top left as the reader sees it."""

    def __init__(self, path, page):
        ppm = subprocess.run(["pdftoppm", "-r", "18", "-f", str(page), "-l", str(page), "-singlefile", str(path)],
                             capture_output=True, check=True).stdout
        magic, width, height, _, self.data = ppm.split(maxsplit=4)
        assert magic == b"P6"
        self.width, self.height = int(width), int(height)

    def at(self, x, y):
        """The colour at (x, y) points from the top left."""
        i = (min(int(y / 4), self.height - 1) * self.width + min(int(x / 4), self.width - 1)) * 3
        return tuple(self.data[i:i + 3])

    def count(self, test, box=None):
        """How many pixels pass `test` in `box` (x0, y0, x1, y1 in points from the top left), or everywhere."""
        x0, y0, x1, y1 = [int(v / 4) for v in box] if box else (0, 0, self.width, self.height)
        return sum(test(self.at(x * 4, y * 4)) for y in range(y0, y1) for x in range(x0, x1))


def red(rgb):
    return rgb[0] > 180 and rgb[1] < 120 and rgb[2] < 120


def blue(rgb):
    return rgb[2] > 180 and rgb[0] < 80 and rgb[1] < 80


def green(rgb):
    return rgb[1] > 150 and rgb[0] < 100 and rgb[2] < 100


SETUP = 'xtra("PDFEngine").new().Initialize()\n'


def check_text_stamps():
    """Where the settings say, whatever the page's own content left of the graphics state, and the font once."""
    fixture("in.pdf")
    ok(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
k = xtra("Stamper").new()
s = k.New(k.e_font_size, 40, 0)
s.SetFontColor(1, 0, 0)
s.SetAlignment(s.e_horizontal_left, s.e_vertical_top)
s.SetPosition(20, 20)
s.StampText(doc, "TOPLEFT", xtra("PageSet").new().New(1, 3))
s.SetAlignment(s.e_horizontal_right, s.e_vertical_bottom)
s.SetPosition(0.05, 0.05, TRUE)
s.Rotation = 90
s.StampText(doc, "SIDEWAYS" & RETURN & "two", xtra("PageSet").new().New(1))
expect(doc.Save("out.pdf", 0) = 1, "saved")
""")
    assert qpdf_check("out.pdf")[0]
    assert "TOPLEFT" in text("out.pdf", 1) and "TOPLEFT" in text("out.pdf", 3) and "Original" in text("out.pdf", 1)
    assert "SIDEWAYS" in text("out.pdf", 1) and "SIDEWAYS" not in text("out.pdf", 2)
    first = Picture("out.pdf", 1)
    assert first.count(red, (20, 20, 220, 70)) > 40, "the text at the top left, not doubled by the page's cm"
    assert Picture("out.pdf", 2).count(red, (20, 20, 220, 70)) > 40, "nor by a cm in a save left open"
    assert first.count(red, (300, 0, 600, 400)) == 0
    assert first.count(red, (450, 300, 580, 780)) > 40, "turned text at the lower right, 5% in from the edges"
    assert first.count(red, (590, 0, 600, 800)) == 0 and first.count(red, (0, 790, 600, 800)) == 0
    assert first.count(blue, (0, 600, 200, 800)) > 100, "the page's own content stays"
    turned = Picture("out.pdf", 3)  # 800 wide as it is seen.
    assert (turned.width, turned.height) == (200, 150)
    assert turned.count(red, (20, 20, 220, 70)) > 40, "at the top left of the page as it is seen"
    assert turned.count(red, (0, 300, 800, 600)) == 0

    objects, _ = qpdf_json("out.pdf")
    fonts = [o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Font"]
    assert len(fonts) == 2, fonts  # The page's own and the stamps' one Helvetica.


def check_found_and_deleted():
    """After saving and reopening: found on the pages that have them, removed with what they added, the page's own
    content left whole."""
    fixture("in.pdf")
    png("green.png", 2, [[(0, 200, 0)] * 2] * 2)
    ok(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
s = xtra("Stamper").new().New(2, 300, 300)
s.StampImage(doc, xtra("PDFImage").new().Create(doc.SDFDoc, "green.png"), xtra("PageSet").new().New(1, 2))
s.SetSize(3, 30)
s.Opacity = 0.5
s.StampText(doc, "GONE", xtra("PageSet").new().New(2))
expect(doc.Save("stamped.pdf", 0) = 1, "saved")
""")
    assert green(Picture("stamped.pdf", 1).at(300, 400))
    lines = ok(SETUP + """
doc = xtra("PDFDoc").new().New("stamped.pdf")
s = xtra("Stamper").new()
put s.HasStamps(doc, xtra("PageSet").new().New(1, 3))
put s.HasStamps(doc, xtra("PageSet").new().New(3))
s.DeleteStamps(doc, xtra("PageSet").new().New(2))
put s.HasStamps(doc, xtra("PageSet").new().New(2))
put s.HasStamps(doc, xtra("PageSet").new().New(1))
expect(doc.Save("deleted.pdf", 0) = 1, "saved")
""")
    assert lines == ["1", "0", "0", "1"]
    assert qpdf_check("deleted.pdf")[0]
    assert "GONE" in text("stamped.pdf", 2) and "GONE" not in text("deleted.pdf", 2)
    assert "Original" in text("deleted.pdf", 2)
    kept, cleared = Picture("deleted.pdf", 1), Picture("deleted.pdf", 2)
    assert green(kept.at(300, 400)) and cleared.count(green) == 0
    assert cleared.count(blue, (0, 600, 200, 800)) > 100
    objects, pages = qpdf_json("deleted.pdf")
    names = str(resolve(objects, resolve(objects, pages[1])["/Resources"]))
    assert "QuireStamp" not in names, names
    assert "QuireStamp" in str(resolve(objects, resolve(objects, pages[0])["/Resources"]))


def check_pages_and_layers():
    """A page of another document as a stamp; the background lies under the page's content; the image and the form
    are stored once however many pages get them."""
    fixture("in.pdf")
    write_pdf("source.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R"
        " /Resources << /Font << /F9 5 0 R >> >> >>",
        ("<< >>", b"1 0 0 rg 0 0 300 200 re f 0 g BT /F9 20 Tf 20 90 Td (Borrowed page) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    ])
    png("green.png", 2, [[(0, 200, 0)] * 2] * 2)
    ok(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
source = xtra("PDFDoc").new().New("source.pdf")
k = xtra("Stamper").new()
s = k.New(k.e_relative_scale, 0.5, 0)
s.StampPage(doc, source.Page[1], xtra("PageSet").new().New(1, 3))
s.AsBackground = 1
s.SetSize(2, 600, 800)
s.StampImage(doc, xtra("PDFImage").new().Create(doc.SDFDoc, "green.png"), xtra("PageSet").new().New(1, 3))
s.StampPage(doc, doc.Page[2], xtra("PageSet").new().New(2))
expect(doc.Save("out.pdf", 0) = 1, "saved")
""")
    assert qpdf_check("out.pdf")[0]
    assert "Borrowed page" in text("out.pdf", 1) and "Borrowed page" in text("out.pdf", 3)
    first = Picture("out.pdf", 1)
    assert red(first.at(300, 400)) and red(first.at(160, 340)), "half the page's width, centred"
    assert green(first.at(100, 100)), "the background shows where nothing covers it"
    assert blue(first.at(50, 750)), "and lies under the page's content"
    assert "Original" in text("out.pdf", 2)
    # A turned page is stamped as it is seen: its red corner where a reader sees it on the source.
    write_pdf("turned.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Rotate 90 /Contents 4 0 R >>",
        ("<< >>", b"1 0 0 rg 0 0 100 100 re f"),
    ])
    ok(SETUP + """
doc = xtra("PDFDoc").new()
doc.AddPage(200, 400)
s = xtra("Stamper").new().New(1, 1, 1)
source = xtra("PDFDoc").new().New("turned.pdf")
s.StampPage(doc, source.Page[1], xtra("PageSet").new().New(1))
expect(doc.Save("upright.pdf", 0) = 1, "saved")
""")
    seen, stamped = Picture("turned.pdf", 1), Picture("upright.pdf", 1)
    corners = [(x, y) for x in (50, 150) for y in (50, 350)]
    assert [red(seen.at(*c)) for c in corners] == [red(stamped.at(*c)) for c in corners]
    assert sum(red(seen.at(*c)) for c in corners) == 1

    objects, _ = qpdf_json("out.pdf")
    images = [o for o in objects.values() if isinstance(o, dict) and o.get("/Subtype") == "/Image"]
    forms = [o for o in objects.values() if isinstance(o, dict) and o.get("/Subtype") == "/Form"]
    assert len(images) == 1 and len(forms) == 3, (images, forms)


def check_crop_box_off_the_page():
    """A crop box that misses the media box is passed over, as readers pass it over: the page that has one is
    stamped whole, and a stamp on it goes where its media box is."""
    write_pdf("odd.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 300 200] /CropBox [400 400 500 500] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
        ("<< >>", b"1 0 0 rg 0 0 300 200 re f"),
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        ("<< >>", b"0 0 1 rg 0 0 300 200 re f"),
    ])
    outcome = run(SETUP + """
doc = xtra("PDFDoc").new().New("odd.pdf")
xtra("Stamper").new().New(1, 0.5, 0.5).StampPage(doc, doc.Page[1], xtra("PageSet").new().New(2))
expect(doc.Save("out.pdf", 0) = 1, "saved")
""")
    assert outcome.code == 0 and not outcome.err, outcome
    stamped = Picture("out.pdf", 2)
    assert [red(stamped.at(x, y)) for x, y in ((150, 100), (80, 60), (220, 140))] == [True] * 3
    assert [blue(stamped.at(x, y)) for x, y in ((20, 20), (280, 180), (60, 100))] == [True] * 3


def check_annotations():
    """As annotations, with their visibility; found and removed as the content stamps are."""
    fixture("in.pdf")
    lines = ok(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
s = xtra("Stamper").new().New(3, 30, 0)
s.ShowsOnPrint = 0
s.StampText(doc, "nowhere", xtra("PageSet").new().New(1))
put s.HasStamps(doc, xtra("PageSet").new().New(1))
s.AsAnnotation = 1
s.StampText(doc, "SCREEN", xtra("PageSet").new().New(1))
s.ShowsOnPrint = 1
s.ShowsOnScreen = 0
s.StampText(doc, "PRINT", xtra("PageSet").new().New(2))
expect(doc.Save("out.pdf", 0) = 1, "saved")
doc = xtra("PDFDoc").new().New("out.pdf")
put s.HasStamps(doc, xtra("PageSet").new().New(1, 2))
s.DeleteStamps(doc, xtra("PageSet").new().New(1))
expect(doc.Save("deleted.pdf", 0) = 1, "saved")
""", quiet=True)
    assert lines == ["0", "1"]
    objects, pages = qpdf_json("out.pdf")
    flags = [resolve(objects, resolve(objects, resolve(objects, page)["/Annots"])[0])["/F"] for page in pages[:2]]
    assert flags == [0, 4 | 32], flags
    objects, pages = qpdf_json("deleted.pdf")
    assert not resolve(objects, resolve(objects, pages[0]).get("/Annots", []))
    assert resolve(objects, resolve(objects, pages[1])["/Annots"])


def check_any_script():
    """Text in a composite font of a document, subset when saved with the glyphs that the stamp shows; the standard
    font refuses what it cannot show, rather than leave it out."""
    dejavu = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans:style=Book"], capture_output=True, text=True,
                            check=True).stdout
    outcome = run(SETUP + f"""
doc = xtra("PDFDoc").new()
doc.AddPage(400, 300)
s = xtra("Stamper").new().New(3, 24, 0)
s.SetAlignment(-1, 1)
s.StampText(doc, "Grüße €", xtra("PageSet").new().New(1))
s.SetAlignment(-1, -1)
s.StampText(doc, "Привет", xtra("PageSet").new().New(1))
s.Font = xtra("PDFFont").new().CreateCIDTrueTypeFont(doc, "{dejavu}", 1)
s.StampText(doc, "Привет, мир ΑΒΓ", xtra("PageSet").new().New(1))
expect(doc.Save("out.pdf", 0) = 1, "saved")
""")
    assert outcome.code == 0 and "no glyph" in outcome.err, outcome
    shown = text("out.pdf", 1)
    assert "Grüße €" in shown and "Привет, мир ΑΒΓ" in shown, shown
    assert qpdf_check("out.pdf")[0]
    assert Path("out.pdf").stat().st_size < 20_000, "the font is subset to what the stamp shows"


def check_shared_nodes():
    """A page tree whose nodes of kids are reached twice, on each of 40 levels, is refused rather than walked 2^40
    times."""
    levels = 40
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R 3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"]
    objects += [f"<< /Type /Pages /Kids [{n + 1} 0 R {n + 1} 0 R] /Count 0 >>" for n in range(4, 4 + levels)]
    objects.append("<< /Type /Pages /Kids [] /Count 0 >>")
    write_pdf("shared.pdf", objects)
    outcome = run(SETUP + """
doc = xtra("PDFDoc").new().New("shared.pdf")
s = xtra("Stamper").new().New(3, 20, 0)
put voidP(s.StampText(doc, "x", xtra("PageSet").new().New(1)))
""")
    assert outcome.code == 0 and outcome.out.split() == ["1"], outcome
    assert "holds one of its nodes twice" in outcome.err, outcome.err


def check_missing_pages():
    """A page set that holds none of the document's pages stamps nothing and says why, in every form; one that
    reaches past the last page stamps the pages there are."""
    fixture("in.pdf")
    png("green.png", 2, [[(0, 200, 0)] * 2] * 2)
    outcome = run(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
sets = xtra("PageSet").new()
s = xtra("Stamper").new().New(3, 20, 0)
img = xtra("PDFImage").new().Create(doc, "green.png")
put voidP(s.StampText(doc, "x", sets.New(5))) && voidP(s.StampImage(doc, img, sets.New(4, 9))) \\
  && voidP(s.StampPage(doc, doc.Page[1], sets))
put s.HasStamps(doc, sets.New(1, 3))
s.StampText(doc, "third", sets.New(3, 9))
put s.HasStamps(doc, sets.New(1, 2)) && s.HasStamps(doc, sets.New(3))
""")
    assert outcome.code == 0 and outcome.out.split() == ["1", "1", "1", "0", "0", "1"], outcome
    assert outcome.err.count("holds no page of the document, which has 3") == 3, outcome.err


def check_members():
    """Forms of New and SetFontColor, refusals, what cannot be read, and stamps that cannot be made."""
    fixture("in.pdf")
    outcome = run(SETUP + """
doc = xtra("PDFDoc").new().New("in.pdf")
all = xtra("PageSet").new().New(1, 3)
s = xtra("Stamper").new()
put s.Pointer = 0
put s.HasStamps(doc, all)
put voidP(s.StampText(doc, "x", all))
put resultCode(s.AsBackground)
put resultCode(s.SetFontColor())
put resultCode(s.SetFontColor("red"))
put resultCode(s.SetFontColor(xtra("PDFRect").new()))
put resultCode(s.StampText(VOID, "x", all))
m = s.New(xtra("PDFRect").new())
m.StampText(doc, "size type 0", all)
m.SetSize(3, 20)
m.StampText(doc, "", all)
blue = xtra("ColorPt").new()
blue.Set(0, 0, 1)
m.SetFontColor(blue)
m.StampText(doc, "kept", all)
c = m.New(m)
m.Destroy()
m = VOID
c.StampText(doc, "shared", all)
c.Font = xtra("PDFFont").new().Create(doc.SDFDoc, 8)
c.StampText(doc, "courier", all)
put c.HasStamps(doc, all)
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["1", "0", "1", "800407D5"] + ["800407E5"] * 4 + ["1"], outcome
    assert "size type" in outcome.err and "no text" in outcome.err, outcome.err
    assert outcome.err.count("warning") == 2, outcome.err


def test():
    check_text_stamps()
    check_found_and_deleted()
    check_pages_and_layers()
    check_crop_box_off_the_page()
    check_annotations()
    check_any_script()
    check_shared_nodes()
    check_missing_pages()
    check_members()
