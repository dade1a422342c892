"""Links, text markup and movies: `Create` by each form, quadrilaterals read and appended, the highlighting mode, the
object re-pointed by its own handlers, and the appearances drawn here as poppler shows them."""

import subprocess

from harness import ok, qpdf_check, qpdf_json, quire, resolve, write_pdf

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 200)
links = xtra("AnnotLink").new()
"""


def saved():
    sound, report = qpdf_check("made.pdf")
    assert sound, report
    objects, pages = qpdf_json("made.pdf")
    return [resolve(objects, ref) for ref in resolve(objects, pages[0]).get("/Annots", [])]


# The arguments after the document, and the rectangle made.
FORMS = [
    ("", [0, 0, 0, 0]),
    (", 100, 50", [0, 0, 100, 50]),
    (", 10, 20, 110, 70", [10, 20, 110, 70]),
    (', 10, "x", 110, 70', [10, 0, 110, 70]),
    (', xtra("PDFRect").new().New(5, 6, 7, 8)', [5, 6, 7, 8]),
    (', xtra("PDFRect").new().New(5, 6, 7, 8), "x"', [0, 0, 0, 0]),
    (", 10, 20, 110", [0, 0, 0, 0]),
]


def check_create_forms():
    script = START + "".join(f"page.AnnotPushBack(links.Create(doc{arguments}))\n" for arguments, _ in FORMS)
    ok(script + 'expect(doc.Save("made.pdf") = 1, "saved")\n')
    annots = saved()
    assert [a["/Rect"] for a in annots] == [rect for _, rect in FORMS], annots
    assert all(a["/Subtype"] == "/Link" and a["/Border"] == [0, 0, 1] for a in annots), annots


def check_quads_and_mode():
    got = ok(START + """
l = links.Create(doc, 20, 20, 60, 40)
q = xtra("QuadPoint").new()
put l.QuadPointCount && resultCode(l.SetQuadPoint(0, 5))
l.SetQuadPoint(0, q)
l.QuadPoint[1] = l.GetQuadPoint(0)
put l.QuadPointCount && l.HighlightingMode && l.e_push
l.SetHighlightingMode(2.0)
put l.HighlightingMode
l.HighlightingMode = l.e_push
put l.HighlightingMode
a = xtra("Annot").new().Create(doc, 8, 50, 50, 90, 60)
t = xtra("AnnotTextMarkup").new().New(a)
first = t.QuadPoint[1.0]
put t.QuadPointCount && objectP(first) && resultCode(t.Create(doc))
t.QuadPoint[1] = t.QuadPoint[0]
put t.QuadPointCount
m = xtra("AnnotMovie").new().Create(doc, 100, 100, 190, 190)
m.Title = "clip"
m.ToBePlayed = 1.0
put m.Title && m.IsToBePlayed && resultCode(m.ToBePlayed)
k = xtra("AnnotLink").new()
k.AttachAnnot(m)
put k.Type && resultCode(k.AttachAnnot()) && resultCode(links.New(k))
k.CreateSDFObj(l.SDFObj)
put k.HighlightingMode
page.AnnotPushBack(l)
page.AnnotPushBack(t)
page.AnnotPushBack(m)
l.RefreshAppearance()
t.RefreshAppearance()
m.RefreshAppearance()
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["0 800407E5", "2 1 3", "0", "3", "1 1 800407DF", "2", "clip 0 800407D5", "18 800407E5 800407E5",
                   "3"], got
    link, markup, movie = saved()
    assert link["/QuadPoints"] == [0] * 16 and link["/Rect"] == [0, 0, 60, 40] and link["/H"] == "/P", link
    assert markup["/QuadPoints"] == [50, 60, 90, 60, 50, 50, 90, 50] * 2, markup
    assert movie["/T"] == "u:clip" and movie["/A"] is False and "/N" in movie["/AP"], movie


def check_quad_made_first():
    """`GetQuadPoint` makes its `QuadPoint` before it asks the library: when the host makes none (creation 2, after
    the link's own), the library is not asked, and so does not fail on the null annotation."""
    script = 'l = xtra("AnnotLink").new()\nput l.GetQuadPoint(7)\n'
    refused, made = quire("--fail-creation", 2, "-", stdin=script), quire("-", stdin=script)
    assert refused.returncode == 0 and "warning" not in refused.stderr, refused.stderr
    assert "VEZ_LinkAnnotGetQuadPoint" in made.stderr, made.stderr


def check_drawn():
    """Poppler draws the link's border and the movie's frame from the appearances made here."""
    ok(START + """
l = links.Create(doc, 20, 20, 180, 80)
l.RefreshAppearance()
page.AnnotPushBack(l)
m = xtra("AnnotMovie").new().Create(doc, 20, 120, 180, 180)
m.RefreshAppearance()
page.AnnotPushBack(m)
expect(doc.Save("made.pdf") = 1, "saved")
""")
    ppm = subprocess.run(["pdftoppm", "-r", "72", "made.pdf"], capture_output=True, check=True).stdout
    header, width = ppm.split(b"\n", 3), 200
    pixels = header[3]

    def at(x, y):  # From the top left.
        i = (y * width + x) * 3
        return tuple(pixels[i:i + 3])

    assert at(100, 200 - 21) == (0, 0, 255) and at(100, 150) == (255, 255, 255), (at(100, 179), at(100, 150))
    assert at(25, 200 - 125) == (51, 51, 51), at(25, 75)


def check_dashed_border():
    """A link's border drawn here keeps the width and the dashes of an old-style /Border array."""
    write_pdf("in.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Link /Rect [20 20 180 80] /Border [0 0 3 [2 1]] /C [0 0 1] >>",
    ])
    ok("""
doc = xtra("PDFDoc").new().New("in.pdf")
doc.Page[1].Annot[0].RefreshAppearance()
expect(doc.Save("made.pdf") = 1, "saved")
""")
    [link] = saved()
    number = link["/AP"]["/N"].split()[0]
    content = subprocess.run(["qpdf", f"--show-object={number}", "--filtered-stream-data", "made.pdf"],
                             capture_output=True, check=True, text=True).stdout
    assert "3 w" in content and "[2 1 ] 0 d" in content, content


def check_action():
    """The forms with an action set it, the corner form with an action too; removing it leaves the link."""
    got = ok(START + """
act = xtra("Action").new().CreateURI(doc, "https://example.org/")
l = links.Create(doc, 100, 50, act)
r = links.Create(doc, xtra("PDFRect").new().New(1, 2, 30, 40), act)
put l.Rect.X2 && l.Action.Type && r.Action.Type && resultCode(r.SetAction(0))
r.RemoveAction()
put r.Action.IsValid
page.AnnotPushBack(l)
page.AnnotPushBack(r)
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["100.0000 5 5 800407E5", "0"], got
    link, bare = saved()
    assert link["/Rect"] == [0, 0, 100, 50] and "/A" in link and "/A" not in bare, (link, bare)


def test():
    check_create_forms()
    check_action()
    check_quads_and_mode()
    check_quad_made_first()
    check_drawn()
    check_dashed_border()
