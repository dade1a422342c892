"""Images from files and samples, placed on a page and read back by poppler; their masks, exports and decoded
pixels."""

import re
import struct
import subprocess
import zlib
from pathlib import Path

from harness import ok, qpdf_check, run, write_pdf

HEAD = 'xtra("PDFEngine").new().Initialize()\n'


def png(path, width, rows, color_type):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, len(rows), 8, color_type, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + bytes(row) for row in rows))
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def bmp(path, width, rows):
    """24-bit, bottom-up, rows padded to four bytes."""
    stride = (width * 3 + 3) & ~3
    pixels = b"".join(bytes(c for rgb in zip(*[iter(row)] * 3) for c in rgb[::-1]).ljust(stride, b"\0")
                      for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, len(rows), 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    Path(path).write_bytes(header + info + pixels)


def gif(path, width, rows, palette):
    """Two colours; every code follows a clear code, so that the code width stays 3 bits."""
    bits, count = 0, 0
    out = bytearray()
    for code in [4] + [c for index in (i for row in rows for i in row) for c in (index, 4)] + [5]:
        bits |= code << count
        count += 3
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255)) + b"\0"
    screen = struct.pack("<6sHHBBB", b"GIF89a", width, len(rows), 0x80, 0, 0) + bytes(palette)
    image = struct.pack("<BHHHHB", 0x2C, 0, 0, width, len(rows), 0) + b"\x02" + blocks
    Path(path).write_bytes(screen + image + b"\x3B")


def tiff(path, width, rows):
    """Uncompressed RGB, one strip."""
    data = b"".join(bytes(row) for row in rows)
    entries = [(256, 3, width), (257, 3, len(rows)), (258, 3, 8), (259, 3, 1), (262, 3, 2), (273, 4, 8),
               (277, 3, 3), (278, 3, len(rows)), (279, 4, len(data))]
    ifd_at = 8 + len(data)
    ifd = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
        for tag, kind, value in entries) + b"\0\0\0\0"
    # BitsPerSample of three samples wants three values; one, as here, is read for all of them.
    Path(path).write_bytes(b"II*\0" + struct.pack("<I", ifd_at) + data + ifd)


RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)


def page_pdf(path, extra_objects=()):
    """A page that draws the image /Im0 over its whole 100 by 100 points; object 4 stands in for it."""
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im0 4 0 R >> >>"
        " /Contents 5 0 R >>",
        ("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>",
         b"\x80"),
        ("<< >>", b"q 100 0 0 100 0 0 cm /Im0 Do Q"),
        *extra_objects,
    ])


def place(image_expression, out="placed.pdf", more=""):
    """Makes the image in page.pdf and draws it on the page; answers what the script printed."""
    return ok(HEAD + f"""doc = xtra("PDFDoc").new().New("page.pdf")
img = {image_expression}
expect(img.IsValid, "a valid image")
doc.Page[1].ResourceDict.Get("XObject").Put("Im0", img.SDFObj)
{more}
expect(doc.Save("{out}") = 1, "saved")
""")


def render(path):
    """The page at 10 pixels to the 100 points, as rows of (r, g, b)."""
    ppm = subprocess.run(["pdftoppm", "-r", "7.2", "-singlefile", str(path)], capture_output=True, check=True).stdout
    magic, width, height, depth, data = ppm.split(maxsplit=4)
    assert magic == b"P6" and depth == b"255", ppm[:20]
    width, height = int(width), int(height)
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def near(a, b, slack=24):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


def image_list(path):
    """pdfimages' rows: type, width, height, color, comp, bpc, enc."""
    listed = subprocess.run(["pdfimages", "-list", str(path)], capture_output=True, text=True, check=True).stdout
    return [line.split()[2:9] for line in listed.splitlines()[2:]]


def check_files():
    left_right = [list(RED * 2 + BLUE * 2)] * 4  # Red on the left, blue on the right.
    png("rgb.png", 4, left_right, 2)
    bmp("rgb.bmp", 4, left_right)
    tiff("rgb.tif", 4, left_right)
    gif("two.gif", 4, [[0, 0, 1, 1]] * 4, RED + BLUE)
    page_pdf("page.pdf")
    for name in ("rgb.png", "rgb.bmp", "rgb.tif", "two.gif"):
        place(f'xtra("PDFImage").new().Create(doc, "{name}")')
        assert qpdf_check("placed.pdf")[0], name
        kind, width, height, color, comp, bpc, enc = image_list("placed.pdf")[0]
        assert (kind, width, height, bpc) == ("image", "4", "4", "8"), (name, image_list("placed.pdf"))
        assert enc != "jpeg", name
        pixels = render("placed.pdf")
        assert near(pixels[5][2], RED) and near(pixels[5][7], BLUE), (name, pixels[5])

    # Transparency becomes a soft mask: the green half shows, the clear half leaves the white page.
    png("rgba.png", 2, [[*GREEN, 255, *GREEN, 0]] * 2, 6)
    place('xtra("PDFImage").new().Create(doc, "rgba.png")',
          more='expect(img.SoftMask.Kind = "stream", "a soft mask")')
    assert [row[0] for row in image_list("placed.pdf")] == ["image", "smask"], image_list("placed.pdf")
    pixels = render("placed.pdf")
    assert near(pixels[5][2], GREEN) and near(pixels[5][7], (255, 255, 255)), pixels[5]


def check_jpeg():
    """A JPEG file is kept byte for byte: in the document, and by `Export`."""
    page_pdf("page.pdf")
    ok(HEAD + """doc = xtra("PDFDoc").new().New("page.pdf")
draw = xtra("PDFDraw").new().New(20)
draw.Export(doc.Page[1], "page.jpg", "JPEG")
""")
    jpeg = Path("page.jpg").read_bytes()
    assert jpeg[:2] == b"\xff\xd8", jpeg[:4]
    lines = place('xtra("PDFImage").new().Create(doc, "page.jpg")',
                  more='put img.Export("exported")\nput img.ExportAsPng("again.png")\nput img.ExportAsTiff("again.tif")')
    assert lines == ["1", "1", "1"], lines
    assert image_list("placed.pdf")[0][6] == "jpeg", image_list("placed.pdf")
    assert Path("exported").read_bytes() == jpeg
    assert Path("again.png").read_bytes()[:4] == b"\x89PNG"
    assert Path("again.tif").read_bytes()[:4] == b"II*\0"


SAMPLES = bytes(RED + BLUE + GREEN + (255, 255, 255))  # 2 by 2, RGB, 8 bits


def check_samples():
    """Raw samples, from a stream of the document read through a `FilterReader`."""
    page_pdf("page.pdf", [(f"<< /Length {len(SAMPLES)} >>", SAMPLES.decode("latin-1")),
                          ("<< >>", "\x10\x20")])
    make = """doc = xtra("PDFDoc").new().New("page.pdf")
stream = doc.SDFDoc.GetObj(6).Data
data = xtra("FilterReader").new().New(stream)
rgb = xtra("PDFColorSpace").new().CreateDeviceRGB()
"""
    lines = ok(HEAD + make + """img = xtra("PDFImage").new().Create(doc, data, 2, 2, 8, rgb)
put img.ImageWidth && img.ImageHeight && img.BitsPerComponent && img.ComponentNum && img.ImageDataSize
put img.SDFObj.Get("Filter").Value
doc.Page[1].ResourceDict.Get("XObject").Put("Im0", img.SDFObj)
expect(doc.Save("placed.pdf") = 1, "saved")
decoded = xtra("PDFImage2RGB").new().New(img)
pixels = decoded.FilterReader
line = ""
repeat with i = 1 to 12
  line = line && pixels.Get()
end repeat
put line && pixels.Get()
put img.ImageData.Size
""")
    assert lines[0] == "2 2 8 3 12", lines
    assert lines[1] == "FlateDecode", lines
    assert lines[2].split() == [str(v) for v in SAMPLES] + ["-1"], lines[2]
    assert lines[3] == "12", lines
    pixels = render("placed.pdf")
    assert near(pixels[2][2], RED) and near(pixels[2][7], BLUE) and near(pixels[7][2], GREEN), pixels[2]

    # Each refused: too few bytes, a depth that images do not have, a pattern space; nothing is made.
    for width, bits, space in ((3, 8, "rgb"), (2, 3, "rgb"), (2, 8, 'rgb.CreatePattern()')):
        outcome = run(HEAD + make + f"""img = xtra("PDFImage").new().Create(doc, data, {width}, 2, {bits}, {space})
expect(voidP(img), "no image")
""")
        assert outcome.code == 0 and "warning" in outcome.err, outcome


def check_masks_and_rgba():
    """A soft mask set on an image; the RGBA filter gives its alpha, premultiplied when asked."""
    page_pdf("page.pdf", [(f"<< /Length {len(SAMPLES)} >>", SAMPLES.decode("latin-1")),
                          ("<< /Length 4 >>", "\xff\x80\x00\xff")])
    lines = ok(HEAD + """doc = xtra("PDFDoc").new().New("page.pdf")
sdf = doc.SDFDoc
on samples sdf, number, space, reader
  data = sdf.GetObj(number).Data
  reader = xtra("FilterReader").new().New(data)
  return xtra("PDFImage").new().Create(sdf, reader, 2, 2, 8, space)
end
img = samples(sdf, 6, xtra("PDFColorSpace").new().CreateDeviceRGB())
mask = samples(sdf, 7, xtra("PDFColorSpace").new().CreateDeviceGray())
img.SoftMask = mask
expect(img.SoftMask.ObjNum = mask.SDFObj.ObjNum, "the soft mask set")
expect(resultCode(img.SetMask(mask)) = "0", "a call that fails is VOID")
expect(voidP(img.Mask.Value), "no stencil mask: a gray image is none")
on bytes filter, count
  f = filter.FilterReader
  line = ""
  repeat with i = 1 to count
    line = line && f.Get()
  end repeat
  return line
end
put bytes(xtra("PDFImage2RGBA").new().New(img), 8)
put bytes(xtra("PDFImage2RGBA").new().New(img, 1), 8)
put bytes(xtra("PDFImage2RGBA").new().New(img, "1"), 8)
""")
    assert lines[0].split() == ["255", "0", "0", "255", "0", "0", "255", "128"], lines
    assert lines[1].split() == ["255", "0", "0", "255", "0", "0", "128", "128"], lines
    assert lines[2] == lines[0], lines


def check_mask_kinds():
    """Alpha from a colour key, from a stencil mask (0 paints), and of an image mask itself (black where it paints)."""
    gray = "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8"
    write_pdf("masks.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>", "<< >>",
        (gray + " /Mask [16 16] >>", "\x10\x80"),
        (gray + " /Mask 6 0 R >>", "\x10\x80"),
        ("<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true /BitsPerComponent 1 >>", "\x40"),
    ])
    lines = ok(HEAD + """doc = xtra("PDFDoc").new().New("masks.pdf")
repeat with n in [4, 5, 6]
  f = xtra("PDFImage2RGBA").new().New(doc.SDFDoc.GetObj(n))
  r = f.FilterReader
  line = ""
  repeat with i = 1 to 8
    line = line && r.Get()
  end repeat
  put line
end repeat
""")
    alphas = [[int(v) for v in line.split()][3::4] for line in lines]
    assert alphas == [[0, 255], [255, 0], [255, 0]], lines
    assert lines[1].split()[:3] == ["16"] * 3 and lines[2].split()[:3] == ["0"] * 3, lines


def check_filter_members():
    """The decoding filters are of the family: `New` takes only their three classes, a refused attachment leaves the
    argument its owner, and `GetFilter` passes the ownership on."""
    page_pdf("page.pdf")
    lines = ok(HEAD + """doc = xtra("PDFDoc").new().New("page.pdf")
image = doc.SDFDoc.GetObj(4)
put resultCode(xtra("PDFImage2RGB").new().New(5)) && resultCode(xtra("PDFImage2RGB").new().New()) \
  && resultCode(xtra("PDFImage2RGBA").new().New(xtra("PDFRect").new()))
f = xtra("PDFImage2RGB").new().New(image)
put resultCode(f.AttachFilter(5)) && resultCode(f.AttachFilter(xtra("PDFRect").new()))
f.AttachFilter(f)
put f.Size && f.Name && f.CanSeek
g = xtra("PDFImage2RGBA").new().New(xtra("PDFImage").new().New(image))
g.AttachFilter(xtra("MemoryFilter").new().New(0, 0))
put g.AttachedFilter.Name && g.Size
h = f.Filter
f.Destroy()
put h.Size
""", quiet=True)
    assert lines == ["800407E5 800407E5 800407E5", "800407E5 800407E5", "3 PDFImage2RGB 1", "MemoryFilter 4", "3"], lines


def check_element():
    """The image element of a page, read by an `ElementReader`, decoded; after `End` it is no longer there."""
    page_pdf("page.pdf")
    lines = ok(HEAD + """doc = xtra("PDFDoc").new().New("page.pdf")
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
found = VOID
e = reader.Next
repeat while objectP(e)
  if e.Type = e.e_image then found = e
  e = reader.Next
end repeat
f = xtra("PDFImage2RGB").new().New(found)
r = f.FilterReader
put r.Get() && r.Get() && r.Get() && r.Get()
g = xtra("PDFImage2RGBA").new().New(found, 1)
put g.Size
reader.End()
put voidP(xtra("PDFImage2RGB").new().New(found))
""", quiet=True)
    assert lines == ["128 128 128 -1", "4", "1"], lines


def check_members():
    # Object 6: an image whose samples, by its size, would take 2^65 bytes.
    page_pdf("page.pdf", [("<< /Type /XObject /Subtype /Image /Width 2000000000 /Height 2000000000"
                           " /ColorSpace /DeviceCMYK /BitsPerComponent 16 >>", b"")])
    lines = ok(HEAD + """doc = xtra("PDFDoc").new().New("page.pdf")
blank = xtra("PDFImage").new()
put blank.IsValid && resultCode(xtra("PDFImage").new().New(5)) && resultCode(blank.Create(doc, 7))
put resultCode(blank.Create(doc))
im = blank.New(doc.SDFDoc.GetObj(4))
copy = blank.New(im)
expect(copy.Pointer <> im.Pointer and copy.SDFObj.ObjNum = im.SDFObj.ObjNum, "a copy of the same image")
put im.ImageWidth && im.ComponentNum && im.IsImageMask && im.ImageRenderingIntent && im.e_ascii_hex && im.e_none
put voidP(im.SoftMask.Value) && voidP(im.DecodeArray.Value)
put im.ExportAsPng("") && im.Export("no/such/folder/x")
expect(voidP(blank.New(doc.SDFDoc.GetObj(3))), "a page is no image")
put voidP(blank.New(doc.SDFDoc.GetObj(6)).ImageDataSize)
""", quiet=True)
    assert lines == ["0 800407E5 800407E5", "800407E5", "1 1 0 1 6 0", "1 1", "0 -1", "1"], lines


def netpbm(data):
    """The samples of a binary PGM or PPM of 8 or 16 bits, whose header may hold comments."""
    header = re.match(rb"(P[56])\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(255|65535)\s", data)
    assert header, data[:40]
    count = int(header[2]) * int(header[3]) * (3 if header[1] == b"P6" else 1)
    if header[4] == b"255":
        return list(data[header.end():header.end() + count])
    return list(struct.unpack(f">{count}H", data[header.end():header.end() + 2 * count]))


JPX = HEAD + """doc = xtra("PDFDoc").new().New("jpx.pdf")
on samples filter
  r = xtra("FilterReader").new().New(filter)
  out = []
  b = r.Get()
  repeat while b >= 0
    out.append(b)
    b = r.Get()
  end repeat
  return out
end
repeat with n in [4, 5]
  img = xtra("PDFImage").new().New(doc.SDFDoc.GetObj(n))
  put img.ImageDataSize && img.ComponentNum && img.BitsPerComponent
  put samples(img.ImageData)
end repeat
reader = xtra("ElementReader").new()
reader.Begin(doc.Page[1])
e = reader.Next
repeat while objectP(e)
  if e.Type = e.e_image then put e.ImageDataSize && samples(e.ImageData)
  e = reader.Next
end repeat
"""


def check_jpx():
    """JPEG 2000 images made by OpenJPEG's encoder, one RGB with its space given and one gray of 16 bits that leaves
    space and depth to its data: their data is the samples that OpenJPEG's decoder gives, in 8 bits, as many as
    `ImageDataSize` says."""
    width, height = 16, 8
    rgb = bytes((x * 37 + y * 11) % 256 for y in range(height) for x in range(width) for _ in range(3))
    rgb = bytes(v ^ (i % 3) * 85 for i, v in enumerate(rgb))
    gray = bytes((x * 29 + y * 53) % 256 for y in range(height) for x in range(width))
    Path("rgb.ppm").write_bytes(b"P6\n%d %d\n255\n" % (width, height) + rgb)
    # Each 16-bit sample is its 8-bit one times 257, which any reduction to 8 bits takes back.
    Path("gray.pgm").write_bytes(b"P5\n%d %d\n65535\n" % (width, height) + struct.pack(f">{len(gray)}H",
                                                                                         *(v * 257 for v in gray)))
    expected = []
    for stem, source in (("rgb", "rgb.ppm"), ("gray", "gray.pgm")):
        subprocess.run(["opj_compress", "-n", "3", "-i", source, "-o", f"{stem}.j2k"], capture_output=True, check=True)
        decoded = f"{stem}.decoded{Path(source).suffix}"
        subprocess.run(["opj_decompress", "-i", f"{stem}.j2k", "-o", decoded], capture_output=True, check=True)
        expected.append(netpbm(Path(decoded).read_bytes()))
    assert expected == [list(rgb), [v * 257 for v in gray]]  # The encoder's default is lossless.
    expected[1] = [v >> 8 for v in expected[1]]
    write_pdf("jpx.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im0 4 0 R /Im1 5 0 R >> >>"
        " /Contents 6 0 R >>",
        (f"<< /Type /XObject /Subtype /Image /Width {width} /Height {height} /ColorSpace /DeviceRGB"
         " /BitsPerComponent 8 /Filter /JPXDecode >>", Path("rgb.j2k").read_bytes().decode("latin-1")),
        (f"<< /Type /XObject /Subtype /Image /Width {width} /Height {height} /Filter /JPXDecode >>",
         Path("gray.j2k").read_bytes().decode("latin-1")),
        ("<< >>", b"q 50 0 0 50 0 0 cm /Im0 Do Q q 50 0 0 50 50 50 cm /Im1 Do Q"),
    ])
    lines = ok(JPX, quiet=True)
    sizes = [width * height * 3, width * height]
    assert lines[0] == f"{sizes[0]} 3 8" and lines[2] == f"{sizes[1]} 1 8", lines
    assert [lines[1], lines[3]] == [str(samples) for samples in expected]  # PDFImage
    assert lines[4:] == [f"{size} {samples}" for size, samples in zip(sizes, expected)]  # Element


def test():
    check_files()
    check_jpx()
    check_jpeg()
    check_samples()
    check_masks_and_rgba()
    check_mask_kinds()
    check_filter_members()
    check_element()
    check_members()
