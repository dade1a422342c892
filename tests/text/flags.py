"""What each processing flag of `Begin` changes, each against the same page read without it; and dehyphenation."""

from harness import ok, write_pdf

PAGES = [
    # Invisible text (rendering mode 3), as a scan's recognised text is.
    "BT /F1 12 Tf 72 700 Td (seen) Tj 3 Tr 0 -20 Td (unseen) Tj ET",
    # Hidden text: clipped away, fully transparent, off the page.
    "q 0 0 10 10 re W n BT /F1 12 Tf 300 300 Td (clipped) Tj ET Q BT /F1 12 Tf 72 700 Td (shown) Tj ET"
    " q /Clear gs BT /F1 12 Tf 72 650 Td (faint) Tj ET Q BT /F1 12 Tf 700 700 Td (outside) Tj ET",
    # A word painted twice, a little apart, to look bold.
    "BT /F1 12 Tf 72 700 Td (Bold) Tj ET BT /F1 12 Tf 72.3 700 Td (Bold) Tj ET",
    "BT /F1 12 Tf 72 700 Td (end.Next,word) Tj ET",
    # Code 1 is the glyph of the ligature fi.
    "BT /F2 12 Tf 72 700 Td (\\001ne) Tj ET",
    "BT /F1 12 Tf 72 700 Td (An exam-) Tj 0 -14 Td (ple here.) Tj 0 -14 Td (A dash -) Tj 0 -14 Td (alone.) Tj ET",
]


def fixture():
    count = len(PAGES)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{5 + 2 * i} 0 R' for i in range(count))}] /Count {count} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [1 /fi] >> >>"]
    for i, content in enumerate(PAGES):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {6 + 2 * i} 0 R /Resources "
                       "<< /Font << /F1 3 0 R /F2 4 0 R >> /ExtGState << /Clear << /ca 0 >> >> >> >>")
        objects.append(("<< >>", content))
    write_pdf("flags.pdf", objects)


SCRIPT = """
on words te
  s = ""
  line = te.FirstLine
  repeat while line.IsValid
    w = line.FirstWord
    repeat while w.IsValid
      s = s & w.String & "|"
      w = w.NextWord
    end repeat
    line = line.NextLine
  end repeat
  return s
end

doc = xtra("PDFDoc").new().New("flags.pdf")
te = xtra("TextExtractor").new()
repeat with case in [[1, 0], [1, te.e_no_invisible_text], [2, 0], [2, te.e_remove_hidden_text], [3, 0], \\
    [3, te.e_no_dup_remove], [4, 0], [4, te.e_punct_break], [5, 0], [5, te.e_no_ligature_exp]]
  te.Begin(doc.Page[case[1]], VOID, case[2])
  put words(te)
end repeat
te.Begin(doc.Page[4], VOID, te.e_punct_break)
put te.GetAsText()
-- The clip is read only from an object, the flags only from an integer.
te.Begin(doc.Page[2], 0, 8)
put words(te)
te.Begin(doc.Page[2], xtra("PDFRect").new().New(0, 0, 800, 800), "8")
put words(te)
"""

HYPHENS = """
doc = xtra("PDFDoc").new().New("flags.pdf")
te = xtra("TextExtractor").new()
te.Begin(doc.Page[6])
line = te.FirstLine
put line.EndsWithHyphen && line.NextLine.EndsWithHyphen && line.NextLine.NextLine.EndsWithHyphen
put te.GetAsText()
put te.GetAsText(0)
expect(te.GetAsText("no") = te.GetAsText() and te.GetAsText(7) = te.GetAsText(), "dehyphenated by default")
"""


def check_each_flag():
    fixture()
    got = ok(SCRIPT)
    assert got[:6] == [
        "seen|unseen|", "seen|",
        "clipped|shown|faint|outside|", "shown|",
        "Bold|", got[5],
    ], got
    assert got[5].replace("|", "") != "Bold" and sorted(got[5].replace("|", "")) == sorted("BoldBold"), got
    assert got[6:10] == ["end.Next,word|", "end|.|Next|,|word|", "fine|", "\ufb01ne|"], got
    assert got[10:] == ["end.Next,word", "", "shown|", "clipped|shown|faint|outside|"], got


def check_dehyphenation():
    fixture()
    got = ok(HYPHENS)
    # A hyphen after a letter ends a line with a hyphen; a dash on its own does not.
    assert got == ["1 0 0", "An example here.", "A dash -", "alone.", "",
                   "An exam-", "ple here.", "A dash -", "alone.", ""], got


def test():
    check_each_flag()
    check_dehyphenation()
