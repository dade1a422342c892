"""Font substitution: a document that uses a font that it does not embed is drawn, and its text laid out, with the
font file that PDFEngine's AddFontSubst names for it, by its name or by its CJK ordering."""

import shutil
from pathlib import Path

from harness import run, write_pdf

# DejaVu's fonts, copied beside the documents: the program then names them the same way on every system.
SANS, SERIF = Path("sans.ttf"), Path("serif.ttf")
WIDTH, HEIGHT = 240, 60


def copy_fonts():
    for font, name in (SANS, "DejaVuSans.ttf"), (SERIF, "DejaVuSerif.ttf"):
        shutil.copyfile(next(Path("/usr/share/fonts").rglob(name)), font)


def document(path, font, extra=()):
    """A page of WIDTH by HEIGHT points that writes "Quire" large in `font`, the body of object 5; `extra` are
    the bodies of the objects from 6 on."""
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {WIDTH} {HEIGHT}] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        ("<< >>", "BT /F1 40 Tf 10 15 Td (Quire) Tj ET" if "Type0" not in font else
         "BT /F1 40 Tf 10 15 Td <00510075006900720065> Tj ET"),
        font,
        *extra,
    ])


DESCRIPTOR = ("<< /Type /FontDescriptor /FontName /{name} /Flags 32 /FontBBox [-1000 -300 2000 1000]"
              " /ItalicAngle 0 /Ascent 900 /Descent -250 /CapHeight 700 /StemV 80{file} >>")


def simple(path, embedded=False, name="Quirky"):
    """A TrueType font named Quirky, not embedded; or the same with DejaVu Sans embedded."""
    font_file = " /FontFile2 7 0 R" if embedded else ""
    extra = [DESCRIPTOR.format(name=name, file=font_file)]
    if embedded:
        data = SANS.read_bytes()
        extra.append((f"<< /Length1 {len(data)} >>", data))
    return document(path, f"<< /Type /Font /Subtype /TrueType /BaseFont /{name} /Encoding /WinAnsiEncoding"
                          " /FontDescriptor 6 0 R >>", extra)


def japanese(path):
    """A CID font of the Adobe-Japan1 ordering named Kuroi, not embedded, written in UCS-2 codes."""
    return document(path, "<< /Type /Font /Subtype /Type0 /BaseFont /Kuroi /Encoding /UniJIS-UCS2-H"
                          " /DescendantFonts [7 0 R] >>", [
                              DESCRIPTOR.format(name="Kuroi", file=""),
                              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Kuroi /FontDescriptor 6 0 R"
                              " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> >>",
                          ])


def drawn(pdf, substitution="", drawn_before=False):
    """The page as rows of '#' (dark) and '.' (light), after the substitution, a line of script, if any; and the
    word that text extraction finds, with its width. With `drawn_before`, the document is drawn once before the
    substitution too."""
    outcome = run(f"""
        engine = xtra("PDFEngine").new()
        engine.Initialize()
        doc = xtra("PDFDoc").new().New("{pdf}")
        hdc = xtra("HDC").new().New({WIDTH}, {HEIGHT})
        if {int(drawn_before)} then xtra("PDFDraw").new().New(72).DrawInRect(doc.Page[1], hdc)
        {substitution}
        xtra("PDFDraw").new().New(72).DrawInRect(doc.Page[1], hdc)
        repeat with y = 0 to {HEIGHT - 1}
          row = ""
          repeat with x = 0 to {WIDTH - 1}
            if hdc.Pixel(x, y)[1] < 128 then
              row = row & "#"
            else
              row = row & "."
            end if
          end repeat
          put row
        end repeat
        text = xtra("TextExtractor").new()
        text.Begin(doc.Page[1])
        word = text.FirstLine.FirstWord
        put word.String && word.BBox.X2 - word.BBox.X1
    """)
    assert outcome.code == 0 and not outcome.err, outcome
    *rows, word = outcome.out.splitlines()
    text, width = word.split()
    return "\n".join(rows), text, float(width)


def unlike(a, b):
    """How much two drawings differ: the pixels that differ, for each dark pixel of the first."""
    return sum(p != q for p, q in zip(a, b)) / a.count("#")


def by_name(font):
    return f'expect(engine.AddFontSubst("Quirky", "{font}") = 1, "the font is taken")'


def by_ordering(font):
    return f'expect(engine.AddFontSubst(engine.e_Japan1, "{font}") = 1, "the font is taken")'


def check_by_name():
    simple("quirky.pdf")
    simple("embedded.pdf", embedded=True)
    fallback, text, fallback_width = drawn("quirky.pdf")
    sans, sans_text, sans_width = drawn("quirky.pdf", by_name(SANS))
    embedded, _, embedded_width = drawn("embedded.pdf")
    assert "#" in fallback and "#" in sans
    assert unlike(sans, fallback) > 0.3, "the substitute draws as the engine's own font"
    # As the same font embedded, but for a few pixels at the edges of its glyphs.
    assert unlike(sans, embedded) < 0.02, "the substitute draws as another font"
    assert unlike(sans, drawn("quirky.pdf", by_name(SERIF))[0]) > 0.3
    # Its text is laid out with the substitute's widths.
    assert text == sans_text == "Quire"
    widths = sans_width, embedded_width, fallback_width
    assert abs(sans_width - embedded_width) < 0.1 and abs(sans_width - fallback_width) > 5, widths
    # A subset tag is no part of the name.
    simple("tagged.pdf", name="ABCDEF+Quirky")
    assert drawn("tagged.pdf", by_name(SANS))[0] == sans
    # A document drawn before the substitution is drawn with it from then on.
    assert drawn("quirky.pdf", by_name(SANS), drawn_before=True)[0] == sans
    # Another name leaves the font to the engine.
    assert drawn("quirky.pdf", f'engine.AddFontSubst("Other", "{SANS}")')[0] == fallback


def check_by_ordering():
    japanese("kuroi.pdf")
    sans = drawn("kuroi.pdf", by_ordering(SANS))[0]
    assert "#" in sans
    assert unlike(sans, drawn("kuroi.pdf")[0]) > 0.3, "the substitute draws as the engine's own CJK font"
    assert unlike(sans, drawn("kuroi.pdf", by_ordering(SERIF))[0]) > 0.3


def test():
    copy_fonts()
    check_by_name()
    check_by_ordering()
