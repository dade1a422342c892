"""New annotations: `Create` on a document by each rectangle form and of every kind, an appearance made before the
annotation is on a page, `New` over a dictionary or another annotation, and the watermark class."""

import json
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, qpdf_json, resolve, run

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 200)
maker = xtra("Annot").new()
"""

SAVE = """
expect(doc.Save("made.pdf") = 1, "saved")
"""


def made():
    """The annotations of the saved page, as qpdf reads them, and the pages."""
    sound, report = qpdf_check("made.pdf")
    assert sound, report
    objects, pages = qpdf_json("made.pdf")
    return [resolve(objects, ref) for ref in resolve(objects, pages[0]).get("/Annots", [])], pages


# The arguments after the document, and the subtype and rectangle of what is made.
FORMS = [
    ("", "/Text", [0, 0, 0, 0]),
    (", 4.0", "/Text", [0, 0, 0, 0]),  # A type that is no integer is 0.
    (", maker.e_Square", "/Square", [0, 0, 0, 0]),
    (", maker.e_Square, 100, 50", "/Square", [0, 0, 100, 50]),
    (", maker.e_Circle, 10, 20, 110.5, 70", "/Circle", [10, 20, 110.5, 70]),
    (', maker.e_Line, 10, "x", 110, 70', "/Line", [10, 0, 110, 70]),  # What is no number counts as 0.
    (", maker.e_Line, 10, 20, 110", "/Line", [0, 0, 0, 0]),  # Three numbers are no form.
    (", maker.e_Highlight, 80, 50", "/Highlight", [0, 0, 80, 50]),
    (', maker.e_Ink, xtra("PDFRect").new().New(30, 40, 10, 20)', "/Ink", [10, 20, 30, 40]),
]


def check_create_forms():
    for arguments, subtype, rect in FORMS:
        ok(START + f"""
a = maker.Create(doc{arguments})
expect(a.IsValid and voidP(a.Page.Index), "on no page")
page.AnnotPushBack(a)
expect(a.Page.Index = 1, "on the page")
""" + SAVE)
        [annot], pages = made()
        assert (annot["/Subtype"], annot["/Rect"], annot["/P"]) == (subtype, rect, pages[0]), (arguments, annot)


def check_every_kind():
    """Every kind that `Create` makes is one that poppler and qpdf read without a complaint: a file attachment comes
    with a file specification and a sound with a sound, both of nothing, whose icons poppler draws; a widget is a
    push button that the form lists."""
    ok("""
doc = xtra("PDFDoc").new()
page = doc.AddPage(700, 500)
repeat with kind = 0 to 27
  x = (kind mod 7) * 100
  y = (kind / 7) * 100
  page.AnnotPushBack(xtra("Annot").new().Create(doc, kind, x + 20, y + 20, x + 80, y + 80))
end repeat
""" + SAVE)
    read = subprocess.run(["qpdf", "--json=2", "made.pdf"], capture_output=True, text=True)
    assert read.returncode == 0 and not read.stderr, read.stderr  # Without warnings.
    annots, pages = made()
    objects, _ = qpdf_json("made.pdf")
    assert len(annots) == 28, annots
    attachment, sound, widget = annots[16], annots[17], annots[19]
    assert attachment["/Subtype"] == "/FileAttachment" and resolve(objects, attachment["/FS"])["/Type"] == "/Filespec"
    assert sound["/Subtype"] == "/Sound" and isinstance(resolve(objects, sound["/Sound"])["/R"], int), sound
    catalog = resolve(objects, json.loads(read.stdout)["qpdf"][1]["trailer"]["value"]["/Root"])
    form = resolve(objects, catalog["/AcroForm"])
    assert widget["/FT"] == "/Btn" and resolve(objects, pages[0])["/Annots"][19] in form["/Fields"], (widget, form)
    drawn = subprocess.run(["pdftoppm", "-r", "72", "-gray", "-singlefile", "made.pdf", "page"], capture_output=True,
                           text=True)
    assert drawn.returncode == 0 and not drawn.stderr, drawn.stderr
    _, width, height, _, pixels = Path("page.pgm").read_bytes().split(maxsplit=4)
    width, height = int(width), int(height)
    for kind in (16, 17):
        x, y = (kind % 7) * 100, (kind // 7) * 100
        inside = [pixels[(height - 1 - row) * width + column] for row in range(y + 20, y + 80)
                  for column in range(x + 20, x + 80)]
        assert sum(value < 200 for value in inside) > 200, kind  # The icon, in grey.


def check_appearance_off_page():
    """An appearance is made for an annotation on no page, and the page that it was made on is gone after."""
    ok(START + """
a = maker.Create(doc, maker.e_Square, 20, 20, 180, 120)
a.RefreshAppearance()
expect(voidP(a.Page.Index) and doc.PageCount = 1, "still on no page, of one page")
expect(a.GetAppearance().Kind = "stream", "an appearance")
page.AnnotPushFront(a)
l = maker.Create(doc, maker.e_Line, 10, 10, 190, 190)
page.AnnotInsert(1, l)
l.RefreshAppearance()
""" + SAVE)
    annots, pages = made()
    assert len(pages) == 1 and [a["/Subtype"] for a in annots] == ["/Square", "/Line"], annots
    assert all("/N" in annot["/AP"] for annot in annots) and annots[1]["/L"] == [10, 10, 190, 190], annots


def check_cannot_draw():
    """What has no appearance to make fails with the reason; a link's border is drawn here."""
    outcome = run(START + """
a = maker.Create(doc, maker.e_Link, 0, 0, 10, 10)
a.RefreshAppearance()
expect(a.GetAppearance().Kind = "stream", "a link's border")
w = xtra("AnnotWatermark").new().Create(doc, 0, 0, 10, 10)
w.RefreshAppearance()
""")
    assert outcome.code == 0, outcome
    assert outcome.err.count("warning: VEZ_AnnotRefreshAppearance: no appearance can be made for") == 1, outcome


def check_new_and_watermark():
    got = ok(START + """
a = maker.Create(doc, maker.e_Square, 1, 2, 3, 4)
b = maker.New(a.SDFObj)
c = maker.New(a)
expect(b.SDFObj.ObjNum = a.SDFObj.ObjNum and c.SDFObj.ObjNum = a.SDFObj.ObjNum, "one dictionary")
expect(not maker.IsValid, "the receiver keeps its null annotation")
b.Contents = "through b"
expect(c.Contents = "through b", "seen through c")
w = xtra("AnnotWatermark").new().Create(doc, xtra("PDFRect").new().New(5, 6, 7, 8))
v = xtra("AnnotWatermark").new().New(maker.New(w.SDFObj))
put w.Type && v.Type && maker.New(w.SDFObj).Type && w.Rect.X2 && (v.SDFObj.ObjNum = w.SDFObj.ObjNum)
put resultCode(v.New(w)) && resultCode(maker.New(w)) && resultCode(maker.New(xtra("PDFRect").new())) \
  && resultCode(maker.New())
put resultCode(maker.Create()) && resultCode(maker.Create(5)) && resultCode(maker.Create(page, 1))
put resultCode(maker.Create(doc, 1, xtra("ColorPt").new()))
page.AnnotPushBack(w)
""" + SAVE)
    assert got == ["23 23 23 7.0000 1", "800407E5 800407E5 800407E5 800407E5", "800407E5 800407E5 800407E5",
                   "800407E5"], got
    [watermark], _ = made()
    assert watermark["/Subtype"] == "/Watermark" and watermark["/Rect"] == [5, 6, 7, 8], watermark


def test():
    check_create_forms()
    check_every_kind()
    check_appearance_off_page()
    check_cannot_draw()
    check_new_and_watermark()
