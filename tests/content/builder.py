"""Elements built from nothing: text in any script through the fonts that the engine makes, shapes, images, forms and
shadings, written onto pages and judged by poppler and qpdf; and what the builder refuses or fails."""

import subprocess
from pathlib import Path

from harness import ok, qpdf_check, run

DEJAVU = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans"], capture_output=True, text=True).stdout

COMMON = """
xtra("PDFEngine").new().Initialize()
on bytes values
  memory = xtra("MemoryFilter").new().New(values.count, FALSE)
  writer = memory.FilterWriter
  repeat with b in values
    writer.WriteUChar(b)
  end repeat
  writer.Flush()
  memory.SetAsInputFilter()
  return memory
end
"""

# A page of Cyrillic and Latin text, a blue rectangle, an orange ellipse, a stroked path of lines and arcs, and a
# 2 by 2 image (red, green; blue, white), all in one group; then read back from the saved file.
PAGE = COMMON + """
doc = xtra("PDFDoc").new()
page = doc.AddPage(400, 300)
fonts = xtra("PDFFont").new()
cid = fonts.CreateCIDTrueTypeFont(doc, arg(1), 1, 1)
latin = fonts.CreateTrueTypeFont(doc, arg(1), 1, 1)
samples = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
reader = xtra("FilterReader").new().New(samples)
img = xtra("PDFImage").new().Create(doc, reader, 2, 2, 8, xtra("PDFColorSpace").new().CreateDeviceRGB())
b = xtra("ElementBuilder").new()
w = xtra("ElementWriter").new()
w.Begin(page)
w.WriteElement(b.CreateGroupBegin())
w.WriteElement(b.CreateTextBegin(cid, 20))
w.WriteElement(b.CreateTextNewLine(20, 260))
run1 = b.CreateUnicodeTextRun("Съешь же ещё этих булок")
w.WriteElement(run1)
w.WriteElement(b.CreateTextNewLine(0, -30))
-- (Narrow text goes through the code page: its one character beyond ASCII is in those of Windows, Korean too.)
run2 = b.CreateTextRun("Hello, 20°C", latin, 20)
w.WriteElement(run2)
w.WriteElement(b.CreateTextEnd())
-- The same Latin text in both fonts measures the same: their widths come from one file.
same = b.CreateTextRun("Hello, 20°C", cid, 20)
put run1.TextDataSize && (abs(run2.TextLength - same.TextLength) < 0.01) && (run2.TextLength > 100)
-- A character that the composite font's file lacks fails the run.
put voidP(b.CreateUnicodeTextRun("ok 中"))
r = b.CreateRect(20, 120, 100, 60)
r.GState.SetFillRGB(0, 0, 1)
w.WriteElement(r)
e = b.CreateEllipse(200, 150, 50, 30)
e.GState.SetFillRGB(1, 0.5, 0)
w.WriteElement(e)
b.MoveTo(20, 20)
b.LineTo(100, 20)
b.ArcTo1(100, 20, 60, 60, 180, -90)
b.ArcTo2(30, 30, 0, 0, 1, 200, 20)
b.ClosePath()
p = b.PathEnd()
p.SetPathFill(0)
p.SetPathStroke(1)
p.GState.SetLineWidth(2)
w.WriteElement(p)
put p.PathData.Operators && p.PathData.Points.count
w.WriteElement(b.CreateImage(img, 300, 100, 80, 80))
w.WriteElement(b.CreateGroupEnd())
w.End()
expect(doc.Save("built.pdf") = 1, "saved")
doc.Close()

doc = xtra("PDFDoc").new().New("built.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
repeat while TRUE
  e = reader.Next
  if voidP(e) then exit repeat
  if e.Type = 3 then put e.TextDataSize && e.TextString
end repeat
reader.End()
"""


def render(path, page=1):
    """A page at 72 dpi, a pixel a point: a function of (x, y) from the top left that answers a colour."""
    subprocess.run(["pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), "-singlefile", str(path), "page"],
                   check=True)
    _, width, _, _, pixels = Path("page.ppm").read_bytes().split(maxsplit=4)
    width = int(width)
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def check_page():
    out = ok(PAGE, DEJAVU, quiet=True)
    # 23 characters in two-byte codes, none for the terminator; a path of moveto, lineto, two arcs and closepath.
    assert out[0] == "46 1 1", out
    assert out[1:3] == ["1", "[1, 2, 2, 3, 3, 3, 6] 24"], out
    assert out[3:] == ["46 Съешь же ещё этих булок", "11 Hello, 20°C"], out
    sound, report = qpdf_check("built.pdf")
    assert sound, report
    assert Path("built.pdf").stat().st_size < 50_000
    text = subprocess.run(["pdftotext", "built.pdf", "-"], capture_output=True, text=True, check=True).stdout
    assert "Съешь же ещё этих булок" in text and "Hello, 20°C" in text, text
    fonts = subprocess.run(["pdffonts", "built.pdf"], capture_output=True, text=True, check=True).stdout
    rows = [line.split() for line in fonts.splitlines()[2:]]
    # Both embedded and subset; the composite one maps its glyphs to Unicode (the simple one reads by its encoding).
    assert len(rows) == 2 and all(row[0][6] == "+" and row[-5:-3] == ["yes", "yes"] for row in rows), fonts
    assert any(row[1] == "CID" and row[-3] == "yes" for row in rows), fonts
    at = render("built.pdf")
    assert at(70, 150) == (0, 0, 255)  # the rectangle
    assert at(200, 150) == (255, 128, 0) or at(200, 150) == (255, 127, 0)  # the ellipse
    assert at(320, 180) == (0, 0, 255) and at(320, 120) == (255, 0, 0) and at(360, 120) == (0, 255, 0)
    assert at(390, 10) == (255, 255, 255)


# A form of page 1 drawn on page 2, once whole and once shrunk; a shading across page 3; then what fails.
OTHERS = COMMON + """
doc = xtra("PDFDoc").new()
first = doc.AddPage(200, 200)
second = doc.AddPage(200, 200)
third = doc.AddPage(200, 200)
w = xtra("ElementWriter").new()
w.Begin(first)
w.WriteString("0 0 1 rg 0 0 100 100 re f")
w.End()
b = xtra("ElementBuilder").new()
w.Begin(second)
w.WriteElement(b.CreateForm(first, 0))
f = b.CreateForm(first, doc)
f.GState.SetTransform(0.5, 0, 0, 0.5, 100, 100)
w.WriteElement(f)
w.End()
sdf = doc.SDFDoc
on array sdf, values
  made = sdf.CreateIndirectArray()
  repeat with v in values
    made.Append(v)
  end repeat
  return made
end
fn = sdf.CreateIndirectDict()
fn.Put("FunctionType", 2)
fn.Put("Domain", array(sdf, [0, 1]))
fn.Put("C0", array(sdf, [1, 0, 0]))
fn.Put("C1", array(sdf, [0, 0, 1]))
fn.Put("N", 1)
sh = sdf.CreateIndirectDict()
sh.Put("ShadingType", 2)
sh.Put("ColorSpace", #DeviceRGB)
sh.Put("Coords", array(sdf, [0, 0, 200, 0]))
sh.Put("Function", fn)
w.Begin(third)
w.WriteElement(b.CreateShading(xtra("Shading").new().New(sh)))
w.End()
expect(doc.Save("others.pdf") = 1, "saved")

-- Text that the font cannot show, text with no font, a step with no point to start from: VOID, with a warning;
-- a run that fails leaves the builder's font as it was (none).
-- (The Symbol font has Greek where Latin letters stand: its B is a beta. Text that every code page carries.)
helvetica = xtra("PDFFont").new().Create(doc, 4)
symbol = xtra("PDFFont").new().Create(doc, helvetica.e_symbol)
put b.CreateTextRun("Bug", symbol, 10) && b.CreateTextRun("Bug") && b.CreateUnicodeTextRun("")
b.LineTo(5, 5)
b.CreateTextBegin(helvetica, 12)
put b.CreateTextBegin().Type && b.CreateUnicodeTextRun("").TextDataSize && b.CreateTextNewLine(5).Type
put b.CreateUnicodeTextRun("Жук")
-- Refused: the wrong number of arguments, or no object where one is needed.
put resultCode(b.CreateTextRun("a", helvetica)) && resultCode(b.CreateImage(1, 2, 3)) \\
  && resultCode(b.CreateImage(5)) && resultCode(b.CreateShading())
-- An arc of any extent is one turn at most.
b.MoveTo(0, 0)
b.ArcTo1(0, 0, 10, 10, 0, 1e12)
put b.PathEnd().PathData.Operators.count
-- A document that closes takes its elements, their states and the builder's font with it.
temp = xtra("PDFDoc").new()
temp.AddPage(100, 100)
gone = b.CreateTextRun("gone", xtra("PDFFont").new().Create(temp, 4), 10)
g = gone.GState
temp.Close()
put g.Font && gone.Type && b.CreateTextRun("x")
-- Reset ends the elements made so far, and takes the state given, even one of those elements'; Destroy ends the
-- builder, once.
kept = b.CreateRect(0, 0, 1, 1)
kept.GState.SetLineWidth(7)
b.Reset(kept.GState)
put kept.Type && b.CreateRect(0, 0, 1, 1).GState.LineWidth
b.Reset()
put b.CreateRect(0, 0, 1, 1).GState.LineWidth
b.Destroy()
b.Destroy()
put b.CreateRect(0, 0, 1, 1)
"""


def check_forms_shadings_and_faults():
    outcome = run(OTHERS)
    assert outcome.code == 0, outcome
    out = outcome.out.splitlines()
    assert out[0] == "<Void> <Void> <Void>", out
    assert out[1] == "2 0 4", out  # the font stays from the text begun before: the empty run shows nothing
    assert out[2] == "<Void>", out  # Helvetica has no Cyrillic
    assert out[3] == "800407E5 800407E5 800407E5 800407E5", out
    assert out[4:] == ["6", "<Void> <Void> <Void>", "<Void> 7.0000", "1.0000", "<Void>"], out
    reasons = ("no glyph for the character U+0042", "no glyph for the character U+0416", "no font is set", "no current point", "element is gone",
               "builder is null")
    for reason in reasons:
        assert reason in outcome.err, (reason, outcome.err)
    sound, report = qpdf_check("others.pdf")
    assert sound, report
    at = render("others.pdf", 2)
    assert at(50, 150) == (0, 0, 255) and at(150, 150) == (255, 255, 255)  # the page whole
    assert at(120, 70) == (0, 0, 255) and at(170, 70) == (255, 255, 255)  # and a quarter of it
    at = render("others.pdf", 3)
    red, blue = at(2, 100), at(197, 100)
    assert red[0] > 240 and red[2] < 15 and blue[2] > 240 and blue[0] < 15, (red, blue)


# Clips that built paths set, on a page 400 by 200: in a group, one around a 2 by 2 image (red, green; blue, white)
# over (0, 0) to (150, 150) and a black square of its own placement; then a black bar after the group; then, to the
# end of the content, a clip filled yellow around text in the default black.
CLIPS = COMMON + """
doc = xtra("PDFDoc").new()
page = doc.AddPage(400, 200)
samples = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
img = xtra("PDFImage").new().Create(doc, xtra("FilterReader").new().New(samples), 2, 2, 8, \\
  xtra("PDFColorSpace").new().CreateDeviceRGB())
b = xtra("ElementBuilder").new()
w = xtra("ElementWriter").new()
w.Begin(page)
w.WriteElement(b.CreateGroupBegin())
clip = b.CreateRect(20, 20, 80, 80)
clip.SetPathClip(1)
clip.SetPathFill(0)
w.WriteElement(clip)
w.WriteElement(b.CreateImage(img, 0, 0, 150, 150))
square = b.CreateRect(0, 0, 30, 30)
square.GState.SetTransform(1, 0, 0, 1, 85, 5)
w.WriteElement(square)
w.WriteElement(b.CreateGroupEnd())
w.WriteElement(b.CreateRect(160, 0, 20, 200))
band = b.CreateRect(200, 0, 100, 200)
band.SetPathClip(1)
band.GState.SetFillRGB(1, 1, 0)
w.WriteElement(band)
w.WriteElement(b.CreateTextBegin(xtra("PDFFont").new().Create(doc, 4), 40))
w.WriteElement(b.CreateTextNewLine(190, 90))
w.WriteElement(b.CreateTextRun("MMMMMMMM"))
w.WriteElement(b.CreateTextEnd())
w.End()
expect(doc.Save("clips.pdf") = 1, "saved")
"""


def check_clips():
    ok(CLIPS, quiet=True)
    sound, report = qpdf_check("clips.pdf")
    assert sound, report
    at = render("clips.pdf")
    white, black, yellow = (255, 255, 255), (0, 0, 0), (255, 255, 0)
    # Inside the clip, the image and the square; outside it, what they would have painted stays white.
    inside = {(40, 110): (255, 0, 0), (90, 110): (0, 255, 0), (40, 160): (0, 0, 255), (90, 175): black}
    outside = [(10, 190), (40, 70), (120, 70), (110, 175), (90, 190)]
    for (x, y), colour in inside.items():
        assert at(x, y) == colour, (x, y, at(x, y))
    for x, y in outside:
        assert at(x, y) == white, (x, y, at(x, y))
    # The group's end undid its clip; the last clip holds to the end, and its colour stays its own.
    assert at(170, 10) == black and at(170, 190) == black
    glyphs = [at(x, y) for x in range(200, 300) for y in range(60, 120)]
    assert black in glyphs and yellow in glyphs and at(250, 10) == yellow
    assert all(at(x, y) == white for x in [*range(185, 200), *range(300, 400)] for y in range(60, 120))


def test():
    assert DEJAVU, "DejaVu Sans is wanted"
    check_page()
    check_forms_shadings_and_faults()
    check_clips()
