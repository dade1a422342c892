"""The markup members, through the circle and square classes and the others that have them: texts, opacity, border
effect, interior colour, margins, creation date and the pop-up, as the saved dictionary holds them."""

from harness import ok, qpdf_check, qpdf_json, resolve, run

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(300, 300)
"""


def saved(path="made.pdf"):
    sound, report = qpdf_check(path)
    assert sound, report
    objects, pages = qpdf_json(path)
    return [resolve(objects, ref) for ref in resolve(objects, pages[0]).get("/Annots", [])], objects


def check_members():
    got = ok(START + """
c = xtra("AnnotCircle").new().Create(doc, 20, 20, 140, 120)
c.Title = "Müller"
c.Subject = 5
c.Opacity = 1
c.BorderEffect = 1.0
c.BorderEffectIntensity = 2
g = xtra("ColorPt").new()
g.Set(0, 1, 0)
c.SetInteriorColor(g, 3.0)
put c.Title && "[" & c.Subject & "]" && c.Opacity && c.BorderEffect && c.BorderEffectIntensity && c.InteriorColorCompNum
c.BorderEffect = 1
c.SetInteriorColor(g, 3)
c.SetPadding(5)
put c.BorderEffect && c.InteriorColorCompNum && c.Padding.Y2 && c.ContentRect.X1 && c.ContentRect.Y2
c.ContentRect = xtra("PDFRect").new().New(30, 25, 130, 100)
put c.Padding.X1 && c.Padding.Y1 && c.Padding.X2 && c.Padding.Y2
put resultCode(c.SetContentRect(5)) && resultCode(c.SetPopup()) && resultCode(c.SetCreationDates(g)) \\
  && c.e_None && c.e_Cloudy
c.SetPadding(g)
put c.Padding.X1
c.RefreshAppearance()
page.AnnotPushBack(c)
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["Müller [] 1.0000 0 2.0000 0", "1 3 5.0000 25.0000 115.0000", "10.0000 5.0000 10.0000 20.0000",
                   "800407E5 800407E5 800407E5 0 1", "0.0000"], got
    [circle], _ = saved()
    assert circle["/Subtype"] == "/Circle" and circle["/IC"] == [0, 1, 0] and circle["/BE"] == {"/S": "/C", "/I": 2}, circle
    assert circle["/RD"] == [0, 0, 0, 0] and circle["/CA"] == 1 and "/N" in circle["/AP"], circle


def check_refusals():
    """Values out of range fail with the reason and change nothing."""
    outcome = run(START + """
s = xtra("AnnotSquare").new().Create(doc, 0, 0, 20, 20)
s.Opacity = 1.5
s.BorderEffect = 2
s.SetPadding(15)
put s.Opacity && s.BorderEffect && s.Padding.X1
put resultCode(xtra("AnnotMarkup").new().Create(doc)) && resultCode(s.New(s)) \\
  && xtra("AnnotMarkup").new().New(xtra("Annot").new().New(s.SDFObj)).Type
""")
    assert outcome.code == 0 and outcome.out.split("\n")[:2] == ["1.0000 0 0.0000", "800407DF 800407E5 4"], outcome
    for reason in ("opacity runs from 0 to 1, not 1.5", "not 2", "wider than the annotation's rectangle"):
        assert reason in outcome.err, outcome


def check_popup():
    """A pop-up links both ways, goes with its parent, and a flattened one shows."""
    got = ok(START + """
s = xtra("AnnotSquare").new().Create(doc, 20, 20, 120, 120)
put s.Popup.IsValid
p = xtra("AnnotPopup").new().Create(doc, 150, 150, 280, 280)
s.Popup = p
put s.Popup.IsValid && p.Parent.Type && (s.Popup.SDFObj.ObjNum = p.SDFObj.ObjNum)
p.Open = 1.0
put p.IsOpen
p.Open = 1
put p.IsOpen && resultCode(p.SetParent(3)) && resultCode(p.Open)
page.AnnotPushBack(s)
page.AnnotPushBack(p)
p.RefreshAppearance()
expect(doc.Save("made.pdf") = 1, "saved")
p.Flatten(page)
expect(doc.Save("flat.pdf") = 1, "saved")
""")
    assert got == ["0", "1 4 1", "0", "1 800407E5 800407D5"], got
    annots, objects = saved()
    square, popup = annots
    assert resolve(objects, square["/Popup"]) == popup and resolve(objects, popup["/Parent"]) == square, annots
    assert popup["/Open"] is True and "/N" in popup["/AP"], popup
    annots, _ = saved("flat.pdf")
    assert [a["/Subtype"] for a in annots] == ["/Square"], annots


def test():
    check_members()
    check_refusals()
    check_popup()
