"""Fonts of a collection (.ttc): a path gives its first face, a LOGFONT the face that it names, found in the
collection by its name. What is saved is that one face as a font of its own, subset: poppler finds it embedded and
subset and reads the text back, and draws its glyphs; qpdf takes the file. Damaged collections fail with a reason."""

import re
import struct
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, run, write_pdf

# WenQuanYi Zen Hei: a collection of three faces (Zen Hei, Zen Hei Mono, Zen Hei Sharp), as fontconfig finds it.
ZENHEI = Path(subprocess.run(["fc-match", "-f", "%{file}", "WenQuanYi Zen Hei"], capture_output=True, text=True,
                             check=True).stdout)
CHINESE = "中文字体"
LATIN = "Hello"

PROLOGUE = """xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
sdf = doc.SDFDoc
fonts = xtra("PDFFont").new()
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


def face_offsets(data):
    """Where each face's table directory starts in a collection."""
    assert data[:4] == b"ttcf", "a collection"
    count, = struct.unpack(">I", data[8:12])
    return struct.unpack(f">{count}I", data[12:12 + 4 * count])


def glyphs(data, face, text):
    """The glyph numbers of `text` in face `face` of a collection, from its (3, 1) cmap subtable of format 4."""
    at = face_offsets(data)[face]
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


def page_pdf(path, content):
    """A page that shows its content with the font /F1 of an empty font dictionary (object 3)."""
    return write_pdf(path, ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>", "<< >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 100] /Contents 5 0 R "
                            "/Resources << /Font 3 0 R >> >>", ("<< >>", content.encode("latin-1"))])


def fonts_of(path):
    """pdffonts' table: name, type, encoding and embedded / subset / unicode per font."""
    out = subprocess.run(["pdffonts", str(path)], capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.splitlines()[2:]:
        match = re.match(r"(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$", line)
        assert match, line
        rows.append(match.groups())
    return rows


def text_of(path):
    return subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True, check=True).stdout.strip()


def ink(path):
    """How many pixels of the page pdftoppm paints dark."""
    subprocess.run(["pdftoppm", "-r", "72", "-gray", "-singlefile", str(path), "p"], check=True)
    data = Path("p.pgm").read_bytes()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    return sum(1 for b in data[header.end():] if b < 128)


def embedded_font_file(path):
    """The bytes of the one TrueType font file that `path` embeds."""
    objects = subprocess.run(["qpdf", "--show-xref", str(path)], capture_output=True, text=True).stdout
    for number in re.findall(r"^(\d+)/0", objects, re.MULTILINE):
        shown = subprocess.run(["qpdf", "--show-object=" + number, str(path)], capture_output=True, text=True).stdout
        if "/FontFile2" in shown:
            file = re.search(r"/FontFile2 (\d+) 0 R", shown).group(1)
            return subprocess.run(["qpdf", "--show-object=" + file, "--filtered-stream-data", str(path)],
                                  capture_output=True, check=True).stdout
    raise AssertionError(f"{path} embeds no TrueType font file")


def check_faces_embedded_and_subset():
    """Each way to a face of a collection makes a page whose font poppler finds embedded and subset, named after
    that face, whose text it reads back and whose glyphs it draws; the file holds that face alone, and is small."""
    data = ZENHEI.read_bytes()
    latin = "".join(f"{ord(c):02X}" for c in LATIN)
    cases = [  # the creating call, the face meant, pdffonts' type, the text shown
        (f'fonts.CreateCIDTrueTypeFont(doc, "{ZENHEI}", 1)', 0, "CID TrueType", CHINESE),
        ('fonts.CreateCIDTrueTypeFont2(doc, xtra("LOGFONT").new().New("WenQuanYi Zen Hei Mono"), 1)', 1,
         "CID TrueType", CHINESE),
        ('fonts.CreateTrueTypeFont2(doc, xtra("LOGFONT").new().New("WenQuanYi Zen Hei Sharp"), 1)', 2, "TrueType",
         LATIN),
        (f'fonts.CreateTrueTypeFont(doc, "{ZENHEI}", 1)', 0, "TrueType", LATIN),
    ]
    names = ["WenQuanYiZenHei", "WenQuanYiZenHeiMono", "WenQuanYiZenHeiSharp"]
    for i, (making, face, kind, text) in enumerate(cases):
        codes = "".join(f"{g:04X}" for g in glyphs(data, face, text)) if text == CHINESE else latin
        page_pdf("in.pdf", f"BT /F1 32 Tf 20 40 Td <{codes}> Tj ET")
        ok(PROLOGUE + f"""
font = {making}
expect(font.Name = "{names[face]}", "the face meant, not " & font.Name)
sdf.GetObj(3).Put("F1", lastFont(sdf, 6))
expect(doc.Save("out{i}.pdf", 0) = 1, "saved")
""", "in.pdf")
        out = f"out{i}.pdf"
        assert qpdf_check(out)[0], qpdf_check(out)[1]
        [(name, found, _, embedded, subset, unicode)] = fonts_of(out)
        assert re.fullmatch(rf"[A-Z]{{6}}\+{names[face]}", name) and found == kind, (making, name, found)
        assert (embedded, subset) == ("yes", "yes") and (unicode == "yes" or kind == "TrueType"), (making, unicode)
        assert text_of(out) == text, (making, text_of(out))
        assert ink(out) > 100, (making, ink(out))
        single = embedded_font_file(out)
        assert single[:4] == b"\0\1\0\0", (making, single[:4])  # one TrueType font, no collection
        assert Path(out).stat().st_size < 100_000, (making, Path(out).stat().st_size)


def check_damaged_collections():
    """A collection cut short, or one whose header promises more faces than it holds, fails with a reason."""
    head = ZENHEI.read_bytes()[:4096]
    Path("short.ttc").write_bytes(head)
    Path("promise.ttc").write_bytes(b"ttcf\0\1\0\0" + struct.pack(">I", 1 << 28) + b"\0" * 16)
    page_pdf("in.pdf", "")
    out = run(PROLOGUE + """
put voidP(fonts.CreateCIDTrueTypeFont(doc, "short.ttc", 1))
put voidP(fonts.CreateTrueTypeFont(doc, "promise.ttc", 1))
""", "in.pdf")
    assert out.code == 0 and out.out.splitlines() == ["1", "1"], out
    assert "holds no TrueType or OpenType font" in out.err and "holds 0 faces" in out.err, out.err


def test():
    check_faces_embedded_and_subset()
    check_damaged_collections()
