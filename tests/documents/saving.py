"""Changes to pages and objects, saved whole or incrementally and read back by qpdf; saving over the open file;
saves that fail leave the old file whole."""

import json
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, qpdf_json, resolve, run, simple_pdf, write_pdf


def page_dicts(path):
    objects, pages = qpdf_json(path)
    return objects, [objects[reference] for reference in pages]


def info(path):
    """The information dictionary, as qpdf reads it."""
    done = subprocess.run(["qpdf", "--json=2", str(path)], capture_output=True, text=True, check=True)
    objects, _ = qpdf_json(path)
    return resolve(objects, json.loads(done.stdout)["qpdf"][1]["trailer"]["value"]["/Info"])


def assert_sound(path):
    sound, report = qpdf_check(path)
    assert sound, report


def check_page_changes():
    simple_pdf("plain.pdf", pages=((612, 792), (612, 792)),
               annots=((), ("<< /Type /Annot /Subtype /Square /Rect [100 100 200 150] >>",)))
    ok("""
doc = xtra("PDFDoc").new().New("plain.pdf")
page = doc.Page[1]
page.Rotation = page.e_270
page.MediaBox = xtra("PDFRect").new().New(0, 0, 300.5, 400)
page.CropBox = xtra("PDFRect").new().New(250, 390, 10, 20)
page.Box[page.e_trim] = xtra("PDFRect").new().New(20, 30, 200, 300)
page.UserUnitSize = 2.5
doc.Page[2].Scale = 0.5
expect(doc.Save("changed.pdf") = 1, "saved")
""")
    assert_sound("changed.pdf")
    _, (first, second) = page_dicts("changed.pdf")
    assert first["/Rotate"] == 270 and first["/UserUnit"] == 2.5, first
    assert first["/MediaBox"] == [0, 0, 300.5, 400] and first["/CropBox"] == [10, 20, 250, 390], first
    assert first["/TrimBox"] == [20, 30, 200, 300], first
    assert second["/MediaBox"] == [0, 0, 306, 396], second
    assert second["/Annots"][0]["/Rect"] == [50, 50, 100, 75], second


def check_scale_ink_that_holds_itself():
    """An ink list that holds itself is scaled once, and the scaling ends."""
    write_pdf("ink.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Ink /Rect [0 0 50 50] /InkList 5 0 R >>",
        "[[10 20 30 40] 5 0 R]",
    ])
    ok("""
doc = xtra("PDFDoc").new().New("ink.pdf")
doc.Page[1].Scale = 2
expect(doc.Save("ink2.pdf") = 1, "saved")
""")
    objects, (page,) = page_dicts("ink2.pdf")
    ink = resolve(objects, resolve(objects, page["/Annots"][0])["/InkList"])
    assert ink[0] == [20, 40, 60, 80], ink


def render(path, page, resolution):
    done = subprocess.run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", str(resolution), "-gray", "-aa", "no",
                           "-aaVector", "no", str(path)], capture_output=True, check=True)
    return done.stdout


def check_scale_looks_the_same():
    """A page scaled by 2 and shown at half the resolution is the page as it was."""
    write_pdf("drawn.pdf", [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] /Contents 4 0 R >>",
        ("<< >>", b"0 g 18 18 36 18 re f 0.5 g 72 0 m 144 72 l 144 0 l f"),
    ])
    ok("""
doc = xtra("PDFDoc").new().New("drawn.pdf")
page = doc.Page[1]
page.Scale = 2
expect(page.BoundingBox.X2 = 288, "the painting grows with the page")
expect(doc.Save("double.pdf") = 1, "saved")
""")
    assert_sound("double.pdf")
    before, after = render("drawn.pdf", 1, 72), render("double.pdf", 1, 36)
    assert before == after and len(set(before[-100:])) > 1, "the scaled page shows something else"


def check_save_over_open_file():
    """The open document keeps working after its own file is replaced, whole or by an update appended to it."""
    simple_pdf("mine.pdf", pages=((200, 200), (300, 300)))
    original = Path("mine.pdf").read_bytes()
    ok("""
doc = xtra("PDFDoc").new().New("mine.pdf")
doc.Page[1].Rotation = 1
expect(doc.Save("mine.pdf", 1) = 1, "first update")
doc.Page[2].UserUnitSize = 3
expect(doc.Save("mine.pdf", 1) = 1, "second update")
expect(doc.Page[1].Rotation = 1 and doc.PageCount = 2, "still reads")
doc.Info.Put("Title", "Über")
expect(doc.Save("mine.pdf") = 1, "whole")
doc.Page[2].Rotation = 2
expect(doc.Save("mine.pdf") = 1, "whole again")
""")
    assert_sound("mine.pdf")
    _, (first, second) = page_dicts("mine.pdf")
    assert first.get("/Rotate") == 90 and second.get("/UserUnit") == 3 and second.get("/Rotate") == 180
    assert info("mine.pdf")["/Title"] == "u:Über"
    assert not Path("mine.pdf").read_bytes().startswith(original)  # the last save was a whole one
    assert sorted(p.name for p in Path(".").iterdir() if p.name.startswith("mine")) == ["mine.pdf"]


def check_incremental_appends():
    simple_pdf("grow.pdf")
    original = Path("grow.pdf").read_bytes()
    ok("""
doc = xtra("PDFDoc").new().New("grow.pdf")
doc.Page[1].Rotation = 2
expect(doc.Save("grow.pdf", 1) = 1, "update")
expect(doc.Save("copy.pdf", 1) = 1, "again, elsewhere")
""")
    grown = Path("grow.pdf").read_bytes()
    assert grown.startswith(original) and len(grown) > len(original)
    assert Path("copy.pdf").read_bytes().startswith(grown)  # an update adds to the last one
    for path in "grow.pdf", "copy.pdf":
        assert_sound(path)
        assert page_dicts(path)[1][0]["/Rotate"] == 180


def check_failed_saves():
    """Each failure answers 0 with its reason, and leaves the target as it was and nothing beside it."""
    simple_pdf("old.pdf")
    data = bytearray(simple_pdf("broken.pdf").read_bytes())
    data[data.index(b"xref"):data.index(b"xref") + 4] = b"xxxx"  # the table is lost: the file opens repaired
    Path("broken.pdf").write_bytes(data)
    before = Path("old.pdf").read_bytes()
    outcome = run("""
doc = xtra("PDFDoc").new().New("old.pdf")
doc.Page[1].Rotation = 1
put doc.Save("nowhere/old.pdf")
put doc.Save("old.pdf", 8)
put doc.Save("old.pdf", 4)
put doc.Save("old.pdf", 3)
put doc.Save("")
put xtra("PDFDoc").new().Save("old.pdf", 1)
repaired = xtra("PDFDoc").new().New("broken.pdf")
put repaired.PageCount && repaired.Save("old.pdf", 1)
doc.Close()
put doc.Save("old.pdf")
""")
    assert outcome.code == 0 and outcome.out.splitlines() == ["0"] * 6 + ["1 0", "0"], outcome
    reasons = [line.split("warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert len(reasons) == 8 and "no such folder" in reasons[0] and "incrementally" in reasons[6], reasons
    assert Path("old.pdf").read_bytes() == before
    assert [p.name for p in Path(".").iterdir() if p.name.startswith("old")] == ["old.pdf"]


def check_objects():
    """Objects through SDFObj: kinds, values, entries and items, changed and saved."""
    simple_pdf("objects.pdf")
    lines = ok("""
doc = xtra("PDFDoc").new().New("objects.pdf")
root = doc.Root
pages = root.Get("Pages")
put root.Kind && root.ObjNum && pages.Get("Count").Value && pages.Get("Kids").Count && voidP(root.Get("Missing"))
box = pages.Get("Kids").Get(0).Get("MediaBox")
put box.Kind && box.Count && box.Get(2).Value && box.Get(0).ObjNum
box.Append(1.5)
box.Append("tail")
info = doc.Info
info.Put("Title", "Quire")
info.Put("Pages", pages)
info.Put("Count", 7)
put info.Get("Title").Kind && info.Get("Title").Value && info.Get("Pages").ObjNum && info.Get("Count").Kind
put resultCode(info.Get(1.5)) && resultCode(info.Put(1, 2)) && resultCode(info.Append())
put info.Get(0) && box.Get(9) && info.Get("Title").Count && pages.Value
put doc.Save("objects2.pdf")
""")
    assert lines == ["dict 1 1.0000 1 1", "array 4 612.0000 0", "string Quire 2 number",
                     "800407E5 800407E5 800407E5", "<Void> <Void> <Void> <Void>", "1"], lines
    assert_sound("objects2.pdf")
    _, (page,) = page_dicts("objects2.pdf")
    written = info("objects2.pdf")
    assert page["/MediaBox"] == [0, 0, 612, 792, 1.5, "u:tail"], page
    assert written["/Title"] == "u:Quire" and written["/Pages"] == "2 0 R" and written["/Count"] == 7, written


def check_new_document():
    lines = ok("""
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 300.5)
put doc.PageCount && page.Index && page.MediaBox.Y2 && voidP(doc.AddPage(0, 10))
doc.Info.Put("Producer", "Quire")
put doc.Save("new.pdf")
""")
    assert lines == ["1 1 300.5000 1", "1"], lines
    assert_sound("new.pdf")
    _, (page,) = page_dicts("new.pdf")
    assert page["/MediaBox"] == [0, 0, 200, 300.5], page
    assert info("new.pdf")["/Producer"] == "u:Quire"


def test():
    check_page_changes()
    check_scale_ink_that_holds_itself()
    check_scale_looks_the_same()
    check_save_over_open_file()
    check_incremental_appends()
    check_failed_saves()
    check_objects()
    check_new_document()
