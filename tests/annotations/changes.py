"""What an annotation says of itself, and what changes to it write: each change saved and read back with qpdf."""

import shutil

from harness import ok, qpdf_check, qpdf_json, resolve, write_pdf

OPEN = """
doc = xtra("PDFDoc").new().New("before.pdf")
page = doc.Page[1]
a = page.Annot[0]
"""

SAVE = """
expect(doc.Save("after.pdf") = 1, "saved")
"""


def fixture():
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 7 0 R] >>",
        "<< /Type /Annot /Subtype /Square /Rect [40 40 140 100] /C [1 0 0] /F 6 /Border [2 3 4] /AS /On"
        " /M (D:19900428103015+02'00') /NM (sq-1) /StructParent 3 /OC 8 0 R /P 3 0 R"
        " /AP << /N 5 0 R /D << /On 6 0 R /Off 6 0 R >> >> >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 60] >>", "0 0 1 rg 0 0 100 60 re f"),
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 60] >>", "0 g 0 0 100 60 re f"),
        "<< /Type /Annot /Subtype /Text /Rect [200 200 220 220] /Contents (note) >>",
        "<< /Type /OCG /Name (layer) >>",
    ])


def check_reading():
    fixture()
    got = ok(OPEN + """
put a.IsValid && a.Type && a.IsMarkup && a.Page.Index && a.StructParent && a.ActiveAppearanceState
put a.ColorCompNum && a.ColorAsRGB.Get(0) && a.ColorAsRGB.Get(2) && a.ColorAsGray.Get(0) && a.ColorAsCMYK.Get(1)
put a.Flag[0] && a.Flag[1] && a.Flag[2] && a.Flag && a.GetFlag(2)
d = a.Date
put d.Year && d.Month && d.Day && d.Hour && d.Minute && d.Second && d.UTHour
put a.UniqueID.Kind && a.OptionalContent.ObjNum && a.SDFObj.ObjNum && a.BorderStyle.Width
put a.GetAppearance().ObjNum && a.GetAppearance(a.e_down, "On").ObjNum && a.GetAppearance(a.e_down).ObjNum
put voidP(a.GetAppearance(a.e_rollover)) && voidP(a.GetAppearance(a.e_normal, "On"))
n = page.Annot[1]
put n.Date.IsValid && n.ColorCompNum && n.StructParent && n.ActiveAppearanceState & "|" && n.Page.Index
put n.BorderStyle.Width && n.UniqueID.Kind && voidP(n.ColorAsRGB)
""", quiet=True)
    assert got == [
        "1 4 1 1 3 On",
        "3 1.0000 0.0000 0.3000 1.0000",
        "0 1 1 0 1",
        "1990 4 28 10 30 15 2",
        "string 8 4 4.0000",
        "5 6 6",  # Without a state name, /AS chooses.
        "0 0",  # Null objects, not VOID: there is no such stream.
        "0 0 -1 | 1",
        "1.0000 null 1",
    ], got


def annots_after():
    sound, report = qpdf_check("after.pdf")
    assert sound, report
    objects, pages = qpdf_json("after.pdf")
    return objects, [resolve(objects, ref) for ref in resolve(objects, pages[0]).get("/Annots", [])]


# A change, and what the saved file holds then: a check of the changed annotation, or of the page's list of them.
NEW_CIRCLE = 'n = xtra("Annot").new().Create(doc, a.e_Circle, 1, 2, 3, 4)\n'
COLOR = 'c = xtra("ColorPt").new()\nc.Set(0, 0.5, 1)\n'
CHANGES = [
    ("a.SetRect(10, 20, 110.25, 70)", lambda d: d["/Rect"] == [10, 20, 110.25, 70]),
    ("a.SetRect(100, 50)", lambda d: d["/Rect"] == [0, 0, 100, 50]),
    ('a.SetRect(1, 2, "x")', lambda d: d["/Rect"] == [0, 0, 0, 0]),
    ('a.SetRect(xtra("PDFRect").new().New(70, 80, 5, 6))', lambda d: d["/Rect"] == [5, 6, 70, 80]),
    ("a.Resize(140, 160)", lambda d: d["/Rect"] == [0, 0, 140, 160]),
    ('a.Contents = "Grüße, 世界 😀"', lambda d: d["/Contents"] == "u:Grüße, 世界 😀"),
    ("a.SetContents(5)", lambda d: d["/Contents"] == "u:"),
    ("a.Flag[5] = 1\na.SetFlag(1, 0)", lambda d: d["/F"] == 4 | 32),
    ("a.Flag = 2", lambda d: d["/F"] == 2),  # Flag 2 cleared: the value is the flag's number.
    (COLOR + "a.SetColor(c)", lambda d: d["/C"] == [0, 0.5, 1]),
    (COLOR + "a.SetColor(c, 1)", lambda d: d["/C"] == [0]),
    (COLOR + "a.SetColor(c, 0)", lambda d: "/C" not in d),
    ('a.SetBorderStyle(xtra("PDFBorderStyle").new().New(3))',
     lambda d: d["/BS"]["/W"] == 3 and d["/BS"]["/S"] == "/S" and d["/Border"] == [2, 3, 4]),
    ('a.SetBorderStyle(xtra("PDFBorderStyle").new().New(3), 1)',
     lambda d: d["/Border"] == [0, 0, 3] and "/BS" not in d),
    ("a.SetBorderStyle(a.BorderStyle, 1)", lambda d: d["/Border"] == [2, 3, 4]),
    ('a.Date = xtra("PDFDate").new().New(2024, 2, 29, 13, 5, 9)', lambda d: d["/M"] == "u:D:20240229130509"),
    ('a.UniqueID = "id-7"', lambda d: d["/NM"] == "u:id-7"),
    ("a.StructParent = 11", lambda d: d["/StructParent"] == 11),
    ('a.ActiveAppearanceState = "Off"', lambda d: d["/AS"] == "/Off"),
    ('a.ActiveAppearanceState = ""', lambda d: "/AS" not in d),
    ("a.RemoveAppearance(a.e_down, \"On\")", lambda d: list(d["/AP"]["/D"]) == ["/Off"]),
    ("a.RemoveAppearance()", lambda d: list(d["/AP"]) == ["/D"]),
    ("a.SetAppearance(a.GetAppearance(a.e_down, \"Off\"), a.e_rollover, \"Off\")",
     lambda d: d["/AP"]["/R"] == {"/Off": "6 0 R"}),
    ("page.Annot[1].OptionalContent = a.OptionalContent", lambda d: d["/OC"] == "8 0 R"),
    ("a.RemoveAppearance(a.e_normal)\na.RemoveAppearance(a.e_down)\na.RefreshAppearance()",
     lambda d: list(d["/AP"]) == ["/N"] and d["/AP"]["/N"].endswith(" R")),
]

# Changes to the page's list, and the subtypes that it holds then.
LISTS = [
    (NEW_CIRCLE + "page.AnnotPushBack(n)", ["/Square", "/Text", "/Circle"]),
    (NEW_CIRCLE + "page.AnnotPushFront(n)", ["/Circle", "/Square", "/Text"]),
    (NEW_CIRCLE + "page.AnnotInsert(1, n)", ["/Square", "/Circle", "/Text"]),
    (NEW_CIRCLE + "page.AnnotInsert(3, n)", ["/Square", "/Text"]),  # No such place: nothing changes.
    ("page.AnnotPushBack(a)", ["/Square", "/Text"]),  # On the page already.
    ("page.AnnotRemove(a)", ["/Text"]),
    ("page.AnnotRemove(1)", ["/Square"]),
    ("page.AnnotRemove(2)", ["/Square", "/Text"]),
    ("page.AnnotRemove(a)\npage.AnnotInsert(1, a)", ["/Text", "/Square"]),
]


def check_changes():
    for script, wanted in CHANGES:
        fixture()
        ok(OPEN + script + SAVE, quiet=True)
        _, annots = annots_after()
        changed = annots[1] if script.startswith("page.Annot[1]") else annots[0]
        assert wanted(changed), (script, changed)


def check_lists():
    for script, wanted in LISTS:
        fixture()
        ok(OPEN + script + SAVE, quiet=True)
        objects, annots = annots_after()
        assert [annot["/Subtype"] for annot in annots] == wanted, (script, annots)
        for annot in annots:
            assert annot.get("/P", "3 0 R") == "3 0 R", (script, annot)  # Each names the page that lists it.


def check_remove_takes_popup():
    """A pop-up shows its parent's text: taking the parent off the page takes it too, and forgets the page."""
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R 6 0 R] >>",
        "<< /Type /Annot /Subtype /Popup /Rect [0 0 9 9] /Parent 5 0 R >>",
        "<< /Type /Annot /Subtype /Text /Rect [10 10 20 20] /Popup 4 0 R /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Text /Rect [30 30 40 40] >>",
    ])
    got = ok(OPEN + """
b = page.Annot[1]
page.AnnotRemove(b)
put page.NumAnnots && b.Page.IsValid && voidP(b.SDFObj.Get("P"))
""" + SAVE)
    assert got == ["1 0 1"], got
    _, annots = annots_after()
    assert [annot["/Rect"] for annot in annots] == [[30, 30, 40, 40]], annots


def two_pages():
    """Page 1 lists a text note with its pop-up, a square and a direct circle; page 2 lists a link."""
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [5 0 R 6 0 R 7 0 R"
        " << /Type /Annot /Subtype /Circle /Rect [50 50 60 60] >>] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [8 0 R] >>",
        "<< /Type /Annot /Subtype /Text /Rect [10 10 20 20] /Popup 6 0 R /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Popup /Rect [20 20 90 60] /Parent 5 0 R /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Square /Rect [30 30 40 40] /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /P 4 0 R >>",
    ])


# An assignment of `Page`, what the annotation's `Page.Index` reads after it, and the subtypes that each page lists.
PAGE_ASSIGNMENTS = [
    ("a = page.Annot[2]\na.Page = doc.Page[2]", "2",
     [["/Text", "/Popup", "/Circle"], ["/Link", "/Square"]]),
    # A pop-up goes with its parent.
    ("a = page.Annot[0]\na.Page = doc.Page[2]", "2", [["/Square", "/Circle"], ["/Link", "/Text", "/Popup"]]),
    # A direct dictionary becomes an object of its own, on the other page.
    ("a = page.Annot[3]\na.Page = doc.Page[2]", "2", [["/Text", "/Popup", "/Square"], ["/Link", "/Circle"]]),
    ("a = page.Annot[2]\na.Page = page", "1", [["/Text", "/Popup", "/Square", "/Circle"], ["/Link"]]),
    # One that no page lists goes on the page.
    ('a = xtra("Annot").new().Create(doc, 4, 1, 2, 3, 4)\na.Page = doc.Page[2]', "2",
     [["/Text", "/Popup", "/Square", "/Circle"], ["/Link", "/Square"]]),
    # The null page takes it off its page.
    ('a = page.Annot[0]\na.Page = xtra("Page").new()', "<Void>", [["/Square", "/Circle"], ["/Link"]]),
    # A page of another document is refused, and nothing changes.
    ('a = page.Annot[2]\na.Page = xtra("PDFDoc").new().AddPage(9, 9)', "1",
     [["/Text", "/Popup", "/Square", "/Circle"], ["/Link"]]),
]


def check_page_assignment():
    """Assigning `Page` moves the annotation there: the read answers that page, and the file agrees, each annotation
    listed by one page at most and naming that page in its /P."""
    for script, index, wanted in PAGE_ASSIGNMENTS:
        two_pages()
        got = ok(OPEN + script + "\nput a.Page.Index\n" + SAVE, quiet=True)
        assert got == [index], (script, got)
        sound, report = qpdf_check("after.pdf")
        assert sound, report
        objects, pages = qpdf_json("after.pdf")
        listed = [resolve(objects, page).get("/Annots", []) for page in pages]
        assert [[resolve(objects, ref)["/Subtype"] for ref in refs] for refs in listed] == wanted, (script, listed)
        assert all(isinstance(ref, str) for ref in listed[1]), (script, listed)  # Moved ones are objects.
        for page, refs in zip(pages, listed):
            for ref in refs:
                assert sum(ref in other for other in listed) == 1, (script, listed)
                assert resolve(objects, ref).get("/P", page) == page, (script, ref, resolve(objects, ref))
        off = [value for key, value in objects.items() if isinstance(value, dict) and value.get("/Type") == "/Annot"
               and not any(key in refs for refs in listed)]
        assert all("/P" not in annot for annot in off), (script, off)


def check_resize_moves_points():
    """The points that an annotation is drawn through move with its rectangle, and its margins scale."""
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Ink /Rect [10 10 30 50] /InkList [[10 10 30 50] [20 30]] /RD [1 2 1 2]"
        " /L [10 50 30 10] >>",
    ])
    ok(OPEN + "a.Resize(100, 100, 140, 180)" + SAVE)
    _, [annot] = annots_after()
    assert annot["/Rect"] == [100, 100, 140, 180], annot
    assert annot["/InkList"] == [[100, 100, 140, 180], [120, 140]] and annot["/L"] == [100, 180, 140, 100], annot
    assert annot["/RD"] == [2, 4, 2, 4], annot
    # A damaged ink list that holds itself: its strokes move, and the walk goes no deeper.
    write_pdf("before.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Ink /Rect [10 10 30 50] /InkList 5 0 R >>",
        "[5 0 R]",
    ])
    ok(OPEN + "a.Resize(100, 100, 140, 180)" + SAVE)
    _, [annot] = annots_after()
    assert annot["/Rect"] == [100, 100, 140, 180], annot


def test():
    check_reading()
    check_changes()
    check_lists()
    check_remove_takes_popup()
    check_page_assignment()
    check_resize_moves_points()
