"""Enhanced metafiles both ways: a metafile written here, drawn into a document (its shapes, transforms, clip,
bitmap and text, found where they belong and extractable); pages written as metafiles and read back, here and by
emf2svg-conv, compared with pdftoppm's picture of the page; the names of the files; and metafiles that are damaged,
each failing with its reason and leaving the document as it was."""

import struct
import subprocess
from pathlib import Path

from harness import ok, run, write_pdf

HEADER, EOF, POLYGON16, SETMAPMODE, SETBKMODE, SAVEDC, RESTOREDC = 1, 14, 86, 17, 18, 33, 34
SETWORLDTRANSFORM, SELECTOBJECT, CREATEPEN, CREATEBRUSH, ELLIPSE, RECTANGLE = 35, 37, 38, 39, 42, 43
MOVETOEX, LINETO, INTERSECTCLIPRECT, STRETCHDIBITS, CREATEFONT, EXTTEXTOUTW = 27, 54, 30, 81, 82, 84
BEGINPATH, ENDPATH, WIDENPATH, SELECTCLIPPATH, FILLRGN = 59, 60, 66, 67, 71
NULL_PEN, GRAY_BRUSH = 0x80000008, 0x80000002


def record(kind, *fields, data=b""):
    body = struct.pack(f"<{len(fields)}I", *(f & 0xFFFFFFFF for f in fields)) + data
    body += b"\0" * (-len(body) % 4)
    return struct.pack("<II", kind, 8 + len(body)) + body


def metafile(records, frame=(0, 0, 5000, 2500)):
    """A metafile of a reference device of 1000 pixels over 250 mm each way (4 pixels a millimetre), whose frame
    is in hundredths of a millimetre: by default 200 x 100 pixels, 141.7 x 70.9 points."""
    body = b"".join(records) + record(EOF, 0, 16, 20)
    size = 108 + len(body)
    header = struct.pack("<II4i4iIIIIHHIII2i2iIII2i", HEADER, 108, 0, 0, 199, 99, *frame, 0x464D4520, 0x10000,
                         size, len(records) + 2, 4, 0, 0, 0, 0, 1000, 1000, 250, 250, 0, 0, 0, 250000, 250000)
    return header + body


def text_record(x, y, text):
    chars = text.encode("utf-16-le")
    offset = 76
    return record(EXTTEXTOUTW, 0, 0, -1, -1, 1, 0, 0, x, y, len(text), offset, 0, 0, 0, -1, -1, 0,
                  data=chars)


def font_record(index, height, face):
    name = face.encode("utf-16-le").ljust(64, b"\0")
    logfont = struct.pack("<5i8B", height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + name
    return record(CREATEFONT, index, data=logfont)


def bitmap_record(x, y, w, h, rows):
    """A 24-bit bitmap of `rows` (top first, each a list of RGB triples) stretched over (x, y, w, h) pixels."""
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    bits = b"".join(bytes(c for r, g, b in row for c in (b, g, r)).ljust(stride, b"\0") for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 0, 0, 0, 0)
    return record(STRETCHDIBITS, x, y, x + w, y + h, x, y, 0, 0, width, height, 80, 40, 120, len(bits), 0,
                  0x00CC0020, w, h, data=info + bits)


def rle_record(x, y, w, h):
    """A 4 x 2 bitmap, run-length encoded with 8 bits a pixel: its top row magenta then green, its bottom green."""
    palette = struct.pack("<3I", 0xFFFFFF, 0x00FF00, 0xFF00FF)
    bits = bytes([4, 1, 0, 0, 2, 2, 2, 1, 0, 0, 0, 1])  # rows from the bottom; end of line; end of bitmap
    info = struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 8, 1, len(bits), 0, 0, 3, 0) + palette
    return record(STRETCHDIBITS, x, y, x + w, y + h, x, y, 0, 0, 4, 2, 80, len(info), 80 + len(info), len(bits), 0,
                  0x00CC0020, w, h, data=info + bits)


def drawing():
    """A red square; a blue disc through a world transform of scale 2; a green polygon clipped to a square; a
    thick black line; a red rectangle clipped to the outline of a thick line; a 2 x 2 bitmap and one run-length
    encoded; text; a region filled with a stock brush; and a record of an unknown type, which is skipped."""
    return metafile([
        record(SETBKMODE, 1),
        record(CREATEBRUSH, 1, 0, 0x0000FF, 0), record(SELECTOBJECT, 1), record(SELECTOBJECT, NULL_PEN),
        record(RECTANGLE, 10, 10, 60, 60),
        record(999, 1, 2, 3),
        record(SAVEDC),
        record(SETWORLDTRANSFORM, data=struct.pack("<6f", 2, 0, 0, 2, 0, 0)),
        record(CREATEBRUSH, 2, 0, 0xFF0000, 0), record(SELECTOBJECT, 2),
        record(ELLIPSE, 35, 5, 55, 25),
        record(RESTOREDC, -1),
        record(SAVEDC),
        record(INTERSECTCLIPRECT, 120, 10, 150, 40),
        record(CREATEBRUSH, 3, 0, 0x00C000, 0), record(SELECTOBJECT, 3),
        record(POLYGON16, 115, 5, 190, 60, 4, data=struct.pack("<8h", 115, 5, 190, 5, 190, 60, 115, 60)),
        record(RESTOREDC, -1),
        record(CREATEPEN, 4, 0, 6, 0, 0), record(SELECTOBJECT, 4),
        record(MOVETOEX, 10, 92), record(LINETO, 100, 92),
        record(SAVEDC),
        record(CREATEPEN, 6, 0x200, 8, 0, 0), record(SELECTOBJECT, 6),
        record(BEGINPATH), record(MOVETOEX, 110, 55), record(LINETO, 140, 55), record(ENDPATH),
        record(WIDENPATH), record(SELECTCLIPPATH, 5),
        record(SELECTOBJECT, NULL_PEN), record(CREATEBRUSH, 7, 0, 0x0000FF, 0), record(SELECTOBJECT, 7),
        record(RECTANGLE, 100, 45, 145, 70),
        record(RESTOREDC, -1),
        bitmap_record(150, 60, 40, 30, [[(0, 0, 0), (255, 255, 0)], [(0, 255, 255), (255, 0, 255)]]),
        rle_record(152, 42, 32, 16),
        font_record(5, -14, "Helvetica"), record(SELECTOBJECT, 5),
        text_record(10, 64, "Hello EMF"),
        # A region of one rectangle, filled with a stock brush: bounds, data size, brush, then the region.
        record(FILLRGN, 115, 78, 140, 98, 48, GRAY_BRUSH, 32, 1, 1, 16, 115, 78, 140, 98, 115, 78, 140, 98),
    ])


def picture(pdf, page=1, dpi=72):
    """(width, height, RGB bytes) of a page."""
    ppm = subprocess.run(["pdftoppm", "-r", str(dpi), "-f", str(page), "-l", str(page), str(pdf)],
                         capture_output=True, check=True).stdout
    _, width, height, rest = ppm.split(maxsplit=3)
    width, height = int(width), int(height)
    return width, height, rest[-width * height * 3:]


def pixel(shot, x, y):
    width, _, data = shot
    at = (int(y) * width + int(x)) * 3
    return tuple(data[at:at + 3])


def near(color, expected, slack=40):
    return all(abs(a - b) <= slack for a, b in zip(color, expected))


def convert_in(*names, pages_first=0):
    """A document of `pages_first` blank pages, then each metafile drawn into it, saved as in.pdf: the page count
    and what the script warned."""
    lines = "\n".join(f'c.FromEmf(doc, "{name}")' for name in names)
    outcome = run(f"""xtra("PDFEngine").new().Initialize()
c = xtra("Convert").new()
doc = xtra("PDFDoc").new()
repeat with i = 1 to {pages_first}
  doc.AddPage(100, 100)
end repeat
{lines}
put doc.PageCount
expect(doc.Save("in.pdf") = 1, "saved")
""")
    assert outcome.code == 0, outcome
    return int(outcome.out.split()[-1]), outcome.err


def check_drawing():
    Path("drawing.emf").write_bytes(drawing())
    count, err = convert_in("drawing.emf")
    assert count == 1 and not err, err
    info = subprocess.run(["pdfinfo", "in.pdf"], capture_output=True, text=True, check=True).stdout
    assert "141.73 x 70.87 pts" in info, info
    text = subprocess.run(["pdftotext", "in.pdf", "-"], capture_output=True, text=True, check=True).stdout
    assert "Hello EMF" in text, text
    shot = picture("in.pdf", dpi=144)
    at = lambda x, y: pixel(shot, x * 1.4173, y * 1.4173)  # from the metafile's pixels, at 144 dpi
    probes = [((35, 35), (255, 0, 0), "the red square"),
              ((90, 30), (0, 0, 255), "the disc, at twice its size"),
              ((135, 25), (0, 192, 0), "the polygon within the clip"),
              ((170, 25), (255, 255, 255), "the polygon outside the clip"),
              ((140, 50), (255, 255, 255), "the polygon after the clip was restored"),
              ((55, 92), (0, 0, 0), "the line"),
              ((125, 56), (255, 0, 0), "the rectangle within the line's outline"),
              ((125, 65), (255, 255, 255), "the rectangle outside the line's outline"),
              ((105, 56), (255, 255, 255), "the rectangle beyond the line's flat end"),
              ((160, 67), (0, 0, 0), "the bitmap's top left"),
              ((180, 67), (255, 255, 0), "the bitmap's top right"),
              ((160, 82), (0, 255, 255), "the bitmap's bottom left"),
              ((158, 45), (255, 0, 255), "the encoded bitmap's top left"),
              ((180, 45), (0, 255, 0), "the encoded bitmap's top right"),
              ((158, 55), (0, 255, 0), "the encoded bitmap's bottom row"),
              ((128, 88), (128, 128, 128), "the region, in the stock grey brush")]
    for (x, y), expected, what in probes:
        assert near(at(x, y), expected), (what, at(x, y))


def fixture(path="pages.pdf"):
    """Page 1, 200 x 150: text, a filled and a stroked path, an image, a disc clipping a square, a shading and a
    half-transparent square. Page 2, 100 x 100: a green square."""
    side = 32
    image = bytes(v for y in range(side) for x in range(side) for v in (x * 8, y * 8, 128))
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Contents 5 0 R /Resources << /Font << /F1 7 0 R >>"
        " /XObject << /Im 8 0 R >> /Shading << /Sh 9 0 R >> /ExtGState << /Half << /ca 0.5 >> >> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        ("<< >>", "BT /F1 18 Tf 10 124 Td (Quire pages) Tj ET "
                  "1 0 0 rg 10 10 40 40 re f 0 0 1 RG 4 w 60 10 m 100 50 l 140 10 l S "
                  "q 50 0 0 50 145 65 cm /Im Do Q "
                  "q 30 80 m 30 91 21 100 10 100 c -1 100 -10 91 -10 80 c -10 69 -1 60 10 60 c 21 60 30 69 30 80 c"
                  " W n 0 0 1 rg -20 50 60 60 re f Q "
                  "q 60 60 40 40 re W n /Sh sh Q "
                  "q /Half gs 0 0.5 0 rg 110 70 30 30 re f Q"),
        ("<< >>", "0 0.6 0 rg 20 20 60 60 re f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        (f"<< /Type /XObject /Subtype /Image /Width {side} /Height {side} /ColorSpace /DeviceRGB"
         " /BitsPerComponent 8 >>", image),
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [60 0 100 0] /Extend [true true]"
        " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 1] /N 1 >> >>",
    ])


def record_types(path):
    data, types, at = Path(path).read_bytes(), set(), 0
    while at + 8 <= len(data):
        kind, size = struct.unpack_from("<II", data, at)
        types.add(kind)
        at += size
    return types


def difference(a, b):
    assert a[:2] == b[:2], (a[:2], b[:2])
    return sum(abs(x - y) for x, y in zip(a[2], b[2])) / len(a[2])


def check_round_trip():
    fixture()
    ok("""xtra("PDFEngine").new().Initialize()
c = xtra("Convert").new()
doc = xtra("PDFDoc").new().New("pages.pdf")
c.ToEmf(doc, "all.emf")
c.ToEmfPage(doc.GetPage(2), "second.emf")
""")
    assert not Path("all.emf").exists() and Path("all_1.emf").exists() and Path("all_2.emf").exists()
    assert Path("second.emf").exists()
    types = record_types("all_1.emf")
    # Text as glyph outlines, filled; the image and what a metafile cannot say (the shading, the transparency)
    # as bitmaps; the disc as a clip path.
    assert {62, 64, 67, 81, 114} <= types and 84 not in types, types
    count, err = convert_in("all_1.emf", "all_2.emf", "second.emf")
    assert count == 3 and not err, err
    for page, original in ((1, 1), (2, 2), (3, 2)):
        back, before = picture("in.pdf", page, dpi=100), picture("pages.pdf", original, dpi=100)
        assert difference(back, before) < 4, (page, difference(back, before))
    shot = picture("in.pdf", 1, dpi=100)
    probe = lambda x, y: pixel(shot, x * 100 / 72, (150 - y) * 100 / 72)
    assert near(probe(80, 80), pixel(picture("pages.pdf", 1, dpi=100), 80 * 100 / 72, 70 * 100 / 72), 24)
    assert near(probe(125, 85), (128, 191, 128)), probe(125, 85)  # half of green over white


def other_reader(emf, width, height):
    """A metafile as programs that we did not write draw it: emf2svg-conv, then rsvg-convert, then pdftoppm at
    `width` by `height` pixels."""
    subprocess.run(["emf2svg-conv", "-i", emf, "-o", "other.svg"], check=True, capture_output=True)
    subprocess.run(["rsvg-convert", "-f", "pdf", "-o", "other.pdf", "other.svg"], check=True)
    ppm = subprocess.run(["pdftoppm", "-scale-to-x", str(width), "-scale-to-y", str(height), "other.pdf"],
                         capture_output=True, check=True).stdout
    return width, height, ppm[-width * height * 3:]


def check_blending():
    """Yellow blended by multiplying over black words, once in the page and once as a highlight annotation that
    has no appearance of its own: the words stay under the yellow, as in the page."""
    write_pdf("blend.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >>"
        " /ExtGState << /M << /BM /Multiply >> >> >> /Annots [<< /Type /Annot /Subtype /Highlight"
        " /Rect [5 12 120 42] /F 4 /C [1 1 0] /QuadPoints [5 42 120 42 5 12 120 12] >>] >>",
        ("<< >>", "BT /F1 24 Tf 10 60 Td (HELLO) Tj 0 -40 Td (WORLD) Tj ET q /M gs 1 1 0 rg 5 55 110 28 re f Q"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ])
    ok("""xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New("blend.pdf")
xtra("Convert").new().ToEmfPage(doc.GetPage(1), "blend.emf")
""")
    page, drawn = picture("blend.pdf", dpi=144), other_reader("blend.emf", 400, 200)
    for top in 34, 114:  # HELLO, then WORLD, in pixels from the top
        def count(shot, test):
            return sum(1 for y in range(top, top + 52) for x in range(12, 230) if test(pixel(shot, x, y)))
        dark = lambda c: max(c) < 90
        yellow = lambda c: c[0] > 200 and c[1] > 200 and c[2] < 90
        assert count(drawn, dark) > 0.6 * count(page, dark) > 300, (top, count(drawn, dark), count(page, dark))
        assert count(drawn, yellow) > 0.8 * count(page, yellow) > 3000, (top, count(drawn, yellow))
    assert difference(drawn, page) < 6, difference(drawn, page)


def check_damaged():
    good = drawing()
    polygon_at = good.index(struct.pack("<II", POLYGON16, 8 + 20 + 16))
    bitmap_at = good.index(struct.pack("<I", STRETCHDIBITS))
    text_at = good.index(struct.pack("<I", EXTTEXTOUTW))
    patch = lambda at, value: good[:at] + struct.pack("<I", value) + good[at + 4:]
    cases = [
        (good[:len(good) // 2], "truncated"),
        (good[:-20], "truncated"),
        (good[:60], "too short to be a metafile"),
        (b"%PDF-1.7\n" + good[9:], "no enhanced metafile"),
        (patch(112, 0x7FFFFFF0), "runs past the end of the file"),
        (patch(112, 6), "a size (6) that no record has"),
        (patch(4, 0x1000000), "header has a size"),
        (patch(polygon_at + 24, 0x40000000), "too short"),
        (patch(bitmap_at + 80 + 4, 0x7FFFFFFF), "too many pixels"),
        (patch(bitmap_at + 80 + 8, 2000), "fewer bitmap bytes"),
        (patch(bitmap_at + 56, 0xFFFFFFF0), "too short"),
        (patch(text_at + 44, 0x7FFFFFFF), "more characters"),
        (patch(text_at + 48, 0xFFFFFFFC), "too short"),
        (patch(32, 0)[:16] + struct.pack("<i", -1) + patch(32, 0)[20:], "no page"),  # nor frame nor bounds
    ]
    for n, (data, reason) in enumerate(cases):
        Path(f"bad{n}.emf").write_bytes(data)
    count, err = convert_in(*(f"bad{n}.emf" for n in range(len(cases))), pages_first=1)
    assert count == 1, err
    warnings = [line for line in err.splitlines() if "warning" in line]
    assert len(warnings) == len(cases), err
    for line, (_, reason) in zip(warnings, cases):
        assert reason in line, (reason, line)


def test():
    check_drawing()
    check_round_trip()
    check_blending()
    check_damaged()
