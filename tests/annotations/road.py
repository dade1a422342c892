"""The road of a request, PageIterator to Page to Annot to Rect, on direct and indirect annotation dictionaries, read
as qpdf reads them; and a direct one that stays the document's when MuPDF draws its page."""

from harness import ok, qpdf_check, qpdf_json, resolve, simple_pdf, write_pdf

WALK = """
doc = xtra("PDFDoc").new().New(arg(1))
pages = doc.PageIterator
repeat while pages.HasNext
  page = pages.Current
  repeat with i = 0 to page.NumAnnots - 1
    a = page.Annot[i]
    if objectP(a) then
      put page.Index && i && a.Type && a.Rect.X1 && a.Rect.Y1 && a.Rect.X2 && a.Rect.Y2 && a.Contents
    else
      put page.Index && i && "none"
    end if
  end repeat
  pages.Next()
end repeat
"""

SUBTYPES = {"/Text": 0, "/Link": 1, "/Square": 4, "/Highlight": 8, "/Ink": 14, "/Popup": 15, "/Widget": 19}


def fixtures():
    # Direct dictionaries in the page's /Annots, one rectangle given corner to corner the other way round.
    simple_pdf("direct.pdf", pages=((300, 300), (200, 200), (300, 300)), annots=[
        ["<< /Type /Annot /Subtype /Text /Rect [170.08 785.2 172.91 782.36] /Contents (first) >>",
         "<< /Type /Annot /Subtype /Square /Rect [10 20 110.5 70] /Contents <FEFF0063006100660065> >>"],
        [],
        ["<< /Type /Annot /Subtype /Ink /Rect [1 2 3 4] /InkList [[1 2 3 4]] >>"],
    ])
    write_pdf("indirect.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [5 0 R 6 0 R null] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots 7 0 R >>",
        "<< /Type /Annot /Subtype /Link /Rect [0.25 0.5 99.75 20] /Border [0 0 0] >>",
        "<< /Type /Annot /Subtype /Highlight /Rect [5 5 50 50] /Contents (h) /Popup 8 0 R >>",
        "[8 0 R]",
        "<< /Type /Annot /Subtype /Popup /Rect [100 100 200 150] /Parent 6 0 R >>",
    ])


def expected(path):
    """What qpdf reads: a line for each annotation, as the walk prints it."""
    objects, pages = qpdf_json(path)
    lines = []
    for number, page in enumerate(pages, 1):
        for i, ref in enumerate(resolve(objects, resolve(objects, page).get("/Annots", [])) or []):
            annot = resolve(objects, ref)
            if not isinstance(annot, dict):
                lines.append(f"{number} {i} none")
                continue
            x1, y1, x2, y2 = annot["/Rect"]
            corners = [min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)]
            contents = annot.get("/Contents", "u:")
            text = bytes.fromhex(contents[2:]).decode("utf-16-be")[1:] if contents.startswith("b:") else contents[2:]
            lines.append(" ".join([str(number), str(i), str(SUBTYPES[annot["/Subtype"]]),
                                   *(f"{c:.4f}" for c in corners), text]).rstrip())
    return lines


def check_road():
    fixtures()
    for path in "direct.pdf", "indirect.pdf":
        got = [line.rstrip() for line in ok(WALK, path)]
        assert got == expected(path), (path, got, expected(path))


def check_direct_stays():
    """MuPDF copies a page's objects when it draws an annotation that has no appearance: a direct dictionary that
    was read before, and what was taken from the page, must still be what the saved file holds."""
    simple_pdf("three.pdf", annots=[["<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /C [1 0 0] >>",
                                     "<< /Type /Annot /Subtype /Circle /Rect [60 60 90 90] /C [0 0 1] >>",
                                     "<< /Type /Annot /Subtype /Square /Rect [5 5 9 9] >>"]],
               page_extra=["/Marks [1 2]"])
    ok("""
doc = xtra("PDFDoc").new().New("three.pdf")
page = doc.Page[1]
first = page.Annot[0]
marks = page.SDFObj.Get("Marks")
page.Annot[1].RefreshAppearance()
first.Contents = "kept"
marks.Append(3)
expect(page.Annot[0].Contents = "kept", "the same dictionary, asked again")
expect(page.SDFObj.Get("Marks").Count = 3, "the page's own array")
expect(first.SDFObj.ObjNum > 0 and first.SDFObj.ObjNum = page.Annot[0].SDFObj.ObjNum, "an object of its own")
expect(doc.Save("saved.pdf") = 1, "saved")
""")
    sound, report = qpdf_check("saved.pdf")
    assert sound, report
    objects, pages = qpdf_json("saved.pdf")
    annots = [resolve(objects, ref) for ref in resolve(objects, pages[0])["/Annots"]]
    assert annots[0]["/Contents"] == "u:kept" and "/AP" in annots[1], annots


def test():
    check_road()
    check_direct_stays()
