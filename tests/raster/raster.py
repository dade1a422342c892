"""PDFRasterizer, PDFDC and PDFDCEX: pages drawn through a matrix and a clip onto device contexts, and device
contexts whose drawing lands on a page (GDI's under Windows, the engine's own elsewhere). Pages written are read
back with pdftoppm (as PPM), pdfimages and qpdf."""

import subprocess
import time

from damaged.documents import bomb_pdf
from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf

RED, BLUE, WHITE = [255, 0, 0], [0, 0, 255], [255, 255, 255]


def fixture():
    """Page 1, 100 x 50: its left half red, a black square annotation at the top right. Page 2, 200 x 100: a
    content stream that leaves its coordinates doubled, with a blue square of 20 at the bottom left."""
    return write_pdf("pages.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 5 0 R /Annots [<< /Type /Annot"
        " /Subtype /Square /Rect [75 25 100 50] /F 4 /AP << /N 7 0 R >> >>] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 6 0 R >>",
        ("<< >>", "1 0 0 rg 0 0 50 50 re f"),
        ("<< >>", "2 0 0 2 0 0 cm 0 0 1 rg 0 0 10 10 re f"),
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 25 25] >>", "0 0 0 rg 0 0 25 25 re f"),
    ])


PRELUDE = """
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New("pages.pdf")
r = xtra("PDFRasterizer").new().New()
m = xtra("PDFMatrix2D").new()
"""


def pixels(path, page):
    """The page of the file at 72 dpi: a function of (x, y) that answers [r, g, b]."""
    ppm = subprocess.run(["pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), str(path)], capture_output=True,
                         check=True).stdout
    header = ppm.split(maxsplit=4)
    width, data = int(header[1]), header[4]
    return lambda x, y: list(data[(y * width + x) * 3:(y * width + x) * 3 + 3])


def check_rasterize():
    """The matrix places the page, the clip bounds it, the rest of the device is untouched, and the answer says
    whether anything fell on the device."""
    fixture()
    lines = ok(PRELUDE + """
        -- Page 2 small at the right, its blue square at 220 to 228, 32 to 40: outside page 1 below.
        hdc = xtra("HDC").new().New(300, 100)
        xtra("PDFDraw").new().New(72).DrawInRect(doc.Page[2], hdc, xtra("PDFRect").new().New(220, 0, 300, 40))
        -- Page 1 at twice its size, y down, 10 pixels in: red over columns 10 to 110, the annotation at the top
        -- of 160 to 210.
        m.Set(2, 0, 0, -2, 10, 100)
        put r.Rasterize(doc.Page[1], hdc, m)
        put hdc.Pixel(50, 50) && hdc.Pixel(150, 50) && hdc.Pixel(224, 36) && hdc.Pixel(205, 5)
        -- Only columns 0 to 60 change.
        hdc = xtra("HDC").new().New(220, 100)
        put r.Rasterize(doc.Page[1], hdc, m, xtra("PDFRect").new().New(60, 0, 0, 100))
        put hdc.Pixel(50, 50) && hdc.Pixel(80, 50)
        -- No matrix: the crop box at the top left at the dpi, which nothing else reads.
        hdc = xtra("HDC").new().New(300, 150)
        put r.Rasterize(doc.Page[1], hdc, VOID, VOID, 144)
        put hdc.Pixel(90, 50) && hdc.Pixel(110, 50) && hdc.Pixel(190, 20) && hdc.Pixel(250, 120)
        r.DrawAnnotations = 0
        put r.Rasterize(doc.Page[1], hdc, "no", 7, 144) && hdc.Pixel(190, 20)
        m.Set(1, 0, 0, -1, 500, 50)
        put r.Rasterize(doc.Page[1], hdc, m)
    """)
    assert lines == [
        "1", f"{RED} {WHITE} {BLUE} [0, 0, 0]",
        "1", f"{RED} {WHITE}",
        "1", f"{RED} {WHITE} [0, 0, 0] {WHITE}",
        f"1 {WHITE}",
        "0",
    ], lines


def check_rasterizer_members():
    """`RasterizerType` reads back the type last set; what cannot be drawn fails with its reason."""
    fixture()
    outcome = run(PRELUDE + """
        put r.RasterizerType && xtra("PDFRasterizer").new().New(1).RasterizerType && r.New("1").RasterizerType
        r.RasterizerType = r.e_GDIPlus
        put r.RasterizerType && r.e_op_pdfx_on
        hdc = xtra("HDC").new().New(10, 10)
        put voidP(r.Rasterize(doc.Page[1], hdc))
        r.SetRasterizerType()
        r.Overprint = r.e_op_on
        put voidP(r.Rasterize(doc.Page[1], hdc))
        r.Overprint = 3
        r.RasterizerType = 2
        r.Gamma = -1
        r.Overprint = 0
        put resultCode(r.Rasterize()) && resultCode(r.Rasterize(doc.Page[1], hdc, xtra("PDFRect").new()))
        put resultCode(r.SetOCGContext(1)) && resultCode(r.Gamma) && resultCode(r.Nothing())
        put voidP(r.Rasterize(doc.Page[1], VOID)) && r.Rasterize(doc.Page[1], hdc)
        r.Destroy()
        put voidP(r.Rasterize(doc.Page[1], hdc))
    """)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["0 1 0", "1 2", "1", "1", "800407E5 800407E5", "800407E5 800407D5 800407DF",
                                        "1 1", "1"], outcome
    reasons = [line.split("warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert reasons[:5] == [
        "VEZ_PDFRasterizerRasterizeToDevice: there is no GDI+ rasterizer here: set e_BuiltIn to draw",
        "VEZ_PDFRasterizerRasterizeToDevice: the rasterizer draws no overprint preview: PDFDraw does, or set e_op_off",
        "VEZ_PDFRasterizerSetOverprint: there is no overprint mode 3",
        "VEZ_PDFRasterizerSetRasterizerType: there is no rasterizer type 2",
        "VEZ_PDFRasterizerSetGamma: a gamma must be a number of 0 or more",
    ], reasons
    assert len(reasons) == 7, reasons  # A null device context, and the rasterizer destroyed.


def check_page_dc():
    """What is drawn on the device context lands in the rectangle at `End`, at the resolution set, over the page's
    own content, which keeps its own coordinates."""
    fixture()
    ok(PRELUDE + """
        dc = xtra("PDFDC").new().New(1, 2)
        dc.DPI = 144
        hdc = dc.Begin(doc.Page[2], xtra("PDFRect").new().New(150, 75, 50, 25))
        -- The device context is 200 x 100: page 1 fills it, red on the left.
        m.Set(2, 0, 0, -2, 0, 100)
        expect(r.Rasterize(doc.Page[1], hdc, m) = 1, "drawn")
        expect(voidP(dc.Begin(doc.Page[2], xtra("PDFRect").new().New(0, 0, 10, 10))), "begun already")
        dc.End()
        expect(voidP(dc.End()), "nothing begun")
        expect(doc.Save("drawn.pdf") = 1, "saved")
    """, quiet=True)
    assert qpdf_check("drawn.pdf")
    at = pixels("drawn.pdf", 2)
    # Rows from the top: the rectangle spans columns 50 to 150, rows 25 to 75.
    assert [at(60, 50), at(140, 70), at(45, 50), at(10, 95), at(30, 70)] == [RED, WHITE, WHITE, BLUE, WHITE]
    objects, _ = qpdf_json("drawn.pdf")
    images = [o for o in objects.values() if isinstance(o, dict) and o.get("/Subtype") == "/Image"]
    assert [(image["/Width"], image["/Height"]) for image in images] == [(200, 100)], images


def check_page_dc_shared_resources():
    """A page whose resources other pages share gets a copy of its own: the drawing's image is named on that page
    alone, and the page keeps what it had."""
    write_pdf("shared.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Resources 5 0 R /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Resources 5 0 R /Contents 7 0 R >>",
        "<< /XObject << /X 6 0 R >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] >>", "1 0 0 rg 0 0 50 50 re f"),
        ("<< >>", "/X Do"),
    ])
    ok("""
        xtra("PDFEngine").new().Initialize()
        doc = xtra("PDFDoc").new().New("shared.pdf")
        dc = xtra("PDFDC").new()
        hdc = dc.Begin(doc.Page[2], xtra("PDFRect").new().New(60, 0, 100, 50))
        dc.End()
        expect(doc.Save("drawn.pdf") = 1, "saved")
    """)
    assert qpdf_check("drawn.pdf")
    objects, pages = qpdf_json("drawn.pdf")
    names = [sorted(resolve(objects, resolve(objects, objects[page]["/Resources"])["/XObject"])) for page in pages]
    assert names == [["/X"], ["/QuireDC1", "/X"]], names
    assert pixels("drawn.pdf", 2)(20, 20) == RED


def check_page_dc_members():
    """Defaults and refusals: `DPI` is write-only, `SetDPI` without an integer is 72, a rectangle must be one."""
    fixture()
    outcome = run(PRELUDE + """
        dc = xtra("PDFDC").new()
        put resultCode(dc.DPI) && resultCode(dc.Begin(doc.Page[1])) && resultCode(dc.Begin(doc.Page[1], m))
        dc.SetDPI(150.0)
        hdc = dc.Begin(doc.Page[1], xtra("PDFRect").new().New(0, 0, 100, 50), 0)
        put hdc <> dc.Begin(doc.Page[1], xtra("PDFRect").new().New(0, 0, 1, 1))
        dc.End()
        dc.DPI = 0
        put voidP(dc.Begin(doc.Page[1], xtra("PDFRect").new().New(0, 0, 0, 50)))
        dc.Destroy()
        dc.End()
        -- Drawings let go while begun: their device contexts go with them.
        kept = xtra("PDFDC").new()
        hdc = kept.Begin(doc.Page[1], xtra("PDFRect").new().New(0, 0, 10, 10))
        gone = xtra("PDFDC").new()
        hdc = gone.Begin(doc.Page[1], xtra("PDFRect").new().New(0, 0, 10, 10))
        gone.Destroy()
        put voidP(hdc.Pixel(1, 1))
    """)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["800407D5 800407E5 800407E5", "1", "1", "1"], outcome
    reasons = [line.split("warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert reasons[:3] == ["VEZ_PDFDcBegin: a drawing has begun already: End it first",
                           "VEZ_PDFDcSetDPI: a resolution is 1 to 2400 dots per inch, not 0",
                           "VEZ_PDFDcBegin: the rectangle is empty"], reasons
    assert len(reasons) == 5, reasons


def check_document_dc():
    """`End` adds a Letter page at the end with the drawing filling it; `DPI` reads, and a write is refused."""
    fixture()
    outcome = run(PRELUDE + """
        dc = xtra("PDFDCEX").new().New()
        put dc.DPI && resultCode(dc.Begin()) && resultCode(dc.Begin(7))
        hdc = dc.Begin(doc)
        -- At 150 dpi a point is 150/72 pixels: page 1 into the top left, at 150 dpi.
        put r.Rasterize(doc.Page[1], hdc, VOID, VOID, 150)
        dc.End()
        put doc.PageCount && doc.Page[3].GetBox(0).Height
        -- Whatever the library answers, `DPI` is a number: 0 once the drawing has gone.
        gone = xtra("PDFDCEX").new()
        gone.Destroy()
        put resultCode(dc.Nothing()) && gone.DPI
        expect(doc.Save("added.pdf") = 1, "saved")
        dc.DPI = 72
    """)
    assert outcome.code != 0 and outcome.err.endswith("PDFDCEX has no property DPI (800407D5)\n"), outcome
    lines = outcome.out.splitlines()
    assert lines[0] == "150 800407E5 800407E5" and lines[1] == "1" and lines[2:] == ["3 792.0000", "800407DF 0"], lines
    assert qpdf_check("added.pdf")
    at = pixels("added.pdf", 3)
    # Scaled down from 150 dpi, white may come out a shade off.
    found = [at(20, 20), at(60, 40), at(90, 10), at(300, 400)]
    assert all(abs(a - b) <= 2 for pixel, wanted in zip(found, [RED, WHITE, [0, 0, 0], WHITE])
               for a, b in zip(pixel, wanted)), found


def check_draw_in_rect():
    """`PDFDraw.DrawInRect` onto the device context of each class: the pixels land on the page as an image of the
    device context's size, which hides what the page showed there (page 2's blue square)."""
    fixture()
    outcome = run(PRELUDE + """
        draw = xtra("PDFDraw").new().New(72)
        dc = xtra("PDFDC").new().New()
        hdc = dc.Begin(doc.Page[2], xtra("PDFRect").new().New(0, 0, 100, 50))
        draw.DrawInRect(doc.Page[1], hdc, xtra("PDFRect").new().New(0, 0, 100, 50))
        dc.End()
        dcex = xtra("PDFDCEX").new()
        hdc = dcex.Begin(doc)
        -- Page 2 with that drawing, 200 x 100, at the top left of the new page: 417 x 208 pixels at 150 dpi.
        draw.DrawInRect(doc.Page[2], hdc, xtra("PDFRect").new().New(0, 0, 417, 208))
        dcex.End()
        expect(doc.Save("drawn.pdf") = 1, "saved")
    """)
    assert outcome.code == 0 and not outcome.err, outcome
    assert qpdf_check("drawn.pdf")
    listed = subprocess.run(["pdfimages", "-list", "drawn.pdf"], capture_output=True, text=True, check=True).stdout
    sizes = [tuple(map(int, line.split()[3:5])) for line in listed.splitlines()[2:]]
    assert sizes == [(100, 50), (1275, 1650)], listed
    # Page 2 from the top: the drawing over rows 50 to 100, red at the left, the annotation black at 75 to 100.
    at = pixels("drawn.pdf", 2)
    assert [at(10, 90), at(60, 90), at(85, 60), at(150, 20), at(110, 90)] == [RED, WHITE, [0, 0, 0], WHITE, WHITE]
    # Page 3, US Letter at 72 dpi: page 2 as it now shows, 200 x 100 points in its top left.
    at = pixels("drawn.pdf", 3)
    found = [at(10, 90), at(85, 60), at(150, 20), at(300, 300)]
    assert all(abs(a - b) <= 2 for pixel, wanted in zip(found, [RED, [0, 0, 0], WHITE, WHITE])
               for a, b in zip(pixel, wanted)), found


def check_content_bomb():
    """Content that inflates past all reason fails in seconds with the reason, as it does for `PDFDraw`."""
    bomb_pdf("bomb.pdf", 5, "<< >>")
    start = time.monotonic()
    outcome = run("""
        xtra("PDFEngine").new().Initialize()
        doc = xtra("PDFDoc").new().New("bomb.pdf")
        dc = xtra("PDFDCEX").new()
        put voidP(xtra("PDFRasterizer").new().New().Rasterize(doc.Page[1], dc.Begin(doc)))
    """)
    assert time.monotonic() - start < 60, outcome
    assert outcome.code == 0 and outcome.out == "1\n" and "the content inflates past" in outcome.err, outcome


def test():
    check_rasterize()
    check_rasterizer_members()
    check_page_dc()
    check_page_dc_shared_resources()
    check_page_dc_members()
    check_document_dc()
    check_draw_in_rect()
    check_content_bomb()
