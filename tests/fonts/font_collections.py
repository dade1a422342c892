"""Fonts of a collection (.ttc): a path gives its first face, a LOGFONT the face that it names, found in the
collection by its name. What is saved is that one face as a font of its own, subset: poppler finds it embedded and
subset and reads the text back, and draws its glyphs; qpdf takes the file. Damaged collections fail with a reason."""

import re
import struct
import subprocess
from pathlib import Path

from fonts.fonts import PROLOGUE, fonts_of, ink, page_pdf, text_of
from fonts.fonts import glyphs as font_glyphs
from harness import ok, qpdf_check, run, write_pdf

# WenQuanYi Zen Hei: a collection of three faces (Zen Hei, Zen Hei Mono, Zen Hei Sharp), as fontconfig finds it.
ZENHEI = Path(subprocess.run(["fc-match", "-f", "%{file}", "WenQuanYi Zen Hei"], capture_output=True, text=True,
                             check=True).stdout)
CHINESE = "中文字体"
LATIN = "Hello"


def face_offsets(data):
    """Where each face's table directory starts in a collection."""
    assert data[:4] == b"ttcf", "a collection"
    count, = struct.unpack(">I", data[8:12])
    return struct.unpack(f">{count}I", data[12:12 + 4 * count])


def glyphs(data, face, text):
    """The glyph numbers of `text` in face `face` of a collection."""
    return font_glyphs(data, text, face_offsets(data)[face])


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
        page_pdf("in.pdf", [f"BT /F1 32 Tf 20 40 Td <{codes}> Tj ET"])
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
        assert ink(out, 1) > 25, (making, ink(out, 1))
        single = embedded_font_file(out)
        assert single[:4] == b"\0\1\0\0", (making, single[:4])  # one TrueType font, no collection
        assert Path(out).stat().st_size < 100_000, (making, Path(out).stat().st_size)


def check_damaged_collections():
    """A collection cut short, or one whose header promises more faces than it holds, fails with a reason."""
    head = ZENHEI.read_bytes()[:4096]
    Path("short.ttc").write_bytes(head)
    Path("promise.ttc").write_bytes(b"ttcf\0\1\0\0" + struct.pack(">I", 1 << 28) + b"\0" * 16)
    page_pdf("in.pdf", [""])
    out = run(PROLOGUE + """
put voidP(fonts.CreateCIDTrueTypeFont(doc, "short.ttc", 1))
put voidP(fonts.CreateTrueTypeFont(doc, "promise.ttc", 1))
""", "in.pdf")
    assert out.code == 0 and out.out.splitlines() == ["1", "1"], out
    assert "holds no TrueType or OpenType font" in out.err and "holds 0 faces" in out.err, out.err


def test():
    check_faces_embedded_and_subset()
    check_damaged_collections()
