"""Bookmarks: the outline built, moved, unlinked and deleted with its links and counts right, as qpdf reads them;
a sample-like outline walked as qpdf lists it; a damaged outline that loops walked and changed without hanging."""

from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 200)
b = xtra("Bookmark").new()
"""


def outline(path):
    """The outline as (title, open, children), after checking every link and count on the way."""
    sound, report = qpdf_check(path)
    assert sound, report
    objects, _ = qpdf_json(path)
    catalog = next(o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Catalog")
    root_ref = catalog.get("/Outlines")
    if not root_ref:
        return []

    def title(item):
        text = item["/Title"]
        return text.removeprefix("u:")

    def children(parent_ref):
        parent = resolve(objects, parent_ref)
        kids, ref, prev = [], parent.get("/First"), None
        while ref:
            item = resolve(objects, ref)
            assert item.get("/Parent") == parent_ref, (title(item), item)
            assert item.get("/Prev") == prev, (title(item), item)
            kids.append(ref)
            prev, ref = ref, item.get("/Next")
        assert parent.get("/Last") == prev, parent
        return kids

    def shown(ref):
        """Walks one item: (its tree, what it adds to its parent's count)."""
        item = resolve(objects, ref)
        kids = [shown(k) for k in children(ref)]
        visible = sum(add for _, add in kids)
        count = item.get("/Count", 0)
        assert abs(count) == visible, (title(item), count, visible)
        is_open = count > 0 or not kids
        return (title(item), is_open, [tree for tree, _ in kids]), 1 + (visible if count > 0 else 0)

    walked = [shown(k) for k in children(root_ref)]
    assert resolve(objects, root_ref).get("/Count", 0) == sum(add for _, add in walked)
    return [tree for tree, _ in walked]


def check_building_and_moving():
    got = ok(START + """
one = b.Create(doc, "One")
two = b.Create(doc, "Two Müller")
a = one.AddChild("A")
c = one.AddChild("C")
put voidP(c.AddPrev("B").AddNext(xtra("Bookmark").new().Create(doc, "B2")))
deep = c.AddChild("Deep")
deep.AddChild("Deeper")
c.SetOpen(0)
put one.OpenCount && c.OpenCount && c.IsOpen && one.Indent && deep.Indent
two.AddChild(c)
put one.OpenCount && two.OpenCount
three = two.AddNext("Three")
three.AddPrev(a)
gone = three.AddChild("Gone")
gone.AddChild("Gone too")
gone.Delete_()
put gone.IsValid && three.HasChildren && three.OpenCount
lost = one.Find("B2")
lost.Unlink()
put lost.IsValid && voidP(lost.Parent.Title) && lost.Parent.IsValid
put one.Find("Deeper").Title && voidP(one.Find("Nothing").Title) && one.Find("Nothing").IsValid
put doc.FirstBookmark.Next.Title && two.Prev.Title && one.Prev.IsValid && three.Next.IsValid
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["1", "4 -2 0 0 2", "3 1", "0 0 0", "1 1 0", "Deeper 1 0", "Two Müller One 0 0"], got
    assert outline("made.pdf") == [
        ("One", True, [("B", True, [])]),
        ("Two Müller", True, [("C", False, [("Deep", True, [("Deeper", True, [])])])]),
        ("A", True, []),
        ("Three", True, []),
    ]


def check_no_bookmark_becomes_its_own_descendant():
    outcome = run(START + """
top = b.Create(doc, "Top")
mid = top.AddChild("Mid")
low = mid.AddChild("Low")
low.AddChild(top)
low.AddChild(low)
mid.AddNext(mid)
low.AddPrev(mid)
loose = xtra("Bookmark").new().Create(doc, "Loose")
loose.Unlink()
loose.AddNext("Sibling")
put low.Indent && top.OpenCount
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert outcome.code == 0 and outcome.out.splitlines() == ["2 2"], outcome
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == ["VEZ_BookmarkAddChild: a bookmark cannot become its own descendant"] * 2 + [
        "VEZ_BookmarkAddNext: a bookmark cannot become a sibling of itself or of its descendants",
        "VEZ_BookmarkAddPrev: a bookmark cannot become a sibling of itself or of its descendants",
        "VEZ_BookmarkAddNewNext: the bookmark is in no outline, so it has no siblings"], outcome
    assert outline("made.pdf") == [("Top", True, [("Mid", True, [("Low", True, [])])])]


def check_members():
    got = ok(START + """
one = b.Create(doc, "One")
one.Title = "Eins"
one.Flags = 3
one.Color = [#g: 0.5, #r: 1]
put one.Title && one.Flags && one.Color && one.TitleObj.Value
one.SetColor([1, 2, 3])
put one.Color && voidP(one.SDFObj.Get("C"))
one.Color = [#r: 0.25, #g: 0.5, #b: 0.75]
d = xtra("Destination").new().CreateFit(page)
one.Action = xtra("Action").new().CreateGoto(d)
put one.Action.Type && one.Action.Dest.Page.Index
one.RemoveAction()
put one.Action.IsValid && resultCode(one.SetAction()) && resultCode(b.Create())
put voidP(b.Title) && voidP(b.Next)
put one.IsOpen && one.HasChildren
one.SetOpen()
put one.IsOpen
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["Eins 3 [#r: 1.0000, #g: 0.5000, #b: 0.0000] Eins", "[#r: 0.0000, #g: 0.0000, #b: 0.0000] 1",
                   "0 1", "0 800407E5 800407E5", "1 1", "1 0", "0"], got
    objects, _ = qpdf_json("made.pdf")
    item = next(o for o in objects.values() if isinstance(o, dict) and o.get("/Title") == "u:Eins")
    assert item["/C"] == [0.25, 0.5, 0.75] and item["/F"] == 3 and "/A" not in item, item


# A small outline in the shapes that files have: a closed item, an action, a bare destination, a named one.
FIXTURE = [
    "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /Names << /Dests << /Names [(n) [3 0 R /FitH 500]] >> >> >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
    "<< /Type /Outlines /First 5 0 R /Last 7 0 R /Count 3 >>",
    "<< /Title (Act) /Parent 4 0 R /Next 6 0 R /A << /S /GoTo /D [3 0 R /XYZ 10 700 0] >> >>",
    "<< /Title (Closed) /Parent 4 0 R /Prev 5 0 R /Next 7 0 R /First 8 0 R /Last 8 0 R /Count -1 /Dest (n) >>",
    "<< /Title <FEFF004D00FC006C006C00650072> /Parent 4 0 R /Prev 6 0 R /Dest [3 0 R /Fit] >>",
    "<< /Title (Inner) /Parent 6 0 R /A << /S /URI /URI (https://example.com/) >> >>",
]

WALK = """
doc = xtra("PDFDoc").new().New("in.pdf")
walk(doc.FirstBookmark, 0)
on walk b, depth
  repeat while b.IsValid
    a = b.Action
    line = depth && b.Title && b.IsOpen && b.OpenCount && a.Type
    if a.Type = 0 then line = line && a.Dest.Page.Index && a.Dest.FitType
    put line
    walk(b.FirstChild, depth + 1)
    b = b.Next
  end repeat
end
"""


def check_walked_as_qpdf_lists_it():
    write_pdf("in.pdf", FIXTURE)
    assert ok(WALK) == ["0 Act 1 0 0 1 0", "0 Closed 0 -1 0 1 2", "1 Inner 1 0 5", "0 Müller 1 0 0 1 1"]


# Damaged outlines: items that lead back to themselves, to an ancestor, or round a ring of siblings.
LOOPS = [
    "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
    "<< /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >>",
    "<< /Title (A) /Parent 4 0 R /Next 6 0 R /First 5 0 R /Last 5 0 R /Count 1 >>",
    "<< /Title (B) /Parent 5 0 R /Prev 5 0 R /Next 5 0 R /First 4 0 R /Count 1 >>",
]


def check_loops_end():
    write_pdf("in.pdf", LOOPS)
    outcome = run(WALK.replace("put line", "put line\n    if depth > 5 then exit") + """
a = doc.FirstBookmark
put voidP(a.Find("None").Title) && a.Next.Indent
a.Next.AddChild("New")
a.AddNext("After")
a.Delete_()
put a.IsValid
expect(doc.Save("out.pdf") = 1, "saved")
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["0 A 1 1 <Void>", "0 B 1 1 <Void>", "1 1", "0"], outcome
    assert qpdf_check("out.pdf")[0]


def test():
    check_building_and_moving()
    check_no_bookmark_becomes_its_own_descendant()
    check_members()
    check_walked_as_qpdf_lists_it()
    check_loops_end()
