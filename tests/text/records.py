"""Lines, words and styles as records of their extractor: they stop being valid, without harm, once it begins
another page or goes; and the argument forms and result codes of the four classes."""

from harness import ok, run, write_pdf


def fixture():
    write_pdf("two.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 9 0 R >> >> >>",
        ("<< >>", "BT /F1 12 Tf 20 250 Td (first page) Tj 0 -20 Td (two lines) Tj ET"),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 6 0 R /Resources << /Font << /F1 9 0 R >> >> >>",
        ("<< >>", "BT /F1 12 Tf 20 250 Td (second) Tj ET"),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 8 0 R >>",
        ("<< >>", "0 0 10 10 re f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ])


STALE = """
doc = xtra("PDFDoc").new().New("two.pdf")
te = xtra("TextExtractor").new()
te.Begin(doc.Page[1])
line = te.FirstLine
word = line.FirstWord
style = word.Style
put line.IsValid && word.IsValid && style.FontSize && word.String
te.Begin(doc.Page[2])
put line.IsValid && word.IsValid && voidP(line.NumWords) && voidP(line.NextLine) && voidP(word.String)
put voidP(word.BBox) && voidP(style.FontName) && voidP(style.Font) && voidP(line.GetWord(0))
fresh = te.FirstLine
put fresh.IsValid && fresh.FirstWord.String
te.Destroy()
put fresh.IsValid && voidP(fresh.FirstWord) && voidP(te.NumLines) && voidP(te.FirstLine) && voidP(te.GetAsText())
te = xtra("TextExtractor").new()
te.Begin(doc.Page[1])
last = te.FirstLine.GetWord(1)
te = VOID
put last.IsValid && voidP(last.String)
"""


def check_stale_records():
    fixture()
    done = run(STALE)
    assert done.code == 0, done
    assert done.out.splitlines() == [
        "1 1 12.0000 first",
        "0 0 1 1 1",
        "1 1 1 1",
        "1 second",
        "0 1 1 1 1",
        "0 1",
    ], done
    assert "has begun another page since" in done.err and "has been destroyed" in done.err, done.err


WALK = """
doc = xtra("PDFDoc").new().New("two.pdf")
te = xtra("TextExtractor").new()
put resultCode(te.Begin()) && resultCode(te.Begin(5)) && resultCode(te.Begin) && resultCode(te.Nothing())
put resultCode(te.Begin(doc.Page[1], doc.Page[1]))
put voidP(te.FirstLine.FirstWord) && te.NumLines && te.GetAsText() & "|"
te.Begin(doc.Page[1])
a = te.FirstLine
b = te.FirstLine
put (a.Pointer <> b.Pointer) && a.CurrentNum && b.NextLine.CurrentNum && a.NextLine.NextLine.IsValid
put a.NumWords && a.GetWord().String && a.GetWord("1").String && a.GetWord(1).String && a.GetWord(1).CurrentNum
put a.GetWord(2).IsValid && a.GetWord(-1).IsValid && a.FirstWord.NextWord.NextWord.IsValid
put a.FlowID && a.ParagraphID && a.NextLine.FlowID && a.NextLine.ParagraphID && a.IsSimpleLine
put a.FirstWord.GetCharStyle(4).FontName && voidP(a.FirstWord.GetCharStyle(5)) && a.FirstWord.GetCharStyle().FontName
te.Begin(doc.Page[3])
put te.NumLines && te.WordCount && te.FirstLine.IsValid && te.GetAsText() & "|"
put xtra("PDFLine").new().IsValid && xtra("PDFWord").new().IsValid && voidP(xtra("PDFWord").new().String)
put voidP(xtra("PDFStyle").new().FontName) && resultCode(xtra("PDFStyle").new().Font()) && resultCode(a.Nothing)
put xtra("PDFWord").new().Interface contains "GetCharStyle(char_idex:int):PDFStyle"
put xtra("PDFLine").new().Interface contains "GetWord(word_idx:int):PDFWORD"
put te.e_no_ligature_exp && te.e_no_dup_remove && te.e_punct_break && te.e_remove_hidden_text
put te.e_no_invisible_text && te.e_words_as_elements && te.e_output_bbox && te.e_output_style_info
"""


def check_forms_and_codes():
    fixture()
    got = ok(WALK, quiet=True)
    assert got == [
        "800407E5 800407E5 800407D5 800407DF",
        "800407E5",  # A clip of another class than a rectangle.
        "1 0 |",
        "1 0 1 0",
        "2 first first page 1",
        "0 0 0",
        "0 0 0 1 1",  # Two paragraphs, one below the other: one flow.
        "Helvetica 1 Helvetica",
        "0 0 0 |",
        "0 0 1",
        "1 800407DF 800407D5",
        "1",
        "1",
        "1 2 4 8",
        "16 1 2 4",
    ], got


def test():
    check_stale_records()
    check_forms_and_codes()
