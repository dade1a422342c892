"""Fonts made in a document: the standard 14, TrueType fonts simple and composite, and Type 1 fonts; found by
file or by name. Pages that show text in them, their content written here, are judged by poppler (pdffonts,
pdftotext, pdftoppm) and qpdf; subsetting happens on saving, from the whole font each time."""

import re
import struct
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, run, write_pdf

# DejaVu Sans, as the machine has it: the file that fontconfig finds.
DEJAVU = Path(subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans:style=Book"], capture_output=True, text=True,
                             check=True).stdout)
CYRILLIC = "Привет, мир"
LATER = "Щука и ёж"

PROLOGUE = """xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
sdf = doc.SDFDoc
fonts = xtra("PDFFont").new()
-- The font dictionary made last: of the objects from number `first` on, the last font but a descendant font.
on lastFont sdf, first
  found = VOID
  repeat with i = first to first + 40
    o = sdf.GetObj(i)
    if not voidP(o) then
      if o.Kind = "dict" then
        if not voidP(o.Get("BaseFont")) and o.Get("Subtype").Value <> "CIDFontType2" then found = o
      end if
    end if
  end repeat
  return found
end
"""


def glyphs(data, text, at=0):
    """The glyph numbers of `text` in a TrueType font's bytes, whose table directory starts at `at`, from its (3, 1)
    cmap subtable of format 4."""
    tables = {data[at + 12 + 16 * i:at + 16 + 16 * i]: struct.unpack(">II", data[at + 20 + 16 * i:at + 28 + 16 * i])
              for i in range(struct.unpack(">H", data[at + 4:at + 6])[0])}
    base = tables[b"cmap"][0]
    subtables = {}
    for i in range(struct.unpack(">H", data[base + 2:base + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
        subtables[(platform, encoding)] = base + offset
    sub = subtables[(3, 1)]
    assert struct.unpack(">H", data[sub:sub + 2])[0] == 4
    count = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
    words = lambda start: struct.unpack(f">{count}H", data[start:start + 2 * count])
    ends, starts = words(sub + 14), words(sub + 16 + 2 * count)
    deltas, range_at = words(sub + 16 + 4 * count), sub + 16 + 6 * count
    ranges = words(range_at)

    def gid(c):
        for i in range(count):
            if starts[i] <= c <= ends[i]:
                if ranges[i] == 0:
                    return (c + deltas[i]) & 0xFFFF
                where = range_at + 2 * i + ranges[i] + 2 * (c - starts[i])
                return (struct.unpack(">H", data[where:where + 2])[0] + deltas[i]) & 0xFFFF
        return 0
    return [gid(ord(c)) for c in text]


def type1_files(name):
    """A Type 1 font of two glyphs, A and B (boxes), written as a .pfa and a .pfb."""
    def number(v):
        if -107 <= v <= 107:
            return bytes([v + 139])
        return bytes([(abs(v) - 108 >> 8) + (247 if v > 0 else 251), abs(v) - 108 & 0xFF])

    def encrypt(data, r):
        out = bytearray()
        for p in b"\0\0\0\0" + data:
            out.append(p ^ (r >> 8))
            r = ((out[-1] + r) * 52845 + 22719) & 0xFFFF
        return bytes(out)

    def glyph(width, height):  # hsbw, rmoveto, three rlineto, closepath, endchar
        ops = [0, width, 13, 50, 0, 21, width - 100, 0, 5, 0, height, 5, 100 - width, 0, 5, 9, 14]
        return encrypt(b"".join(number(v) if i not in (2, 5, 8, 11, 14, 15, 16) else bytes([v])
                                for i, v in enumerate(ops)), 4330)
    clear = (f"%!PS-AdobeFont-1.0: {name} 001.000\n11 dict begin\n/FontName /{name} def\n/PaintType 0 def\n"
             "/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/FontBBox {0 0 600 700} readonly def\n"
             "/Encoding StandardEncoding def\ncurrentdict end\ncurrentfile eexec\n").encode()
    private = (b"dup /Private 8 dict dup begin\n/RD {string currentfile exch readstring pop} executeonly def\n"
               b"/ND {noaccess def} executeonly def\n/NP {noaccess put} executeonly def\n/MinFeature {16 16} def\n"
               b"/password 5839 def\n/BlueValues [] def\n2 index /CharStrings 3 dict dup begin\n")
    for glyph_name, data in {".notdef": encrypt(bytes([139, 139 + 100, 13, 14]), 4330), "A": glyph(600, 700),
                             "B": glyph(500, 300)}.items():
        private += f"/{glyph_name} {len(data)} RD ".encode() + data + b" ND\n"
    private += (b"end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\n"
                b"mark currentfile closefile\n")
    secret, trailer = encrypt(private, 55665), (("0" * 64 + "\n") * 8 + "cleartomark\n").encode()
    Path(f"{name}.pfa").write_bytes(clear + secret.hex().encode() + b"\n" + trailer)
    segment = lambda kind, data: bytes([0x80, kind]) + len(data).to_bytes(4, "little") + data
    Path(f"{name}.pfb").write_bytes(segment(1, clear) + segment(2, secret) + segment(1, trailer) + b"\x80\x03")


def page_pdf(path, contents):
    """Pages that each show their content with the font /F1 of an empty font dictionary: object 3 + 2 * i for page
    i's fonts. The script puts the font there."""
    count = len(contents)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{4 + 3 * i} 0 R' for i in range(count))}] /Count {count} >>"]
    for i, content in enumerate(contents):
        objects += ["<< >>", f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents {5 + 3 * i} 0 R "
                    f"/Resources << /Font {3 + 3 * i} 0 R >> >>", ("<< >>", content.encode("latin-1"))]
    return write_pdf(path, objects)


def show(hex_codes, y=100):
    return f"BT /F1 24 Tf 20 {y} Td <{hex_codes}> Tj ET"


def cids(text):
    return "".join(f"{g:04X}" for g in glyphs(DEJAVU.read_bytes(), text))


def fonts_of(path):
    """pdffonts' table: name, type, encoding and embedded / subset / unicode per font."""
    out = subprocess.run(["pdffonts", str(path)], capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.splitlines()[2:]:
        match = re.match(r"(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$", line)
        assert match, line
        rows.append(match.groups())
    return rows


def text_of(path, page=None):
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return subprocess.run(["pdftotext", *pages, str(path), "-"], capture_output=True, text=True,
                          check=True).stdout.strip()


def ink(path, page):
    """How many pixels of the page pdftoppm paints dark."""
    subprocess.run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", "36", "-gray", "-singlefile", str(path), "p"],
                   check=True)
    data = Path("p.pgm").read_bytes()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    return sum(1 for b in data[header.end():] if b < 128)


def check_cyrillic_subset():
    """A CID TrueType font, embedded and subset: the page is small, poppler reads the text back, and text that a
    page shows only after the first save still has its glyphs in the second."""
    page_pdf("in.pdf", [show(cids(CYRILLIC)), show(cids(LATER))])
    ok(PROLOGUE + f"""
font = fonts.CreateCIDTrueTypeFont(doc, "{DEJAVU}", 1)
expect(font.Type = font.e_Type0 and not font.IsSimple and font.IsEmbedded, "a composite font, embedded")
expect(font.Descendant.Type = font.e_CIDType2, "over a CID TrueType font")
expect(font.Name = "DejaVuSans" and font.FamilyName = "DejaVu Sans", "named " & font.Name)
expect(font.IsHorizontalMode and not font.IsCFF, "horizontal, TrueType outlines")
dict = lastFont(sdf, 9)
sdf.GetObj(3).Put("F1", dict)
expect(doc.Save("first.pdf", 0) = 1, "saved once")
sdf.GetObj(6).Put("F1", dict)
expect(doc.Save("second.pdf", 0) = 1, "saved again")
""", "in.pdf")
    for name in "first.pdf", "second.pdf":
        assert qpdf_check(name)[0], qpdf_check(name)[1]
        [(font, kind, _, embedded, subset, unicode)] = fonts_of(name)
        assert re.fullmatch(r"[A-Z]{6}\+DejaVuSans", font) and kind == "CID TrueType", (font, kind)
        assert (embedded, subset, unicode) == ("yes", "yes", "yes"), (embedded, subset, unicode)
    assert Path("first.pdf").stat().st_size < 50_000, Path("first.pdf").stat().st_size
    assert text_of("first.pdf", 1) == CYRILLIC, text_of("first.pdf", 1)
    assert text_of("second.pdf", 1) == CYRILLIC and text_of("second.pdf", 2) == LATER, text_of("second.pdf")
    assert fonts_of("first.pdf")[0][0] != fonts_of("second.pdf")[0][0], "another subset, another tag"
    # The glyphs of the later text are drawn, not blanks: about as much ink as the first page's.
    assert ink("second.pdf", 2) > ink("second.pdf", 1) / 2 > 0, (ink("second.pdf", 1), ink("second.pdf", 2))


def check_subset_follows_content():
    """Text that only a form shows, in a font of the form's own resources, keeps its glyphs; so does text shown
    after a deeply nested graphics state selected another font and then gave the subset font back."""
    form = ("<< /Type /XObject /Subtype /Form /BBox [0 0 400 200] /Resources << /Font 3 0 R >> >>",
            show(cids(LATER)).encode("latin-1"))
    shown = show(cids(LATER)).replace("/F1 24 Tf ", "")
    nested = "q " * 70 + "BT /F1 24 Tf ET q BT /F2 12 Tf ET Q " + shown + " Q" * 70
    cases = [  # the page's content, its resources, and what else the file holds
        ("/X0 Do", "/XObject << /X0 6 0 R >>", [form]),
        (nested, "/Font 3 0 R", []),
    ]
    for i, (content, resources, more) in enumerate(cases):
        write_pdf("in.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                             "<< /F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>",
                             f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] /Contents 5 0 R "
                             f"/Resources << {resources} >> >>", ("<< >>", content), *more])
        ok(PROLOGUE + f"""
fonts.CreateCIDTrueTypeFont(doc, "{DEJAVU}", 1)
sdf.GetObj(3).Put("F1", lastFont(sdf, 7))
expect(doc.Save("out.pdf", 0) = 1, "saved")
""", "in.pdf")
        assert text_of("out.pdf") == LATER and ink("out.pdf", 1) > 50, (i, text_of("out.pdf"), ink("out.pdf", 1))


def check_simple_fonts():
    """Standard and simple TrueType fonts: what pdffonts and pdftotext see of a page that shows Latin text."""
    cases = [  # the creating call, pdffonts' type, embedded, subset
        ('fonts.Create(doc, fonts.e_helvetica_bold)', "Type 1", "no", "no"),
        ('fonts.Create(doc, fonts.e_courier, 1)', "Type 1C", "yes", "no"),
        (f'fonts.CreateTrueTypeFont(doc, "{DEJAVU}", 1)', "TrueType", "yes", "yes"),
        (f'fonts.CreateTrueTypeFont(doc, "{DEJAVU}", 1, 0)', "TrueType", "yes", "no"),
        (f'fonts.CreateTrueTypeFont(doc, "{DEJAVU}")', "TrueType", "no", "no"),
        ('fonts.CreateTrueTypeFont2(doc, xtra("LOGFONT").new().New("DejaVu Sans"), 1)', "TrueType", "yes", "yes"),
    ]
    for i, (making, kind, embedded, subset) in enumerate(cases):
        page_pdf("latin.pdf", [show("48656C6C6F2C20E974E9")])  # "Hello, été" in the Latin text encoding
        ok(PROLOGUE + f"""
font = {making}
expect(font.IsSimple and not voidP(font.Name), "a simple font")
sdf.GetObj(3).Put("F1", lastFont(sdf, 6))
expect(doc.Save("out{i}.pdf", 0) = 1, "saved")
""", "latin.pdf")
        [(_, found, _, *flags)] = fonts_of(f"out{i}.pdf")
        assert (found, flags[:2]) == (kind, [embedded, subset]), (making, found, flags)
        assert text_of(f"out{i}.pdf") == "Hello, été", (making, text_of(f"out{i}.pdf"))
        assert qpdf_check(f"out{i}.pdf")[0], qpdf_check(f"out{i}.pdf")[1]
    assert Path("out2.pdf").stat().st_size < Path("out3.pdf").stat().st_size / 4, "the subset is small"


def check_properties():
    """What the standard fonts say of themselves, with and without a descriptor."""
    page_pdf("in.pdf", [""])
    lines = ok(PROLOGUE + """
repeat with t in [0, 3, 6, 9, 12, 13]
  f = fonts.Create(doc, t)
  put f.Name && f.StandardType1FontType && f.Type && f.IsSerif && f.IsFixedWidth && f.IsItalic && f.IsSymbolic
end repeat
e = fonts.Create(doc, fonts.e_times_italic, 1)
put e.Name && e.IsEmbedded && e.IsCFF && e.IsItalic && (e.Ascent > 500) && (e.Descent < 0) && (e.MaxWidth > 500)
h = fonts.Create(doc, fonts.e_helvetica)
put (h.Ascent > 600) && (h.Descent < -100) && (h.MaxWidth >= 1000) && h.MissingWidth && h.FamilyName
d = fonts.CreateTrueTypeFont(doc, "%s")
put d.Ascent && d.Descent && d.IsSymbolic && d.IsSerif && d.IsAllCap && d.IsForceBold && d.StandardType1FontType
""" % DEJAVU, "in.pdf", quiet=True)
    assert lines == [
        "Times-Roman 0 0 1 0 0 0", "Times-BoldItalic 3 0 1 0 1 0", "Helvetica-Oblique 6 0 0 0 1 0",
        "Courier-Bold 9 0 0 1 0 0", "Symbol 12 0 0 0 0 1", "ZapfDingbats 13 0 0 0 0 1",
        "Times-Italic 1 1 1 1 1 1", "1 1 1 0.0000 Helvetica", "928.0000 -236.0000 0 0 0 0 14"], lines


def type1_lengths(path):
    """/Length1, /Length2 and /Length3 of the Type 1 font file that `path` embeds."""
    objects = subprocess.run(["qpdf", "--show-xref", str(path)], capture_output=True, text=True).stdout
    for number in re.findall(r"^(\d+)/0", objects, re.MULTILINE):
        shown = subprocess.run(["qpdf", "--show-object=" + number, str(path)], capture_output=True, text=True).stdout
        if "/Length2" in shown:
            return [int(re.search(rf"/Length{k} (-?\d+)", shown).group(1)) for k in (1, 2, 3)]
    raise AssertionError(f"{path} embeds no Type 1 font file")


def check_type1_fonts():
    """Type 1 fonts from .pfa and .pfb files, and from a CFF file (here the one that an embedded standard font
    carries), embedded or not: poppler finds the font and reads the text."""
    page_pdf("in.pdf", [show("4142")])  # "AB"
    ok(PROLOGUE + """
fonts.Create(doc, fonts.e_helvetica, 1)
expect(doc.Save("embedded.pdf", 0) = 1, "saved")
""", "in.pdf")
    objects = subprocess.run(["qpdf", "--show-xref", "embedded.pdf"], capture_output=True, text=True).stdout
    for number in re.findall(r"^(\d+)/0", objects, re.MULTILINE):
        data = subprocess.run(["qpdf", "--show-object=" + number, "--filtered-stream-data", "embedded.pdf"],
                              capture_output=True).stdout
        if data[:2] == b"\x01\x00":
            Path("font.cff").write_bytes(data)
    assert Path("font.cff").exists(), "no CFF font was embedded"
    type1_files("Boxes")
    # A .pfa that names cleartomark only in a comment of its clear part, and does not end with it.
    first, rest = Path("Boxes.pfa").read_bytes().split(b"\n", 1)
    Path("Odd.pfa").write_bytes(first + b"\n% cleartomark ends most such files\n" + rest.replace(b"cleartomark\n", b""))
    cases = [  # the file, embed, pdffonts' type and embedded, IsCFF
        ("Boxes.pfa", 1, "Type 1", "yes", 0), ("Boxes.pfb", 1, "Type 1", "yes", 0),
        ("Boxes.pfb", 0, "Type 1", "no", 0), ("font.cff", 1, "Type 1C", "yes", 1), ("Odd.pfa", 1, "Type 1", "yes", 0)]
    for i, (file, embed, kind, embedded, cff) in enumerate(cases):
        ok(PROLOGUE + f"""
font = fonts.CreateType1Font(doc, "{file}", {embed})
expect(font.Type = font.e_Type1 and font.IsSimple and font.IsEmbedded = {embed} and font.IsCFF = {cff}, "{file}")
sdf.GetObj(3).Put("F1", lastFont(sdf, 6))
expect(doc.Save("out{i}.pdf", 0) = 1, "saved")
""", "in.pdf")
        [(name, found, _, *flags)] = fonts_of(f"out{i}.pdf")
        assert (found, flags[0]) == (kind, embedded), (file, found, flags)
        assert text_of(f"out{i}.pdf") == "AB" and qpdf_check(f"out{i}.pdf")[0], (file, text_of(f"out{i}.pdf"))
        if embedded == "yes":
            assert ink(f"out{i}.pdf", 1) > 20, (file, "draws its glyphs")
        if file.endswith(".pfa"):  # Its three parts add up to the file embedded.
            lengths = type1_lengths(f"out{i}.pdf")
            assert sum(lengths) == len(Path(file).read_bytes()), (file, lengths)
    assert fonts_of("out0.pdf")[0][0] == "Boxes"
    out = run(PROLOGUE + f'put voidP(fonts.CreateType1Font(doc, "{DEJAVU}", 1))', "in.pdf")
    assert out.out == "1\n" and "no Type 1 font" in out.err, out


def check_refusals_and_failures():
    """Bad arguments are refused; what the library cannot do is VOID with a reason; an emptied object answers VOID."""
    page_pdf("in.pdf", [""])
    out = run(PROLOGUE + f"""
page = doc.AddPage(100, 100)
put resultCode(fonts.Create(page))
put resultCode(fonts.Create())
put resultCode(fonts.Create(5))
put resultCode(fonts.CreateTrueTypeFont2(doc, 5))
put resultCode(fonts.CreateCIDTrueTypeFont2(doc))
put resultCode(fonts.CreateCIDTrueTypeFont2(doc, xtra("PDFRect").new()))
put resultCode(fonts.Nope)
put voidP(fonts.Create(doc, 99)) && voidP(fonts.Create(doc, 2.0).Name = "Times-Roman")
put voidP(fonts.CreateCIDTrueTypeFont(doc, "{DEJAVU}", 1, 1, "UniGB-UCS2-H"))
put voidP(fonts.CreateCIDTrueTypeFont(doc, "{DEJAVU}", 0, 1, 7).Name)
put voidP(fonts.CreateTrueTypeFont(doc)) && voidP(fonts.CreateTrueTypeFont(doc, "missing.ttf"))
put voidP(fonts.CreateTrueTypeFont2(doc, xtra("LOGFONT").new().New("No Such Face")))
put voidP(fonts.Name) && voidP(fonts.Create(doc).Descendant)
f = fonts.Create(doc, fonts.e_courier)
g = fonts.Create(doc, fonts.e_symbol)
put f.Name && g.Name && voidP(f.Destroy()) && voidP(f.Name) && g.Name
""", "in.pdf")
    assert out.code == 0, out
    assert out.out.splitlines() == ["800407E5"] * 6 + ["800407D5", "1 0", "1", "0", "1 1", "1", "1 1",
                                    "Courier Symbol 1 1 Symbol"], out.out
    for reason in ["no standard font 99", "encoding 'UniGB-UCS2-H' is not available",
                   "no installed font has the face name 'No Such Face'", "bound to no font dictionary",
                   "only a composite (Type0) font has a descendant"]:
        assert reason in out.err, (reason, out.err)


def test():
    check_cyrillic_subset()
    check_subset_follows_content()
    check_simple_fonts()
    check_properties()
    check_type1_fonts()
    check_refusals_and_failures()
