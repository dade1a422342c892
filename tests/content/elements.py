"""Page content element by element: every page read and written back, in its own place and into a new document, looks
the same to pdftoppm and reads the same to pdftotext; what the reader makes of each kind of content; what the
writer does with placements, rotated pages and elements that it cannot write."""

import subprocess
from pathlib import Path

from harness import ok, qpdf_check, write_pdf

# A page that uses every kind of content: text in three fonts (one of them Type 3), paths with every operator and
# painting, clipping by both rules, dashes, colours in three spaces, an ExtGState, an image XObject in a layer that
# is off and an inline image, a form, a shading, a tiling pattern and marked content.
PAGE = b"""q 1 0 0 RG 2 w [3 1] 0 d 1 J 1 j 4 M
10 10 m 50 10 l 50 50 30 60 10 50 c 15 45 l 20 40 25 30 v 30 20 35 15 y h S
0 0 1 rg 60 10 30 30 re f
0.2 0.3 0.4 0.1 k 100 10 30 30 re f*
0 1 0 RG 140 10 m 180 10 l 160 40 l h B
150 50 m 190 50 l 170 80 l b*
Q
q 10 100 80 50 re W n 0.5 g 0 0 200 200 re f Q
q 110 100 m 190 100 l 150 150 l h W* n 0 0 1 RG 110 100 m 190 150 l s Q
BT /F1 12 Tf 20 180 Td (Hello) Tj 0 -14 Td [(W) 120 (orld)] TJ
/F2 10 Tf 1 0 0 1 100 185 Tm 2 Tc 12 TL (Courier) Tj T* (next) ' ET
q /GS1 gs 1 0 0 rg 20 60 40 30 re f Q
q 20 0 0 20 120 120 cm /Im1 Do Q
q 10 0 0 10 170 170 cm BI /W 2 /H 2 /CS /RGB /BPC 8 /F /AHx ID
ff000000ff000000ffffff00> EI Q
/Fm1 Do
/Span << /MCID 3 >> BDC BT /F1 8 Tf 5 5 Td (mc) Tj ET EMC
/P1 MP
q 0 0 200 8 re W n /Sh1 sh Q
BT /T3 10 Tf 100 60 Td (ab) Tj ET
/Pattern cs /Pat1 scn 160 160 30 30 re f
"""

TURNED = b"0 0 1 rg 30 30 50 50 re f BT /F1 12 Tf 40 100 Td (Turned) Tj ET"


def every_kind(path):
    """Writes the fixture: page 1 has everything, page 2 is turned a quarter and cropped."""
    fonts = "/F1 5 0 R /F2 6 0 R /T3 7 0 R"
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [14 0 R] /D << /OFF [14 0 R] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R 16 0 R] /Count 2 >>",
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << {fonts} >>"
        " /ExtGState << /GS1 << /ca 0.5 >> >> /XObject << /Im1 10 0 R /Fm1 11 0 R >> /Shading << /Sh1 12 0 R >>"
        " /Pattern << /Pat1 13 0 R >> >> >>",
        ("<< >>", PAGE),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
        " /CharProcs << /a 8 0 R /b 9 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b] >>"
        " /FirstChar 97 /LastChar 98 /Widths [1000 1000] /Resources << >> >>",
        ("<< >>", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"),
        ("<< >>", "1000 0 0 0 1000 1000 d1 0 0 m 1000 0 l 500 1000 l f"),
        ("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8"
         " /OC 14 0 R >>",
         bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])),
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Matrix [1 0 0 1 140 100]"
         " /Resources << /Font << /F1 5 0 R >> >> >>",
         b"0 0 1 rg 0 0 20 20 re f 0 0 0 rg BT /F1 6 Tf 0 25 Td (form) Tj ET"),
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0]"
        " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>",
        ("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >> >>",
         b"0 0.6 0 rg 0 0 5 5 re f"),
        "<< /Type /OCG /Name (hidden) >>",
        "<< >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /CropBox [20 20 180 160] /Rotate 90"
        " /Contents 17 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        ("<< >>", TURNED),
    ])


ROUND_TRIP = """
doc = xtra("PDFDoc").new().New(arg(1))
fresh = xtra("PDFDoc").new()
reader = xtra("ElementReader").new()
writer = xtra("ElementWriter").new()
other = xtra("ElementWriter").new()
repeat with i = 1 to doc.PageCount
  page = doc.Page[i]
  copy = fresh.AddPage(612, 792)
  copy.MediaBox = page.MediaBox
  copy.CropBox = page.CropBox
  copy.Rotation = page.Rotation
  reader.Begin(page)
  writer.Begin(page, writer.e_replacement, 0)
  other.Begin(copy, other.e_replacement, 0)
  repeat while TRUE
    e = reader.Next
    if voidP(e) then exit repeat
    writer.WriteElement(e)
    other.WriteElement(e)
  end repeat
  expect(objectP(writer.End()) and objectP(other.End()), "both written")
  reader.End()
end repeat
expect(doc.Save(arg(2)) = 1, "saved in place")
expect(fresh.Save(arg(3)) = 1, "saved anew")
"""


def pages(path, stem):
    subprocess.run(["pdftoppm", "-r", "72", "-gray", str(path), stem], check=True)
    return [image.read_bytes() for image in sorted(Path().glob(f"{stem}*.pgm"))]


def difference(a, b):
    """The mean absolute difference of two grey images of one size, from 0 to 255."""
    assert a.split(b"\n", 3)[:3] == b.split(b"\n", 3)[:3], "the pages differ in size"
    pixels_a, pixels_b = a.split(b"\n", 3)[3], b.split(b"\n", 3)[3]
    return sum(abs(p - q) for p, q in zip(pixels_a, pixels_b)) / len(pixels_a)


def text(path):
    return subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, check=True).stdout


def check_round_trip():
    every_kind("before.pdf")
    ok(ROUND_TRIP, "before.pdf", "in_place.pdf", "anew.pdf")
    before = pages("before.pdf", "before")
    assert len(before) == 2 and b"Hello" in text("before.pdf") and b"Turned" in text("before.pdf")
    for written in ("in_place.pdf", "anew.pdf"):
        sound, report = qpdf_check(written)
        assert sound, report
        after = pages(written, Path(written).stem)
        assert len(after) == len(before), written
        for number, (a, b) in enumerate(zip(before, after), 1):
            assert difference(a, b) < 0.05, f"{written} page {number}: {difference(a, b)}"
        assert text(written) == text("before.pdf"), written


def test():
    check_round_trip()


READING = """
doc = xtra("PDFDoc").new().New("before.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
types = []
curve = VOID
repeat while TRUE
  e = reader.Next
  if voidP(e) then exit repeat
  types.append(e.Type)
  if e.Type = e.e_text and e.TextString = "Hello" then hello = e
  if e.Type = e.e_text and e.TextString = "orld" then orld = e
  if e.Type = e.e_text and e.TextString = "mc" then marked = e
  if e.Type = e.e_text and e.TextString = "ab" then glyphs = e
  if e.Type = e.e_image then image = e
  if e.Type = e.e_inline_image then inline = e
  if e.Type = e.e_form then form = e
  if e.Type = e.e_shading then shading = e
  if e.Type = e.e_path and voidP(curve) then curve = e
  if e.Type = e.e_path then last = e
end repeat
put types
put curve.PathData.Operators
put curve.PathData.Points
put curve.GState.LineWidth && curve.IsStroked && curve.IsFilled
put hello.TextData && hello.TextDataSize && hello.TextLength && hello.StructMCID && marked.StructMCID
put orld.PosAdjustment && orld.BBox.X1
put image.BBox.X1 && image.BBox.X2 && image.ImageWidth && image.ComponentNum && image.IsOCVisible
put inline.ImageWidth && inline.ImageDataSize && objectP(inline.ImageData)
put shading.BBox.X2 && reader.XObject["Im1"].ObjNum && reader.Font["F2"].ObjNum
expect(reader.IsChanged(reader.e_fill_color) and reader.IsChanged(reader.e_font), "changes seen")
reader.ClearChangeList()
expect(not reader.IsChanged(reader.e_fill_color), "changes cleared")

-- Into the form, and back.
reader.Begin(doc.Page[1])
repeat while TRUE
  e = reader.Next
  if e.Type = e.e_form then exit repeat
end repeat
reader.FormBegin()
inside = reader.Next
repeat while reader.Next.Type <> inside.e_text
end repeat
put inside.Type && inside.BBox.X1 && inside.BBox.Y2 && reader.Current.TextString
reader.Next()
expect(voidP(reader.Next) and objectP(reader.Current) and voidP(reader.Current.Type), "the form ends")
expect(reader.End = 1 and reader.Current.Type = reader.Current.e_form, "back on the page")

-- The glyphs of a Type 3 font, and the cell of a pattern.
repeat while TRUE
  e = reader.Next
  if e.Type = e.e_text and e.TextString = "ab" then exit repeat
end repeat
chars = xtra("CharData").new().IteratorOf(e)
chars.Next()
b = chars.Current
put b.Code && b.X && b.Y
reader.Type3FontBegin(b)
glyph = reader.Next
put glyph.Type && glyph.PathData.Operators && glyph.BBox.X1 && glyph.BBox.X2
reader.End()
repeat while TRUE
  cell = reader.Next
  if cell.Type = cell.e_path then exit repeat
end repeat
reader.PatternBegin(1, 0)
put reader.Next.PathData.Points
reader.End()

-- Elements go with their reading.
expect(reader.End = 1, "ended")
put resultCode(cell.Type) && voidP(cell.Type) && voidP(hello.TextString)
expect(reader.End = 0, "nothing more to end")

-- The layer that hides the image, turned on for this reading.
layers = xtra("OCGContext").new().New(doc)
layers.SetState("hidden", 1)
reader.Begin(doc.Page[1], layers)
repeat while reader.Next.Type <> image.e_image
end repeat
put reader.Current.IsOCVisible

-- An object that holds nothing counts as no context.
put resultCode(reader.Begin(doc.Page[1], xtra("PDFColorSpace").new())) && reader.Next.Type
"""


def check_reading():
    every_kind("before.pdf")
    out = ok(READING, quiet=True)
    assert out[0] == ("[1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 3, 4, 3, 3, 3, 4, 4, 3, 5, 1, 6, 7, 9, 12, 2, 4, 3, 5, 13, "
                      "14, 1, 8, 2, 4, 3, 5, 1]"), out[0]
    # `v` and `y` are full curves: the current point and the end point fill in what they leave out.
    assert out[1] == "[1, 2, 3, 2, 3, 3, 6]", out[1]
    assert out[2] == ("[10.0000, 10.0000, 50.0000, 10.0000, 50.0000, 50.0000, 30.0000, 60.0000, 10.0000, 50.0000, "
                      "15.0000, 45.0000, 15.0000, 45.0000, 20.0000, 40.0000, 25.0000, 30.0000, 30.0000, 20.0000, "
                      "35.0000, 15.0000, 35.0000, 15.0000]"), out[2]
    assert out[3] == "2.0000 1 0", out[3]
    assert out[4] == "Hello 5 27.3360 -1 3", out[4]  # Helvetica's widths, at 12 points
    assert out[5] == "120.0000 29.8880", out[5]  # W's 11.328, less 1.44 of adjustment
    assert out[6] == "120.0000 140.0000 2 3 0", out[6]
    assert out[7] == "2 12 1", out[7]
    assert out[8].startswith("200.0000 ") and out[8].split()[1:] == ["10", "6"], out[8]
    assert out[9] == "1 140.0000 120.0000 form", out[9]  # in the page's space: the form's matrix applied
    assert out[10] == "98 12.0000 0.0000", out[10]  # a (1000 wide, 2 of spacing) before it
    assert out[11] == "1 [1, 2, 2] 112.0000 122.0000", out[11]
    assert out[12] == "[0.0000, 0.0000, 5.0000, 5.0000]", out[12]
    assert out[13] == "0 1 1", out[13]
    assert out[14] == "1", out[14]
    assert out[15] == "0 1", out[15]


def render(path, page=1):
    """A page at 72 dpi, a pixel a point, as shown: a function of (x, y) from the top left that answers a colour."""
    subprocess.run(["pdftoppm", "-r", "72", "-cropbox", "-f", str(page), "-l", str(page), "-singlefile", str(path), "page"],
                   check=True)
    _, width, height, _, pixels = Path("page.ppm").read_bytes().split(maxsplit=4)
    width = int(width)

    def at(x, y):
        offset = 3 * (y * width + x)
        return tuple(pixels[offset:offset + 3])

    return at, width, int(height)


BLUE, WHITE = (0, 0, 255), (255, 255, 255)

# A blue square 20 wide at the origin, to be written onto other pages.
SQUARE = b"0 0 1 rg 0 0 20 20 re f"

WRITING = """
square = xtra("PDFDoc").new().New("square.pdf")
reader = xtra("ElementReader").new()
reader.Begin(square.Page[1])
e = reader.Next
doc = xtra("PDFDoc").new().New("target.pdf")
writer = xtra("ElementWriter").new()

-- Above content that leaves two saves open, scaled: the square is not scaled with it.
writer.Begin(doc.Page[1])
writer.WriteElement(e)
writer.End()

-- On a page turned a quarter and cropped, in its own coordinates: at the lower left corner as it is shown.
writer.Begin(doc.Page[2], writer.e_overlay, 1)
writer.WriteElement(e)
writer.End()

-- A path whose operators want more coordinates than it has is refused whole; what is written before and after stays.
bad = reader.Next
data = bad.PathData
data.Operators = [1, 2, 2]
bad.PathData = data
writer.Begin(doc.Page[3], writer.e_replacement, 0)
put resultCode(writer.WriteElement(bad)) && voidP(writer.WriteElement(bad))
writer.WriteElement(e)
writer.End()
expect(doc.Save("written.pdf") = 1, "saved")

-- The path data value itself.
p = xtra("PathData").new()
put p.IsDefined && p.Operators && p.Points
p.Operators = [1, 2, 258, -1]
p.Points = 5
put p.Operators && p.Points
-- What holds no path data or character is refused, rather than read as one.
put resultCode(bad.SetPathData(xtra("PDFRect").new())) && resultCode(reader.Type3FontBegin(xtra("PDFRect").new()))
"""


def check_writing():
    write_pdf("square.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
        ("<< >>", SQUARE + b" 1 0 0 RG 50 50 m 90 90 l S"),
    ])
    write_pdf("target.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R 6 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
        ("<< >>", b"q 4 0 0 4 0 0 cm q 0 g 40 40 5 5 re f"),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /CropBox [20 30 180 190] /Rotate 90 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    ])
    out = ok(WRITING, quiet=True)
    assert out == ["0 1", "1 [] []", "[1, 2, 2, 255] []", "800407E5 800407E5"], out
    sound, report = qpdf_check("written.pdf")
    assert sound, report
    at, width, height = render("written.pdf", 1)
    assert at(10, height - 10) == BLUE and at(70, height - 70) == WHITE
    at, width, height = render("written.pdf", 2)
    assert (width, height) == (160, 160)
    assert at(5, height - 5) == BLUE and at(25, height - 25) == WHITE and at(5, 5) == WHITE
    at, width, height = render("written.pdf", 3)
    assert at(10, height - 10) == BLUE


# What the content sets before its first element, on the page and in a form, which starts in the state that it is
# drawn in: red, 3 wide.
CHANGES = """
doc = xtra("PDFDoc").new().New("changes.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
on changed reader
  return reader.IsChanged(reader.e_fill_color) && reader.IsChanged(reader.e_line_width) \\
    && reader.IsChanged(reader.e_line_cap)
end
e = reader.Next
put changed(reader)
reader.ClearChangeList()
e = reader.Next
put changed(reader)
reader.ClearChangeList()
reader.FormBegin()
e = reader.Next
put changed(reader)
"""


def check_first_changes():
    write_pdf("changes.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Fm1 5 0 R >> >>"
        " /Contents 4 0 R >>",
        ("<< >>", b"1 0 0 rg 3 w 0 0 10 10 re f /Fm1 Do"),
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>", b"1 0 0 rg 2 w 0 0 5 5 re f"),
    ])
    assert ok(CHANGES, quiet=True) == ["1 1 0", "0 0 0", "0 1 0"]


def test():
    check_round_trip()
    check_reading()
    check_writing()
    check_first_changes()
