"""Form fields read with what they inherit, set in Unicode with their appearances made anew, renamed (which may move
them in the tree), and flattened into the page: qpdf reads the result, poppler shows the text, and the field is
gone."""

import subprocess

from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf


def fixture(path="form.pdf"):
    """A text field under a parent that gives its type, flags and appearance; a check box of two states; a radio
    group of two widgets; a field tree that loops back on itself."""
    write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 8 0 R 12 0 R 14 0 R]"
        " /DR << /Font << /Helv 4 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots [6 0 R 9 0 R 10 0 R 13 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        # 5: the parent, with what its kid inherits.
        "<< /T (person) /FT /Tx /Ff 4096 /DA (/Helv 12 Tf 0 0 1 rg) /Q 1 /Kids [6 0 R] >>",
        # 6: the text field and its widget in one.
        "<< /Type /Annot /Subtype /Widget /T (name) /Parent 5 0 R /Rect [20 150 280 180] /P 3 0 R /MaxLen 40 >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", "0 0 1 rg 0 0 10 10 re f"),
        # 8: a check box with its on state named /On.
        "<< /T (agree) /FT /Btn /V /Off /Kids [9 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /Parent 8 0 R /Rect [20 100 40 120] /AS /Off"
        " /AP << /N << /On 7 0 R /Off 11 0 R >> >> >>",
        # 10: a second widget of the text field's parent's sibling, which is no widget of `name`.
        "<< /Type /Annot /Subtype /Widget /Rect [60 100 80 120] >>",
        ("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", ""),
        # 12 and 13: a field whose kid is itself, through /Kids.
        "<< /T (loop) /FT /Tx /Kids [12 0 R 13 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /Parent 12 0 R /Rect [100 100 120 120] >>",
        # 14: a choice of several values.
        "<< /T (colours) /FT /Ch /Ff 2097152 /Opt [(red) (green)] /V [(red) (green)] >>",
    ])


def check_reading():
    fixture()
    lines = ok("""
doc = xtra("PDFDoc").new().New("form.pdf")
it = doc.FieldIterator
repeat while it.HasNext
  f = it.Current
  put f.Name & "|" & f.PartialName & "|" & f.Type & "|" & f.ValueAsString & "|" & f.Flag[f.e_multiline] & "|" \
    & f.Justification & "|" & f.MaxLen & "|" & f.IsAnnot
  it.Next()
end repeat
f = doc.FieldIterator["person.name"].Current
put f.FindInheritedAttribute("DA").Value
put f.FindInheritedAttribute("Nothing").Kind
r = f.UpdateRect
put r.X1 && r.Y1 && r.X2 && r.Y2
put voidP(doc.FieldIterator["no.such"].Current)
gs = f.DefaultAppearance
put gs.FontSize && gs.Font.Name
put doc.FieldIterator["agree"].Current.DefaultAppearance.FontSize
""")
    assert lines == [
        "person.name|name|3||1|1|40|1",
        "agree|agree|1|Off|0|0|-1|0",
        "loop|loop|3||0|0|-1|0",  # The loop ends, and the field is found once.
        "colours|colours|4|red|0|0|-1|0",
        "/Helv 12 Tf 0 0 1 rg",
        "null",
        "20.0000 150.0000 280.0000 180.0000",
        "1",
        "12.0000 Helvetica",  # Inherited from the parent, its font found in the form's resources.
        "0.0000",  # The form's own.
    ], lines


def check_default_appearance_lifetime():
    """Each read of a default appearance is a state of its own, which lasts while an object holds it: letting one go
    leaves the other whole, and one that outlives its document answers VOID."""
    fixture()
    outcome = run("""
doc = xtra("PDFDoc").new().New("form.pdf")
f = doc.FieldIterator["person.name"].Current
first = f.DefaultAppearance
second = f.DefaultAppearance
first = VOID
f = VOID
put second.FontSize && second.Font.Name
doc.Close()
put voidP(second.FontSize)
""")
    assert outcome.code == 0 and outcome.out.splitlines() == ["12.0000 Helvetica", "1"], outcome
    assert "warning: VEZ_GStateGetFontSize: " in outcome.err, outcome


def check_setting_values():
    fixture()
    ok("""
doc = xtra("PDFDoc").new().New("form.pdf")
name = doc.FieldIterator["person.name"].Current
name.SetValue("Müller & Søn")
expect(name.ValueAsString = "Müller & Søn", "the value reads back whole")
agree = doc.FieldIterator["agree"].Current
agree.SetValue(5)
expect(agree.ValueAsBool = 1, "an integer other than 0 turns the box on")
expect(agree.ValueAsString = "On", "on is the state that its appearance names")
name.MaxLen = 5
expect(name.MaxLen = 5, "the maximum length is set")
name.Flag[name.e_required] = 1
expect(name.GetFlag(name.e_required) = 1 and name.Flag[name.e_multiline] = 1, "flags are set, the inherited kept")
expect(doc.Save("filled.pdf", 0) = 1, "saved")
""")
    assert qpdf_check("filled.pdf")[0]
    objects, _ = qpdf_json("filled.pdf")
    name, widget = objects["6 0 R"], objects["9 0 R"]
    assert name["/V"] == "u:Müller & Søn", name
    assert name["/MaxLen"] == 5 and name["/Ff"] == 4096 | 2, name
    assert "/N" in resolve(objects, name["/AP"]), name  # The appearance was made anew.
    assert widget["/AS"] == "/On" and objects["8 0 R"]["/V"] == "/On", widget


def check_failures():
    """What the library refuses, with a reason; and what the class refuses before asking it."""
    fixture()
    outcome = run("""
doc = xtra("PDFDoc").new().New("form.pdf")
name = doc.FieldIterator["person.name"].Current
put name.Rename("agree")
put name.Rename("a..b")
put name.Rename("agree.x")
put name.Rename("person.name.below")
put resultCode(name.SetValue([1]))
put resultCode(name.New("x"))
put resultCode(name.Flatten())
f = xtra("Field").new()
put voidP(f.Type) && f.Pointer
put resultCode(f.SetAt("IsValid", 1))
name.Destroy()
put name.IsValid && voidP(name.Name)
name.Destroy()
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["0", "0", "0", "0", "800407E5", "800407E5", "800407E5", "1 0", "800407D5",
                                        "0 1"], outcome


def check_renaming_moves():
    fixture()
    ok("""
doc = xtra("PDFDoc").new().New("form.pdf")
name = doc.FieldIterator["person.name"].Current
expect(name.Rename("owner.first") = 1, "renamed into a new parent")
expect(name.Name = "owner.first", "the full name follows")
expect(name.Rename("surname") = 1, "renamed to the top")
expect(doc.Save("renamed.pdf", 0) = 1, "saved")
""")
    objects, _ = qpdf_json("renamed.pdf")
    fields = resolve(objects, resolve(objects, objects["1 0 R"]["/AcroForm"])["/Fields"])
    names = [resolve(objects, field).get("/T") for field in fields]
    assert "u:surname" in names and "u:owner" in names, names
    assert "/Parent" not in objects["6 0 R"], objects["6 0 R"]


def check_flatten():
    """Filled with a name and flattened: poppler finds the text in the page, and the field is gone."""
    fixture()
    ok("""
doc = xtra("PDFDoc").new().New("form.pdf")
page = doc.Page[1]
name = doc.FieldIterator["person.name"].Current
name.SetValue("Müller")
page.FlattenField(name)
agree = doc.FieldIterator["agree"].Current
agree.SetValue(1)
agree.Flatten(page)
expect(doc.Save("flat.pdf", 0) = 1, "saved")
""")
    assert qpdf_check("flat.pdf")[0]
    text = subprocess.run(["pdftotext", "flat.pdf", "-"], capture_output=True, text=True, check=True).stdout
    assert "Müller" in text, text
    objects, pages = qpdf_json("flat.pdf")
    fields = resolve(objects, resolve(objects, objects["1 0 R"]["/AcroForm"])["/Fields"])
    names = [resolve(objects, field).get("/T") for field in fields]
    assert names == ["u:loop", "u:colours"], names  # The parent went with its last kid.
    annots = resolve(objects, objects[pages[0]]["/Annots"])
    assert len(annots) == 2, annots
    # The check box's on state, blue, is painted where it stood.
    subprocess.run(["pdftoppm", "-r", "72", "-singlefile", "flat.pdf", "page"], check=True, capture_output=True)
    data = open("page.ppm", "rb").read()
    _, width, height, _, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    offset = 3 * ((height - 1 - 110) * width + 30)
    assert tuple(pixels[offset:offset + 3]) == (0, 0, 255), tuple(pixels[offset:offset + 3])


def test():
    check_reading()
    check_default_appearance_lifetime()
    check_setting_values()
    check_failures()
    check_renaming_moves()
    check_flatten()
