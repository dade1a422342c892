"""PDFDraw: pages exported to image files, each option seen in the pixels, and the failures that leave nothing
behind. The files are read with `file`, with pdftoppm for comparison, with Python's own zlib and struct, with
libjpeg's `djpeg`, with netpbm's `pngtopnm` and `bmptopnm`, and with libtiff's `tiffcp`."""

import struct
import subprocess
import zlib
from pathlib import Path

from harness import ok, run, write_pdf

# Page 1, 100 x 50 points, in quarters of 25: red at the top left, blue at the top right (in the layer "Layer1"),
# green at the bottom right, a small square of half-opaque red at the top; along the bottom, squares with the Print
# flag, with none, and hidden with Print; a text field in the top middle.
SHAPES = ("1 0 0 rg 0 25 25 25 re f\n"
          "0 1 0 rg 75 0 25 25 re f\n"
          "/OC /layer BDC 0 0 1 rg 75 25 25 25 re f EMC\n"
          "q /half gs 1 0 0 rg 50 40 10 10 re f Q\n")


def square(x, flags):
    return f"<< /Type /Annot /Subtype /Square /Rect [{x} 0 {x + 25} 25] /F {flags} /AP << /N 10 0 R >> >>"


def fixture(path="pages.pdf", pdfx=False):
    intents = " /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX >>]" if pdfx else ""
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [9 0 R] /D << /Order [9 0 R] /ON [9 0 R] >> >>"
        f" /AcroForm << /Fields [11 0 R] >>{intents} >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 16 0 R] /Count 6 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 8 0 R"
        " /Resources << /Properties << /layer 9 0 R >> /ExtGState << /half << /ca 0.5 >> >> >>"
        f" /Annots [{square(0, 4)} {square(25, 0)} {square(50, 6)} 11 0 R] >>",
        # 2: the same shapes on a page turned a quarter, with a crop box of its left half.
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /CropBox [0 0 50 50] /Rotate 90 /Contents 8 0 R"
        " /Resources << /Properties << /layer 9 0 R >> >> >>",
        # 3: a 2 x 2 image (red, green / blue, white), blown up to 40 x 40.
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 40] /Contents 12 0 R /Resources << /XObject << /I 13 0 R >>"
        " >> >>",
        # 4: cyan, then magenta overprinting its right half.
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 60 20] /Contents 14 0 R"
        " /Resources << /ExtGState << /op << /OP true /op true /OPM 1 >> >> >> >>",
        # 5: a flat black triangle, a hairline at x = 30.3 and a mid-grey square.
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 60 20] /Contents 15 0 R >>",
        ("<< >>", SHAPES),
        "<< /Type /OCG /Name (Layer1) >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 25 25] >>", "0 0 0 rg 0 0 25 25 re f"),
        "<< /FT /Tx /Type /Annot /Subtype /Widget /T (name) /Rect [30 30 45 45] /F 4 /P 3 0 R >>",
        ("<< >>", "q 40 0 0 40 0 0 cm /I Do Q"),
        ("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8"
         " /Interpolate true >>", "\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff"),
        ("<< >>", "1 0 0 0 k 0 0 40 20 re f /op gs 0 1 0 0 k 20 0 40 20 re f"),
        ("<< >>", "0 g 0 0 m 20 7 l 20 0 l f 0.1 w 30.3 0 m 30.3 20 l S 0.5 g 40 0 20 20 re f"),
        # 6: units of two points, and the lower edge of page 1's red square along its top.
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 20 30 30] /UserUnit 2 /Contents 8 0 R >>",
    ])


class Image:
    """Decoded pixels: `px(x, y)` is a tuple of the pixel's components."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    @property
    def size(self):
        return self.width, self.height

    def px(self, x, y):
        return tuple(self.rows[y][x * self.channels:(x + 1) * self.channels])

    def values(self, channel=0):
        return {row[i] for row in self.rows for i in range(channel, len(row), self.channels)}


def read_png(path):
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[color]
    raw, stride = zlib.decompress(idat), width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prior[x], prior[x - channels] if x >= channels else 0
            p = a + b - c
            predictor = [0, a, b, (a + b) // 2,
                         a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c)
                         else c][kind]
            line[x] = (line[x] + predictor) & 255
        rows.append(bytes(line))
        prior = line
    return Image(width, height, channels, rows)


def read_bmp(path):
    data = Path(path).read_bytes()
    assert data[:2] == b"BM"
    offset, = struct.unpack("<I", data[10:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    channels, stride = bits // 8, (width * bits // 8 + 3) & ~3
    rows = [data[offset + y * stride:offset + y * stride + width * channels] for y in range(height)][::-1]
    # BGR(A) to RGB(A).
    rows = [bytes(v for x in range(width) for v in (*row[x * channels:x * channels + 3][::-1],
                                                     *row[x * channels + 3:(x + 1) * channels])) for row in rows]
    return Image(width, height, channels, rows)


def tiff_tags(data):
    """The SHORT and LONG values of the first directory of a little-endian TIFF, by tag."""
    assert data[:4] == b"II*\0"
    ifd, = struct.unpack("<I", data[4:8])
    count, = struct.unpack("<H", data[ifd:ifd + 2])
    tags = {}
    for i in range(count):
        entry = ifd + 2 + 12 * i
        tag, kind, n = struct.unpack("<HHI", data[entry:entry + 8])
        if kind not in (3, 4):
            continue
        form, size = ("H", 2) if kind == 3 else ("I", 4)
        at = entry + 8 if n * size <= 4 else struct.unpack("<I", data[entry + 8:entry + 12])[0]
        tags[tag] = list(struct.unpack(f"<{n}{form}", data[at:at + n * size]))
    return tags


def tiff_size(path):
    """The width, height and samples a pixel of a little-endian TIFF."""
    tags = tiff_tags(Path(path).read_bytes())
    return tags[256][0], tags[257][0], tags[277][0]


def read_tiff(path):
    """A TIFF's pixels: libtiff's `tiffcp` writes them without compression, and its strips are read here."""
    subprocess.run(["tiffcp", "-c", "none", str(path), "plain.tif"], capture_output=True, check=True)
    data = Path("plain.tif").read_bytes()
    tags = tiff_tags(data)
    width, height, channels = tags[256][0], tags[257][0], tags[277][0]
    assert tags.get(259, [1]) == [1] and tags.get(284, [1]) == [1] and set(tags[258]) == {8}, tags
    pixels = b"".join(data[at:at + size] for at, size in zip(tags[273], tags[279]))
    stride = width * channels
    return Image(width, height, channels, [pixels[y * stride:(y + 1) * stride] for y in range(height)])


def read_ppm(command):
    """The pixels of the PPM that a decoder of another project writes to its standard output."""
    ppm = subprocess.run(command, capture_output=True, check=True).stdout
    magic, width, height, depth, data = ppm.split(maxsplit=4)
    assert magic == b"P6" and depth == b"255", ppm[:20]
    width, height = int(width), int(height)
    return Image(width, height, 3, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)])


def read_jpeg(path):
    """A JPEG's pixels, as libjpeg's `djpeg` decodes them."""
    return read_ppm(["djpeg", "-pnm", str(path)])


def file_type(path):
    return subprocess.run(["file", "-b", str(path)], capture_output=True, text=True, check=True).stdout


PRELUDE = """
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New("pages.pdf")
d = xtra("PDFDraw").new().New(72)
"""

RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)
# The middles of the red, blue and green quarters, of the empty top, and of the printed square.
PROBES = (12, 12), (87, 12), (87, 37), (62, 12), (12, 37)


def check_formats():
    """Each format under exactly the name given, in any case, read back by tools of its own."""
    fixture()
    before = {p.name for p in Path().iterdir()}
    outcome = run(PRELUDE + """
        p = doc.Page[1]
        d.Export(p, "page")
        d.Export(p, "page.out", "Jpg")
        d.Export(p, "page.jpg", "jpeg")
        d.Export(p, "page.tif", "tiff")
        d.Export(p, "page.bmp", "bmp")
        d.Export(p, "page.raw", "RAW")
        objects = xtra("ObjSet").new()
        low = objects.CreateDict()
        low.Put("Quality", 5)
        d.Export(p, "low.jpg", "JPEG", low)
        d.PageTransparent = 1
        d.Export(p, "alpha.png", "png")
        d.Export(p, "alpha.bmp", "BMP")
        d.Export(p, "alpha.tif", "TIF")
    """)
    assert outcome.code == 0 and not outcome.err, outcome
    assert {p.name for p in Path().iterdir()} - before == {"alpha.bmp", "alpha.png", "alpha.tif", "low.jpg", "page",
                                                           "page.bmp", "page.jpg", "page.out", "page.raw", "page.tif"}
    for name, kind in [("page", "PNG image data, 100 x 50, 8-bit/color RGB"), ("page.out", "JPEG image data"),
                       ("page.tif", "TIFF image data"), ("page.bmp", "PC bitmap"),
                       ("alpha.png", "PNG image data, 100 x 50, 8-bit/color RGBA")]:
        assert file_type(name).startswith(kind), (name, file_type(name))
    assert "density 72x72" in file_type("page.out")
    assert Path("low.jpg").stat().st_size < Path("page.out").stat().st_size * 0.8  # the default quality is higher
    png, bmp = read_png("page"), read_bmp("page.bmp")
    raw = Path("page.raw").read_bytes()
    assert len(raw) == 100 * 50 * 3
    for (x, y), color in zip(PROBES, (RED, BLUE, GREEN, WHITE, BLACK)):
        assert png.px(x, y) == bmp.px(x, y) == tuple(raw[(y * 100 + x) * 3:(y * 100 + x) * 3 + 3]) == color, (x, y)
    assert tiff_size("page.tif") == (100, 50, 3) and tiff_size("alpha.tif") == (100, 50, 4)
    for tiff, same in ("page.tif", "page"), ("alpha.tif", "alpha.png"):
        assert read_tiff(tiff).rows == read_png(same).rows, tiff
    assert read_ppm(["pngtopnm", "page"]).rows == read_ppm(["bmptopnm", "page.bmp"]).rows == png.rows
    jpeg = read_jpeg("page.jpg")
    assert jpeg.size == (100, 50)
    assert all(abs(a - b) < 16 for x, y in PROBES for a, b in zip(jpeg.px(x, y), png.px(x, y)))
    alpha, alpha_bmp = read_png("alpha.png"), read_bmp("alpha.bmp")
    assert alpha.px(62, 12) == alpha_bmp.px(62, 12) == (0, 0, 0, 0)
    assert alpha.px(12, 12) == alpha_bmp.px(12, 12) == (*RED, 255)
    half, half_bmp = alpha.px(55, 5), alpha_bmp.px(55, 5)  # their alpha is not premultiplied
    assert half == half_bmp and half[:3] == RED and abs(half[3] - 128) <= 2, half


def check_like_poppler():
    """The same page as pdftoppm draws it, but for the anti-aliasing of edges."""
    fixture()
    ok(PRELUDE + 'd.Export(doc.Page[1], "ours.png")')
    subprocess.run(["pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png", "pages.pdf", "theirs"],
                   check=True)
    ours, theirs = read_png("ours.png"), read_png("theirs.png")
    assert ours.size == theirs.size
    difference = sum(abs(a - b) for r1, r2 in zip(ours.rows, theirs.rows) for a, b in zip(r1, r2))
    assert difference / (100 * 50 * 3) < 3, difference


# Options, a few lines each, the page drawn, and what its pixels must show.
OPTIONS = [
    ("", 1, lambda i: i.size == (100, 50) and i.px(12, 37) == i.px(37, 37) == BLACK and i.px(62, 37) == WHITE),
    ("d.DrawAnnotations = 0", 1, lambda i: i.px(12, 37) == i.px(37, 37) == WHITE),
    ("d.PrintMode = 1", 1, lambda i: i.px(12, 37) == BLACK and i.px(37, 37) == i.px(62, 37) == WHITE),
    ("d.HighlightFields = 1", 1, lambda i: i.px(37, 12)[0] < 230 and i.px(37, 12)[2] == 255),
    ('o = xtra("OCGContext").new().New(doc)\no.SetState("Layer1", 0)\nd.OCGContext = o', 1,
     lambda i: i.px(87, 12) == WHITE and i.px(12, 12) == RED),
    ("d.Rotate = d.e_90", 1, lambda i: i.size == (50, 100) and i.px(37, 12) == RED and i.px(12, 87) == GREEN),
    ("d.Rotate = d.e_180", 1, lambda i: i.size == (100, 50) and i.px(87, 37) == RED),
    ("d.FlipYAxis = 1", 1, lambda i: i.px(12, 37) == RED and i.px(12, 12) == BLACK),
    ("d.DefaultPageColor = rgb(255, 255, 0)", 1, lambda i: i.px(62, 12) == (255, 255, 0)),
    ("d.PageTransparent = 1", 1, lambda i: i.channels == 4 and i.px(62, 12)[3] == 0 and i.px(12, 12)[3] == 255),
    ("d.DPI = 144", 1, lambda i: i.size == (200, 100)),
    ("d.SetImageSize(300, 300)", 1, lambda i: i.size == (300, 150) and i.px(36, 36) == RED),
    ("d.SetImageSize(300, 300, 0)", 1, lambda i: i.size == (300, 300) and i.px(36, 110) == RED),
    ("d.SetImageSize(50)", 1, lambda i: i.size == (50, 25)),
    # The page's own rotation and its crop box, then the other boxes.
    ("", 2, lambda i: i.size == (50, 50) and i.px(37, 12) == RED),
    ("d.PageBox = d.e_media", 2, lambda i: i.size == (50, 100) and i.px(12, 87) == GREEN),
    ("", 6, lambda i: i.size == (60, 20) and i.px(48, 8) == RED and i.px(52, 8) == i.px(48, 12) == WHITE),
    ("d.ImageSmoothing = 1", 3, lambda i: len({i.px(x, 20) for x in range(40)}) > 4),
    ("d.ImageSmoothing = 0", 3, lambda i: {i.px(x, 20) for x in range(40)} <= {RED, GREEN, BLUE, WHITE}),
    ("", 4, lambda i: i.px(30, 10) == (255, 0, 255)),
    ("d.Overprint = d.e_op_on", 4, lambda i: i.px(30, 10) == BLUE and i.px(50, 10) == (255, 0, 255)),
    ("d.Overprint = d.e_op_pdfx_on", 4, lambda i: i.px(30, 10) == (255, 0, 255)),  # The document is no PDF/X.
    ("", 5, lambda i: len(i.values()) > 4 and min(i.px(30, y)[0] for y in range(20)) > 150 and
     i.px(50, 10)[0] in (127, 128)),
    ("d.AntiAliasing = 0", 5, lambda i: i.values() == {0, 127, 255} or i.values() == {0, 128, 255}),
    ("d.SetThinLineAdjustment()", 5, lambda i: i.px(30, 10)[0] < 100),
    ("d.Gamma = 2.0", 5, lambda i: 175 <= i.px(50, 10)[0] <= 185),
]


def check_options():
    fixture()
    script = PRELUDE
    for n, (setup, page, _) in enumerate(OPTIONS):
        script += f'd = xtra("PDFDraw").new().New(72)\n{setup}\nd.Export(doc.Page[{page}], "{n}.png")\n'
    outcome = run(script)
    assert outcome.code == 0 and not outcome.err, outcome
    for n, (setup, page, seen) in enumerate(OPTIONS):
        assert seen(read_png(f"{n}.png")), (setup, page)


def check_options_that_differ():
    """Hinting and the PDF/X overprint have effects that show against another drawing only."""
    fixture()
    fixture("pdfx.pdf", pdfx=True)
    ok(PRELUDE + """
        d.Export(doc.Page[5], "smooth.png")
        d.PathHinting = 1
        d.Export(doc.Page[5], "hinted.png")
        d = xtra("PDFDraw").new().New(72)
        d.Overprint = d.e_op_pdfx_on
        pdfx = xtra("PDFDoc").new().New("pdfx.pdf")
        d.Export(pdfx.Page[4], "pdfx.png")
    """)
    assert len(read_png("hinted.png").values()) < len(read_png("smooth.png").values())
    assert read_png("pdfx.png").px(30, 10) == BLUE


def check_draw_in_rect():
    """Onto a surface: the page fitted into the rectangle, or into the whole surface; the rest untouched."""
    fixture()
    lines = ok(PRELUDE + """
        hdc = xtra("HDC").new().New(200, 200)
        d.DrawInRect(doc.Page[1], hdc, VOID)
        put hdc.Pixel(24, 74) && hdc.Pixel(24, 24) && hdc.Pixel(174, 74)
        hdc = xtra("HDC").new().New(200, 100)
        d.DrawInRect(doc.Page[1], hdc, xtra("PDFRect").new().New(190, 50, 90, 0))
        put hdc.Pixel(102, 12) && hdc.Pixel(12, 12) && hdc.Pixel(187, 37)
        put resultCode(d.DrawInRect(doc.Page[1], hdc, xtra("ColorPt").new()))
        put resultCode(d.DrawInRect(VOID, hdc))
    """)
    assert lines == ["[255, 0, 0] [255, 255, 255] [0, 0, 255]",  # 100 x 50 points as 200 x 100, centred
                     "[255, 0, 0] [255, 255, 255] [0, 255, 0]",
                     "800407E5", "800407E5"], lines


def check_members():
    """The forms of `New`, write-only options and their defaults, and a drawer that has gone."""
    fixture()
    lines = ok(PRELUDE + """
        put xtra("PDFDraw").new().GetBitmap(doc.Page[1]).dpi
        put xtra("PDFDraw").new().New(150.0).GetBitmap(doc.Page[1]).dpi
        put xtra("PDFDraw").new().New("150").GetBitmap(doc.Page[1]).dpi
        put xtra("PDFDraw").new().New(150, 2).GetBitmap(doc.Page[1]).dpi
        d.DPI = "150"
        put d.GetBitmap(doc.Page[1]).dpi
        put resultCode(d.DPI) && resultCode(d.Gamma) && d.e_cmyk && d.e_op_pdfx_on && d.e_270
        put resultCode(d.SetOCGContext()) && resultCode(d.Export()) && resultCode(d.GetBitmap(7))
        d.Destroy()
        d.Destroy()
        put voidP(d.GetBitmap(doc.Page[1]))
    """, quiet=True)
    assert lines == ["92.0000", "150.0000", "92.0000", "92.0000", "92.0000", "800407D5 800407D5 6 2 3",
                     "800407E5 800407E5 800407E5", "1"], lines


def check_failures():
    """Each fails with its reason, and leaves no file behind, nor changes the one there."""
    fixture()
    Path("kept.png").write_bytes(b"old")
    Path("folder").mkdir()
    before = sorted(Path().iterdir())
    outcome = run(PRELUDE + """
        p = doc.Page[1]
        d.Export(p, "kept.png", "GIF")
        d.Export(p, "missing/page.png")
        d.Export(p, "folder")
        d.Export(p, "")
        objects = xtra("ObjSet").new()
        d.Export(p, "kept.png", "JPEG", objects.CreateNumber(80))
        d.SetImageSize(0, 0)
        d.SetImageSize(-5, 10)
        d.SetImageSize(20000, 20000)
        d.RasterizerType = d.e_GDIPlus
        d.DPI = 0
        d.Rotate = 4
        d.PageBox = 5
        d.Overprint = 3
        d.DPI = 200000
        d.Export(p, "kept.png")
        put voidP(d.GetBitmap(p, 7))
        d.DPI = 72
        d.GetBitmap(p, d.e_rgba, 1)
    """)
    assert outcome.code == 0 and outcome.out == "1\n", outcome
    reasons = [line.split("warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert reasons == [
        "VEZ_PDFDrawExport: there is no image format 'GIF': PNG, JPEG, TIFF, BMP and RAW are",
        "VEZ_PDFDrawExport: cannot write 'missing/page.png': there is no such folder",
        "VEZ_PDFDrawExport: cannot write 'folder': it is a folder",
        "VEZ_PDFDrawExport: the path is empty",
        "VEZ_PDFDrawExport: the encoder parameters must be a dictionary",
        "VEZ_PDFDrawSetImageSize: an image size needs a width or a height",
        "VEZ_PDFDrawSetImageSize: an image size cannot be negative",
        "VEZ_PDFDrawSetImageSize: an image of 20000 x 20000 pixels is too large",
        "VEZ_PDFDrawSetRasterizerType: there is no GDI+ rasterizer here: pages are drawn by the built-in one",
        "VEZ_PDFDrawSetDPI: a resolution must be a positive number of dots per inch",
        "VEZ_PDFDrawSetRotate: there is no rotation 4",
        "VEZ_PDFDrawSetPageBox: there is no page box 5",
        "VEZ_PDFDrawSetOverprint: there is no overprint mode 3",
        "VEZ_PDFDrawExport: the page would be 277778 x 138889 pixels, more than 268435456 in all",
        "VEZ_PDFDrawGetBitmap: there is no pixel format 7: e_rgba to e_cmyk are 0 to 6",
    ], reasons
    assert Path("kept.png").read_bytes() == b"old"
    assert sorted(Path().iterdir()) == before
    assert not any(Path("folder").iterdir())


def test():
    check_formats()
    check_like_poppler()
    check_options()
    check_options_that_differ()
    check_draw_in_rect()
    check_members()
    check_failures()
