"""Optional content in rendering: an OCGContext chooses the layers that a drawing shows, and leaves the
document's own choice as it was."""

from harness import run, write_pdf

# A page of 100 by 100 points: the left half red in the layer "Red", the right half blue in the layer "Blue ±", which
# the document's default configuration turns off; and a black bar along the top, in no layer.
CONTENT = ("/OC /red BDC 1 0 0 rg 0 0 50 100 re f EMC\n"
           "/OC /blue BDC 0 0 1 rg 50 0 50 100 re f EMC\n"
           "0 g 0 90 100 10 re f\n")


def layered(path):
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << /Order [5 0 R 6 0 R]"
        " /OFF [6 0 R] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
        " /Resources << /Properties << /red 5 0 R /blue 6 0 R >> >> >>",
        ("<< >>", CONTENT),
        "<< /Type /OCG /Name (Red) >>",
        "<< /Type /OCG /Name (Blue \xb1) >>",  # "Blue ±", in both of Windows' code pages that the tests take
    ])


# What the left and right halves show: the page drawn onto a surface of its size at 72 dpi.
PRELUDE = """
doc = xtra("PDFDoc").new().New("layered.pdf")
on halves draw, page
  hdc = xtra("HDC").new().New(100, 100)
  draw.DrawInRect(page, hdc)
  return hdc.Pixel(25, 50) && hdc.Pixel(75, 50)
end
"""

RED, BLUE, WHITE = "[255, 0, 0]", "[0, 0, 255]", "[255, 255, 255]"


def check_states():
    layered("layered.pdf")
    outcome = run(PRELUDE + """
        page = doc.Page[1]
        put halves(xtra("PDFDraw").new().New(72), page)
        context = xtra("OCGContext").new().New(doc)
        draw = xtra("PDFDraw").new().New(72)
        draw.OCGContext = context
        put halves(draw, page)
        context.SetState("Red", 0)
        context.SetState("Blue ±", 1)
        put halves(draw, page)
        context.SetState("Red", 1)
        put halves(draw, page)
        put halves(xtra("PDFDraw").new().New(72), page)
    """)
    assert outcome.code == 0 and not outcome.err, outcome
    assert outcome.out.splitlines() == [
        f"{RED} {WHITE}",  # the document's own choice
        f"{RED} {WHITE}",  # a new context starts from it
        f"{WHITE} {BLUE}",
        f"{RED} {BLUE}",
        f"{RED} {WHITE}",  # and a drawing leaves it as it was
    ], outcome


def check_painting():
    """Pixels go onto what the device holds: cut at its edges, and over it where the page is transparent."""
    layered("layered.pdf")
    outcome = run(PRELUDE + """
        page = doc.Page[1]
        context = xtra("OCGContext").new().New(doc)
        context.SetState("Red", 0)
        context.SetState("Blue ±", 1)
        hdc = xtra("HDC").new().New(100, 100)
        xtra("PDFDraw").new().New(72).DrawInRect(page, hdc)
        draw = xtra("PDFDraw").new().New(72)
        draw.OCGContext = context
        draw.PageTransparent = 1
        draw.DrawInRect(page, hdc)
        put hdc.Pixel(25, 50) && hdc.Pixel(75, 50)
        put hdc.Pixel(50, 5) && hdc.Pixel(50, 95)
        hdc = xtra("HDC").new().New(100, 100)
        draw.PageTransparent = 0
        draw.DrawInRect(page, hdc, xtra("PDFRect").new().New(-50, 0, 50, 100))
        context.SetState("Red", 1)
        draw.DrawInRect(page, hdc, xtra("PDFRect").new().New(60, 60, 160, 160))
        put hdc.Pixel(0, 50) && hdc.Pixel(49, 50) && hdc.Pixel(55, 50)
        put hdc.Pixel(70, 70) && hdc.Pixel(99, 99) && hdc.Pixel(59, 99)
    """)
    assert outcome.code == 0 and not outcome.err, outcome
    assert outcome.out.splitlines() == [
        f"{RED} {BLUE}",  # the red of the opaque page stays under the transparent one
        f"[0, 0, 0] {BLUE}",  # the top of the page at the top
        f"{BLUE} {BLUE} {WHITE}",  # the page's left half is cut off at the left edge
        f"{RED} {RED} {WHITE}",  # and its right half at the right and bottom edges
    ], outcome


def check_failures():
    layered("layered.pdf")
    layered("other.pdf")
    outcome = run(PRELUDE + """
        context = xtra("OCGContext").new().New(doc)
        put voidP(context.SetState("Green", 1))
        other = xtra("PDFDoc").new().New("other.pdf")
        draw = xtra("PDFDraw").new().New(72)
        draw.OCGContext = context
        put halves(draw, other.Page[1])
        doc.Close()
        put voidP(context.SetState("Red", 1))
        put voidP(xtra("OCGContext").new().New(doc))
    """)
    assert outcome.code == 0, outcome
    lines = outcome.out.splitlines()
    assert lines[0] == "1" and lines[1] == f"{WHITE} {WHITE}" and lines[2:] == ["1", "1"], outcome
    warnings = outcome.err.splitlines()
    assert "no layer named 'Green'" in warnings[0], outcome
    assert "another document" in warnings[1], outcome
    assert "document is gone" in warnings[2] and "document is null" in warnings[3] and len(warnings) == 4, outcome


def test():
    check_states()
    check_painting()
    check_failures()
