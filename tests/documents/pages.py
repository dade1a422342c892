"""The road from a document to its pages: PageIterator and Page[n] give pages whose boxes, rotation and sizes are
what qpdf reads in the file, taken as readers take them (inherited, normalised, cut to the media box)."""

from harness import ok, qpdf_json, resolve, run, write_pdf

BOXES = ["MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"]
LETTER = [0, 0, 612, 792]


def fixture(path):
    """Four pages under two levels of the page tree, which give them rotations and boxes to inherit; some boxes
    are reversed, reach past the media box or miss it."""
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R 9 0 R] /Count 4 /MediaBox [0 0 500 700] /Rotate 90"
        " /CropBox [10 10 400 600] >>",
        "<< /Type /Page /Parent 2 0 R >>",
        "<< /Type /Page /Parent 6 0 R /MediaBox [600 800 0 0] /Rotate -90 /TrimBox [50 50 100 100]"
        " /Contents 7 0 R >>",
        "<< /Type /Page /Parent 6 0 R /MediaBox [0 0 200 300] /Rotate 450 /CropBox [0 0 150 250]"
        " /ArtBox [100 200 400 400] /BleedBox [300 400 500 500] /Contents 8 0 R >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /Rotate 180 /CropBox [-100 -100 2000 2000] >>",
        ("<< >>", b"0 0 1 rg 100 200 50 60 re f"),
        ("<< >>", "q 0 0 50 40 re W n 0 0 1 rg 10 10 100 100 re f Q"),  # painted, but clipped to 50 by 40
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 100] /CropBox [5 5 6 6 7] >>",  # nothing usable: Letter
    ])


def inherited(objects, page, key):
    node = page
    while node is not None:
        if key in node:
            return resolve(objects, node[key])
        node = resolve(objects, node.get("/Parent"))
    return None


def usable(box):
    if not (isinstance(box, list) and len(box) == 4 and all(isinstance(v, (int, float)) for v in box)):
        return None
    x1, y1, x2, y2 = box
    return [min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)]


def cut(box, media):
    if box is None:
        return None
    inside = [max(box[0], media[0]), max(box[1], media[1]), min(box[2], media[2]), min(box[3], media[3])]
    return inside if inside[2] > inside[0] and inside[3] > inside[1] else None


def expected(path):
    """Each page as qpdf reads it: its quarter turns and its five boxes."""
    objects, pages = qpdf_json(path)
    wanted = []
    for reference in pages:
        page = objects[reference]
        media = usable(inherited(objects, page, "/MediaBox"))
        media = media if media and media[2] > media[0] and media[3] > media[1] else LETTER
        crop = cut(usable(inherited(objects, page, "/CropBox")), media) or media
        boxes = [media, crop] + [cut(usable(page.get(f"/{key}")), media) or crop for key in BOXES[2:]]
        turns = round(((inherited(objects, page, "/Rotate") or 0) % 360) / 90) % 4
        wanted.append((turns, boxes))
    return wanted


READ_PAGE = """
on show page
  line = page.Index && page.Rotation
  repeat with box = 0 to 4
    r = page.Box[box]
    line = line && r.X1 && r.Y1 && r.X2 && r.Y2
  end repeat
  b = page.BoundingBox
  put line && page.PageWidth && page.PageHeight && page.PageWidth[0] && page.PageHeight[0] \\
    && b.X1 && b.Y1 && b.X2 && b.Y2
end
"""


def numbers(line):
    return [float(value) for value in line.split()]


def check_boxes_and_rotation():
    path = fixture("tree.pdf")
    script = READ_PAGE + """
doc = xtra("PDFDoc").new().New("tree.pdf")
put doc.PageCount
pages = doc.PageIterator
repeat while pages.HasNext
  show(pages.Current)
  pages.Next()
end repeat
show(doc.Page[3])
"""
    lines = ok(script)
    wanted = expected(path)
    assert lines[0] == str(len(wanted)) == "4", lines
    painted = {2: [100, 200, 150, 260], 3: [10, 10, 50, 40]}
    for number, line in enumerate(lines[1:5], 1):
        got = numbers(line)
        turns, boxes = wanted[number - 1]
        crop, media = boxes[1], boxes[0]
        sideways = turns % 2 == 1
        size = lambda box: [box[3] - box[1], box[2] - box[0]] if sideways else [box[2] - box[0], box[3] - box[1]]
        assert got[:2] == [number, turns], (number, line)
        assert got[2:22] == [v for box in boxes for v in box], (number, line, boxes)
        assert got[22:26] == size(crop) + size(media), (number, line)
        assert got[26:] == painted.get(number, [0, 0, 0, 0]), (number, line)
    assert lines[5] == lines[3], "Page[3] is the third page the iterator gives"


def check_page_members():
    """The Page class's own rules: defaults, fallbacks and refusals of its members."""
    fixture("tree.pdf")
    script = """
doc = xtra("PDFDoc").new().New("tree.pdf")
page = doc.Page[2]
put (page.PageWidth[2.0] = page.PageWidth[1]) and (page.Box["x"].X2 = page.CropBox.X2)
put page.InheritedAttribute["Rotate"].Value && page.InheritedAttribute["CropBox"].Get(2).Value
put voidP(page.InheritedAttribute["Contents"]) && voidP(page.InheritedAttribute) && page.Thumb.Kind
put page.SDFObj.ObjNum && page.ResourceDict.Kind && page.Contents.Kind && page.Annots.Kind && page.HasTransition
put resultCode(page.Scale) && resultCode(page.SetAt("Box", page.MediaBox)) && resultCode(page.AnnotRemove(2.0))
put resultCode(page.AnnotRemove()) && resultCode(page.SetCropBox(1)) && resultCode(page.SetBox(3))
page.Rotation = 90
page.Rotation = page.e_180
put page.Rotation && page.UserUnitSize
fresh = xtra("Page").new()
put fresh.IsValid && fresh.Index
"""
    outcome = run(script)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == [
        "1",
        "-90.0000 2000.0000",
        "1 1 null",
        "4 null stream null 0",
        "800407D5 800407E5 800407E5",
        "800407E5 800407E5 800407E5",
        "2 1.0000",
        "0 <Void>",
    ], outcome
    warnings = outcome.err.splitlines()
    assert any(w.startswith("<stdin>:10: warning:") and "quarter turns" in w for w in warnings), outcome
    assert any(w.startswith("<stdin>:14: warning:") for w in warnings), outcome


def check_iterators():
    """A PageIterator that holds nothing fails each member; a copy walks by itself; each Current is a new Page."""
    write_pdf("three.pdf", ["<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 10 10] >>",
                            "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                            "<< /Type /Page /Parent 2 0 R >>"])
    script = """
blank = xtra("PageIterator").new()
put blank.HasNext && blank.Current && blank.Next() && blank.Copy().HasNext
blank.Destroy()
blank.Destroy()
doc = xtra("PDFDoc").new().New("three.pdf")
pages = doc.PageIterator[2]
copy = pages.Copy()
pages.Next()
put pages.Current.Index && copy.Current.Index && copy.Current().Index
a = copy.Current
b = copy.Current
put (a.Pointer <> b.Pointer) && (a.Index = b.Index)
pages.Next()
put pages.HasNext && copy.HasNext && pages.Current
pages.Destroy()
put pages.HasNext && copy.HasNext
"""
    outcome = run(script)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["<Void> <Void> <Void> <Void>", "3 2 2", "1 1", "0 1 <Void>",
                                        "<Void> 1"], outcome
    null_lines = {line.split(":")[1] for line in outcome.err.splitlines() if "Null Iterator" in line}
    assert null_lines == {"3", "17"}, outcome


def test():
    check_boxes_and_rotation()
    check_page_members()
    check_iterators()
