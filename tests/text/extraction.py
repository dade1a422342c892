"""A page's text as lines, words and styles: the text and the word boxes as poppler reads them, boxes in the
page's own space whatever its rotation and crop box, the clip, and the styles of the standard fonts."""

import re
import subprocess

from harness import ok, write_pdf

FONTS = {
    "F1": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    "F2": "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
    "F3": "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>",
}


def pages_pdf(path, pages):
    """One page per (content, more keys of the page dictionary), all with the fonts above."""
    fonts = " ".join(f"/{name} {3 + i} 0 R" for i, name in enumerate(FONTS))
    first = 3 + len(FONTS)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{first + 2 * i} 0 R' for i in range(len(pages)))}] "
               f"/Count {len(pages)} >>", *FONTS.values()]
    for i, (content, extra) in enumerate(pages):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {first + 2 * i + 1} 0 R "
                       f"/Resources << /Font << {fonts} >> >> {extra} >>")
        objects.append(("<< >>", content))
    return write_pdf(path, objects)


LETTER = """BT /F1 12 Tf 72 720 Td (Dear reader, this is a letter.) Tj 0 -16 Td (It has three lines of text) Tj
0 -16 Td (in Helvetica, at twelve points.) Tj ET
BT /F2 14 Tf 72 600 Td (Bold) Tj /F3 10 Tf ( and italic) Tj ET"""

WALK = """
doc = xtra("PDFDoc").new().New("letter.pdf")
te = xtra("TextExtractor").new()
te.Begin(doc.Page[1])
put te.NumLines && te.WordCount
line = te.FirstLine
repeat while line.IsValid
  word = line.FirstWord
  repeat while word.IsValid
    b = word.BBox
    put "W" && b.X1 && b.Y1 && b.X2 && b.Y2 && word.String
    word = word.NextWord
  end repeat
  line = line.NextLine
end repeat
put te.GetAsText()
"""


def poppler_words(path):
    """The words of page 1 as `pdftotext -bbox` boxes them, turned into the page's space (origin bottom left)."""
    html = subprocess.run(["pdftotext", "-bbox", str(path), "-"], capture_output=True, text=True, check=True).stdout
    height = float(re.search(r'<page width="[\d.]+" height="([\d.]+)"', html).group(1))
    words = []
    for x1, y1, x2, y2, text in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', html):
        words.append((text, float(x1), height - float(y2), float(x2), height - float(y1)))
    return words


def check_text_and_boxes_agree_with_poppler():
    pages_pdf("letter.pdf", [(LETTER, "")])
    got = ok(WALK)
    assert got[0] == "4 20", got  # The bold and the italic words share a line.
    ours = [(parts[5], *map(float, parts[1:5])) for parts in (line.split(" ", 5) for line in got if line[:2] == "W ")]
    theirs = poppler_words("letter.pdf")
    assert [word[0] for word in ours] == [word[0] for word in theirs], (ours, theirs)
    for mine, poppler in zip(ours, theirs):
        assert all(abs(a - b) < 0.5 for a, b in zip(mine[1:], poppler[1:])), (mine, poppler)
    text = "\n".join(got[1 + len(ours):])
    plain = subprocess.run(["pdftotext", "letter.pdf", "-"], capture_output=True, text=True).stdout
    assert text.split() == plain.split(), (text, plain)


def check_boxes_in_page_space_on_rotated_and_cropped_pages():
    # The same word on a page of each rotation, cropped off the origin: its box is where the content put it.
    hello = "BT /F1 20 Tf 100 200 Td (Hello) Tj ET"
    pages_pdf("turned.pdf", [(hello, f"/Rotate {r} /CropBox [50 60 400 500]") for r in (0, 90, 180, 270)])
    got = ok("""
doc = xtra("PDFDoc").new().New("turned.pdf")
te = xtra("TextExtractor").new()
repeat with i = 1 to 4
  te.Begin(doc.Page[i])
  b = te.FirstLine.FirstWord.BBox
  put b.X1 && b.Y1 && b.X2 && b.Y2 && te.FirstLine.FirstWord.String && te.FirstLine.IsSimpleLine
end repeat
""")
    # Helvetica: "Hello" is 2.278 em wide; it rises 0.718 em and falls 0.207 em.
    expected = "100.0000 195.8600 145.5600 214.3600 Hello"
    assert got[0] == expected + " 1", got
    assert [line.rsplit(" ", 1)[0] for line in got] == [expected] * 4, got
    assert [line[-1] for line in got] == ["1", "0", "0", "0"], got  # Only upright text runs simply.


def check_clip_and_styles():
    pages_pdf("letter.pdf", [(LETTER, "")])
    got = ok("""
doc = xtra("PDFDoc").new().New("letter.pdf")
te = xtra("TextExtractor").new()
te.Begin(doc.Page[1], xtra("PDFRect").new().New(60, 590, 130, 620))
put te.NumLines && te.WordCount && te.FirstLine.FirstWord.String
te.Begin(doc.Page[1], xtra("PDFRect").new().New(130, 730, 60, 700), 0)
put te.NumLines && te.GetAsText()
te.Begin(doc.Page[1])
line = te.FirstLine
put line.Style.FontName && line.Style.FontSize && line.Style.Weight && line.Style.IsItalic && line.Style.IsSerif
put line.Style.Font.Get("BaseFont").Value && line.Style.Font.Kind
line = line.NextLine.NextLine.NextLine
bold = line.GetWord(0)
italic = line.GetWord(1)
put bold.Style.FontName && bold.Style.Weight && bold.Style.IsItalic && bold.Style.IsSerif && bold.NumGlyphs
put italic.Style.FontName && italic.Style.FontSize && italic.Style.Weight && italic.Style.IsItalic
put italic.Style.IsSerif && italic.GetCharStyle(2).FontName && line.Style.FontName && line.EndsWithHyphen
""")
    assert got == [
        "1 3 Bold",  # Each glyph is kept by its centre: "and it", not "and italic".
        "2 Dear reade",  # The corners given either way round.
        "It has three",
        "",
        "Helvetica 12.0000 400 0 0",
        "Helvetica dict",
        "Helvetica-Bold 700 0 0 4",
        "Times-Italic 10.0000 400 1",
        "1 Times-Italic Helvetica-Bold 0",
    ], got


def test():
    check_text_and_boxes_agree_with_poppler()
    check_boxes_in_page_space_on_rotated_and_cropped_pages()
    check_clip_and_styles()
