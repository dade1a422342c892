"""Files of a few kilobytes that would cost a reader minutes: forms that each paint the next twice, a page-label tree
whose nodes each name the next twice, an XFDF file of many fields side by side, and the other small shapes of the
same kind (objects nested deep, images of enormous declared size, a mesh of megabytes of zeros, a PostScript
function's long loop, a stitching function and a Type 3 glyph that call themselves, CMaps over every code). Every
reader ends within the time limit of its run, with the page read or refused with a reason, never a hang."""

from pathlib import Path

from damaged.documents import READ_ALL
from harness import RUNNER, SANITIZED, quire, write_pdf

# Seconds for one document through every reader on a busy machine; unbounded, the first two cases take a minute
# each. Under Wine and under the sanitizers (whose allocator copies MuPDF's object table, grown by one entry for
# each new object), the bound is one for hangs alone.
TIME_LIMIT = 300 if RUNNER or SANITIZED else 30

FONT = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
CID_FONT = ("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X"
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 >>")
SHADED = b"/Sh0 sh"


def page(content, resources="", extra="", more=()):
    """A document of one page: `content`, the font F1 and `resources`; objects from 6 on are `more`."""
    return ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R"
            f" /Resources << /Font << /F1 5 0 R >> {resources} >> {extra} >>",
            ("<< >>", content), FONT, *more]


def shading(dictionary, *more):
    return page(SHADED, "/Shading << /Sh0 6 0 R >>", more=(dictionary, *more))


def composite(content, encoding, *more):
    """A page that shows `content` in a Type 0 font of `encoding` (object 7 on, from `more`)."""
    font = f"<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding {encoding} /DescendantFonts [8 0 R] >>"
    return page(content, "/Font << /F1 5 0 R /C 6 0 R >>", more=(font, *more))


def forms_that_double(levels):
    """Each form paints the next twice: the last, a square, is painted 2^(levels - 1) times."""
    forms = [(f"<< /Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /XObject << /X {7 + i} 0 R >> >> >>",
              b"/X Do /X Do") for i in range(levels - 1)]
    forms.append(("<< /Type /XObject /Subtype /Form /BBox [0 0 300 200] >>", b"0 0 10 10 re f"))
    return page(b"/X Do", "/XObject << /X 6 0 R >>", more=forms)


def labels_that_double(levels):
    """Each node of the page labels' tree names the next twice: 2^levels paths to its one entry."""
    nodes = [f"<< /Kids [{7 + i} 0 R {7 + i} 0 R] >>" for i in range(levels - 1)] + ["<< /Nums [0 << /S /r >>] >>"]
    return ["<< /Type /Catalog /Pages 2 0 R /PageLabels 6 0 R >>", *page(b"0 g")[1:], *nodes]


CASES = {
    "forms that each paint the next twice": forms_that_double(24),
    "page labels whose nodes each name the next twice": labels_that_double(28),
    "an array nested 200,000 deep": page(b"0 g", extra="/Deep " + "[" * 200000 + "]" * 200000),
    "a dictionary nested 100,000 deep": page(b"0 g", extra="/Deep " + "<< /A " * 100000 + ">>" * 100000),
    "an image of 200,000 by 200,000 pixels": page(
        b"q 300 0 0 200 0 0 cm /Im0 Do Q", "/XObject << /Im0 6 0 R >>",
        more=[("<< /Type /XObject /Subtype /Image /Width 200000 /Height 200000 /ColorSpace /DeviceRGB"
               " /BitsPerComponent 8 >>", bytes(100))]),
    "an inline image of 200,000 by 200,000 pixels": page(
        b"q 300 0 0 200 0 0 cm BI /W 200000 /H 200000 /CS /RGB /BPC 8 ID \0\0\0 EI Q"),
    "a PostScript function that counts to 100 million": shading(
        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Function 7 0 R >>",
        ("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] >>", b"{ 1 1 100000000 { pop } for 0 0 }")),
    "a stitching function made of itself": shading(
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 300 0] /Function 7 0 R >>",
        "<< /FunctionType 3 /Domain [0 1] /Functions [7 0 R 7 0 R] /Bounds [0.5] /Encode [0 1 0 1] >>"),
    "a mesh of four megabytes of zeros": shading(
        ("<< /ShadingType 5 /ColorSpace /DeviceRGB /BitsPerCoordinate 32 /BitsPerComponent 16 /VerticesPerRow 2"
         " /Decode [0 300 0 200 0 1 0 1 0 1] >>", bytes(4 << 20))),
    "a Type 3 glyph that shows itself": page(
        b"BT /T3 12 Tf 10 10 Td (aaaaaaaaaa) Tj ET", "/Font << /F1 5 0 R /T3 6 0 R >>",
        more=["<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
              " /CharProcs << /a 7 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97"
              " /Widths [1000] /Resources << /Font << /T3 6 0 R >> >> >>",
              ("<< >>", b"1000 0 d0 BT /T3 1 Tf (aa) Tj ET 0 0 100 100 re f")]),
    "a CMap over every four-byte code": composite(
        b"BT /C 12 Tf <0001> Tj ET", "7 0 R",
        ("<< /Type /CMap /CMapName /Big >>", b"1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange"
         b" 1 begincidrange <00000000> <FFFFFFFF> 0 endcidrange"), CID_FONT),
    "a CMap that uses itself": composite(
        b"BT /C 12 Tf <0001> Tj ET", "7 0 R",
        ("<< /Type /CMap /CMapName /Big /UseCMap 7 0 R >>", b"1 begincodespacerange <0000> <FFFF> endcodespacerange"),
        CID_FONT),
    "widths for four billion glyphs": composite(
        b"BT /C 12 Tf <0001> Tj ET", "/Identity-H", "",
        CID_FONT.replace("/DW 1000", "/W [0 4294967295 500]")),
}


def read_all(what, objects, number):
    path = write_pdf(f"case{number}.pdf", objects)
    done = quire("-", str(path), stdin=READ_ALL + 'put "label" && doc.PageLabel[1].GetLabelTitle(1)\n',
                 timeout=TIME_LIMIT)
    assert done.returncode == 0, (what, done.returncode, done.stderr[-2000:])
    return done.stdout.splitlines(), done.stderr


def check_many_xfdf_fields():
    """An XFDF file of 36,000 fields side by side (1.5 MB) is read, walked and written back in time in proportion."""
    # Read field by field, each looked for among all before it, it took 40 seconds; the sanitizers take half the
    # limit, for the library's table of objects grows one at a time, and each time is copied.
    fields = "".join(f'<field name="f{i}"><value>v{i}</value></field>' for i in range(36000))
    Path("many.xfdf").write_text(f'<?xml version="1.0"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><fields>{fields}'
                                 "</fields></xfdf>")
    done = quire("-", stdin="""
fdf = xtra("FDFDoc").new().CreateFromXFDF("many.xfdf")
it = fdf.FieldIterator
n = 0
repeat while it.HasNext
  n = n + 1
  last = it.Current
  it.Next()
end repeat
put n && last.Name
fdf.SaveAsXFDF("again.xfdf")
""", timeout=TIME_LIMIT)
    assert done.returncode == 0 and done.stdout == "36000 f35999\n", (done.stdout, done.stderr)
    assert Path("again.xfdf").read_text().count("<field ") == 36000


def test():
    check_many_xfdf_fields()
    got = {what: read_all(what, objects, number) for number, (what, objects) in enumerate(CASES.items())}
    for what, (out, err) in got.items():
        assert "pages 1" in out and "page steps 1" in out, (what, out, err)
    out, err = got["forms that each paint the next twice"]
    for reader in "TextExtractorBegin", "ElementReaderBeginOnPage", "PDFDrawExport":
        assert f"VEZ_{reader}: the content paints its forms more than 131072 times" in err, (reader, err)
    # The tree is read once for each of its nodes: its one entry numbers the page in lower-case roman numerals.
    assert got["page labels whose nodes each name the next twice"][0][-1] == "label i", got
