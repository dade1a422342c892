"""Fonts that a document names and does not embed are drawn with the installed font of that name: found with a
subset tag, a style after a comma or hyphen, or a PostScript-style name, a CJK font by its name as well. Each page
is drawn against the same text in the installed font's own file, embedded: the pixels agree, on every system. On
Windows a CJK font whose name is not installed is drawn with an installed font of its script; a script's own
substitute comes before any installed font; a standard font stays the engine's own. A metafile's text, too, is set
in the installed font of its face."""

import struct
import subprocess
from pathlib import Path

from fonts.fonts import PROLOGUE, glyphs
from harness import RUNNER, ok, write_pdf


def installed(pattern):
    """The file of the font that fontconfig finds for `pattern`, as Wine's GDI finds it too."""
    return Path(subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True,
                               check=True).stdout)


ZENHEI = installed("WenQuanYi Zen Hei")
BOLD, MONO = installed("DejaVu Sans:bold"), installed("DejaVu Sans Mono")
LATIN = "(Hello World)"
CHINESE = "<4E2D65875B574F53>"  # in UCS-2, as UniGB-UCS2-H reads it

DESCRIPTOR = ("<< /Type /FontDescriptor /FontName /{name} /Flags {flags} /FontBBox [0 -200 1000 900] /ItalicAngle 0 "
              "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>")


def latin_font(name):
    """A TrueType font that the document names and does not embed, with no widths: the font's own serve."""
    return (f"<< /Type /Font /Subtype /TrueType /BaseFont /{name} /Encoding /WinAnsiEncoding "
            f"/FontDescriptor {DESCRIPTOR.format(name=name, flags=32)} >>")


def gb1_font(name):
    """A CID font of the GB1 ordering that the document names and does not embed."""
    return (f"<< /Type /Font /Subtype /Type0 /BaseFont /{name} /Encoding /UniGB-UCS2-H /DescendantFonts [<< /Type "
            f"/Font /Subtype /CIDFontType2 /BaseFont /{name} /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) "
            f"/Supplement 2 >> /FontDescriptor {DESCRIPTOR.format(name=name, flags=4)} /DW 1000 >>] >>")


def glyph_codes(font, text):
    """`text` as the two-byte glyph numbers of the first face of `font`."""
    data = font.read_bytes()
    at = struct.unpack(">I", data[12:16])[0] if data[:4] == b"ttcf" else 0
    return "<" + "".join(f"{g:04X}" for g in glyphs(data, text, at)) + ">"


def gray(path):
    """The pixels of a BMP that the drawer wrote, as one byte string of its colour values."""
    data = Path(path).read_bytes()
    assert data[:2] == b"BM", path
    offset, = struct.unpack("<I", data[10:14])
    return data[offset:]


def difference(a, b):
    """The mean difference of two drawings, in levels of 255."""
    first, second = gray(a), gray(b)
    assert len(first) == len(second), (a, b)
    return sum(abs(x - y) for x, y in zip(first, second)) / len(first)


def draw(pages, script=""):
    """Writes `pages` (each a font dictionary, or None for one that the script makes, and the text to show) into
    in.pdf, runs `script` over it, and draws each page into p<i>.bmp."""
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{4 + 3 * i} 0 R' for i in range(len(pages)))}] "
               f"/Count {len(pages)} >>"]
    for i, (font, text) in enumerate(pages):
        objects += [f"<< /F1 {font} >>" if font else "<< >>",
                    f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 40] /Contents {5 + 3 * i} 0 R "
                    f"/Resources << /Font {3 + 3 * i} 0 R >> >>",
                    ("<< >>", f"BT /F1 20 Tf 10 12 Td {text} Tj ET")]
    write_pdf("in.pdf", objects)
    drawing = "\n".join(f'd.Export(doc.Page[{i + 1}], "p{i + 1}.bmp", "BMP")' for i in range(len(pages)))
    ok(PROLOGUE + f"""d = xtra("PDFDraw").new().New(144)
first = {len(objects) + 1}  -- the objects that the script makes come after those of the file
{script}
{drawing}
""", "in.pdf")


def made(page, making):
    """Script lines that make a font and put it on page `page` of in.pdf, as its /F1."""
    return f"""{making}
sdf.GetObj({3 * page}).Put("F1", lastFont(sdf, first))"""


def check_named_fonts():
    """Each name finds the installed font: the page draws as the same text in that font's file, embedded, and
    unlike the standard font that stood in before."""
    cases = [  # the font that the document names, the text, and the reference: the font made from the file
        (latin_font("DejaVuSans,Bold"), LATIN, f'fonts.CreateTrueTypeFont(doc, "{BOLD}", 1, 0)'),
        (latin_font("ABCDEF+DejaVuSans-Bold"), LATIN, f'fonts.CreateTrueTypeFont(doc, "{BOLD}", 1, 0)'),
        (latin_font("DejaVuSansMonoPSMT"), LATIN, f'fonts.CreateTrueTypeFont(doc, "{MONO}", 1, 0)'),
        (gb1_font("WenQuanYiZenHei"), CHINESE, f'fonts.CreateCIDTrueTypeFont(doc, "{ZENHEI}", 1, 0)'),
    ]
    pages, script = [], []
    for font, text, making in cases:
        reference = glyph_codes(ZENHEI, "中文字体") if text == CHINESE else text
        pages += [(font, text), (None, reference)]
        script.append(made(len(pages), making))
    pages.append((latin_font("Helvetica-Bold"), LATIN))  # the standard font, which the engine has
    draw(pages, "\n".join(script))
    for i, (font, _, _) in enumerate(cases):
        named, reference = f"p{2 * i + 1}.bmp", f"p{2 * i + 2}.bmp"
        assert difference(named, reference) < 1.0, (font, difference(named, reference))
        assert difference(named, "p9.bmp") > 5, (font, "the standard font is no stand-in for it")


def check_substitutes_and_standard_fonts():
    """A script's substitute comes before the installed font of the same name; "Arial,Bold" with no Arial
    installed, and a standard font, draw with the engine's own standard font."""
    arial = subprocess.run(["fc-list", "Arial"], capture_output=True, text=True, check=True).stdout.strip()
    pages = [(latin_font("DejaVuSans"), LATIN), (None, LATIN), (latin_font("Arial,Bold"), LATIN), (None, LATIN)]
    draw(pages, f"""xtra("PDFEngine").new().AddFontSubst("DejaVuSans", "{MONO}")
{made(2, f'fonts.CreateTrueTypeFont(doc, "{MONO}", 1, 0)')}
{made(4, 'fonts.Create(doc, fonts.e_helvetica_bold)')}""")
    assert difference("p1.bmp", "p2.bmp") < 1.0, difference("p1.bmp", "p2.bmp")
    if not arial:
        assert difference("p3.bmp", "p4.bmp") < 1.0, difference("p3.bmp", "p4.bmp")


def check_script_stand_in():
    """A GB1 font whose name is not installed draws CJK glyphs: on Windows an installed font of that script stands
    in (where WenQuanYi Zen Hei is the only one, that one); elsewhere MuPDF's own CJK font does, as before."""
    pages = [(gb1_font("SimSun"), CHINESE), (None, glyph_codes(ZENHEI, "中文字体")), (None, "")]
    draw(pages, made(2, f'fonts.CreateCIDTrueTypeFont(doc, "{ZENHEI}", 1, 0)'))
    assert difference("p1.bmp", "p3.bmp") > 5, "characters are drawn"
    chinese = subprocess.run(["fc-list", ":lang=zh-cn", "family"], capture_output=True, text=True, check=True).stdout
    if RUNNER and all(line.startswith("WenQuanYi Zen Hei") for line in chinese.splitlines()):
        assert difference("p1.bmp", "p2.bmp") < 1.0, difference("p1.bmp", "p2.bmp")


def record(kind, *fields, data=b""):
    body = struct.pack(f"<{len(fields)}I", *(f & 0xFFFFFFFF for f in fields)) + data
    body += b"\0" * (-len(body) % 4)
    return struct.pack("<II", kind, 8 + len(body)) + body


def check_metafile_text():
    """Text of a metafile in a face that the machine has goes into the page in that font, not a built-in one."""
    face = "DejaVu Sans Mono".encode("utf-16-le").ljust(64, b"\0")
    text = "Hello".encode("utf-16-le")
    records = [record(82, 1, data=struct.pack("<5i8B", -14, 0, 0, 0, 400, *[0] * 8) + face),  # CREATEFONTINDIRECTW
               record(37, 1),  # SELECTOBJECT
               record(84, 0, 0, -1, -1, 1, 0, 0, 10, 40, 5, 76, 0, 0, 0, -1, -1, 0, data=text)]  # EXTTEXTOUTW
    body = b"".join(records) + record(14, 0, 16, 20)  # EOF
    header = struct.pack("<II4i4iIIIIHHIII2i2iIII2i", 1, 108, 0, 0, 199, 99, 0, 0, 5000, 2500, 0x464D4520, 0x10000,
                         108 + len(body), len(records) + 2, 2, 0, 0, 0, 0, 1000, 1000, 250, 250, 0, 0, 0, 250000,
                         250000)
    Path("text.emf").write_bytes(header + body)
    ok("""xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new()
xtra("Convert").new().FromEmf(doc, "text.emf")
expect(doc.Save("emf.pdf") = 1, "saved")
""")
    fonts = subprocess.run(["pdffonts", "emf.pdf"], capture_output=True, text=True, check=True).stdout
    assert "DejaVu Sans Mono" in fonts, fonts


def test():
    check_named_fonts()
    check_substitutes_and_standard_fonts()
    check_script_stand_in()
    check_metafile_text()
