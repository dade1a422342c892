"""Text beyond the basic plane, and markup characters: words keep them whole, and the XML stays well-formed with
every output flag, in character data and in attributes alike."""

import xml.etree.ElementTree as ElementTree

from harness import ok, write_pdf

# Code A is U+1D400 (a surrogate pair in UTF-16), B to D are & < and ", E a control character, F a NUL.
CMAP = """/CIDInit /ProcSet findresource begin 12 dict begin begincmap
/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def
/CMapName /Adobe-Identity-UCS def /CMapType 2 def
1 begincodespacerange <00> <FF> endcodespacerange
6 beginbfchar <41> <D835DC00> <42> <0026> <43> <003C> <44> <0022> <45> <0001> <46> <0000> endbfchar
endcmap CMapName currentdict /CMap defineresource pop end end"""


def fixture():
    write_pdf("marks.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R /F2 7 0 R >> >> >>",
        ("<< >>", "BT /F1 12 Tf 72 700 Td (AB) Tj ( CxD) Tj ( xEyFz) Tj ET"
                  " BT /F2 10 Tf 72 650 Td (a>b) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>",
        ("<< >>", CMAP),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Odd#26#3CName#22 >>",
    ])


SCRIPT = """
doc = xtra("PDFDoc").new().New("marks.pdf")
te = xtra("TextExtractor").new()
te.Begin(doc.Page[1])
w = te.FirstLine.FirstWord
repeat while w.IsValid
  put w.String & "|" & w.StringLen & "|" & w.NumGlyphs
  w = w.NextWord
end repeat
put te.FirstLine.NextLine.Style.FontName
put te.GetAsXML(te.e_words_as_elements + te.e_output_bbox + te.e_output_style_info)
put "--"
put te.GetAsXML()
"""


def check_words_and_xml():
    fixture()
    got = ok(SCRIPT)
    # A control character parts words, as a space does; MuPDF reads a NUL as U+FFFD.
    words = ["\U0001d400&|3|2", "<x\"|3|3", "x|1|1", "y\ufffdz|3|3"]
    assert got[:4] == words, got
    assert got[4] == "Odd&<Name\"", got
    split = got.index("--")
    full = ElementTree.fromstring("\n".join(got[5:split]))
    assert [word.text for word in full.iter("Word")] == [w.split("|")[0] for w in words] + ["a>b"], got
    boxes = [[float(n) for n in word.get("box").split(",")] for word in full.iter("Word")]
    assert boxes[0][0] == 72 and all(a[2] < b[0] for a, b in zip(boxes, boxes[1:4])), boxes
    styles = [element.get("style") for element in full.iter("Line")]
    assert "font-family:Odd&<Name\"" in styles[1] and "font-size:10" in styles[1], styles
    plain = ElementTree.fromstring("\n".join(got[split + 1:]))
    assert [line.text for line in plain.iter("Line")] == ["\U0001d400& <x\" x y\ufffdz", "a>b"], got
    assert all(not element.attrib for element in plain.iter("Line")), got


def test():
    check_words_and_xml()
