"""FDF and XFDF both ways, with nested field names: what one writes the other reads back, and so do qpdf and Python's
XML parser. XFDF is read with no external entity resolved and written escaped; an unreadable one is a failure. The
FDF document's ownership moves and is never doubled, and what it hands out stays safe after it has gone."""

import json
import subprocess
import xml.etree.ElementTree as ET
from pathlib import Path

from harness import ok, resolve, run


def fdf_file(path, catalog_type=True):
    """An FDF file as forms write them: no cross-reference table, a tree of fields, a target file and an
    identifier."""
    kind = "/Type /Catalog" if catalog_type else ""
    Path(path).write_bytes(
        b"%FDF-1.2\n1 0 obj\n<< " + kind.encode() +
        b" /FDF << /F (form.pdf) /ID [<0A0B> <0C0D>] /Fields [<< /T (name) /V (Anna) >>"
        b" << /T (address) /Kids [<< /T (city) /V <FEFF004D00FC006E006300680065006E> >> << /T (zip) /V (80331) >> ] >>"
        b" << /T (agree) /V /Yes >>] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n")


WALK = """
on walk fdf
  it = fdf.FieldIterator
  repeat while it.HasNext
    f = it.Current
    v = f.Value
    if v.Kind = "null" then
      put f.Name
    else
      put f.Name & "=" & v.Value
    end if
    it.Next()
  end repeat
end
"""


def qpdf_fields(path):
    """The fields of an FDF file as qpdf reads it (to qpdf, a PDF file of no pages, which it warns of), each as
    WALK prints it: the full name, and the value when it has one."""
    done = subprocess.run(["qpdf", "--json=2", str(path)], capture_output=True, text=True)
    assert done.returncode in (0, 3), done.stderr
    read = json.loads(done.stdout)["qpdf"][1]
    objects = {key.removeprefix("obj:"): value.get("value") for key, value in read.items()}
    lines = []

    def walk(fields, above):
        for field in resolve(objects, fields):
            field = resolve(objects, field)
            name = above + field["/T"].removeprefix("u:")
            value = resolve(objects, field.get("/V"))
            lines.append(name if value is None else f"{name}={value[2:] if value[0] == 'u' else value[1:]}")
            walk(field.get("/Kids", []), name + ".")

    walk(resolve(objects, resolve(objects, objects["trailer"]["/Root"])["/FDF"])["/Fields"], "")
    return lines


def check_fdf_both_ways():
    for catalog_type in (True, False):
        fdf_file("in.fdf", catalog_type)
        lines = ok(WALK + """
fdf = xtra("FDFDoc").new().New("in.fdf")
walk(fdf)
put fdf.PDFFileName && fdf.ID.Count
fdf.Save("out.fdf")
fdf.SaveAsXFDF("out.xfdf")
walk(xtra("FDFDoc").new().New("out.fdf"))
walk(xtra("FDFDoc").new().CreateFromXFDF("out.xfdf"))
""")
        fields = ["name=Anna", "address", "address.city=München", "address.zip=80331", "agree=Yes"]
        assert lines == fields + ["form.pdf 2"] + fields + fields, lines
        assert Path("out.fdf").read_bytes().startswith(b"%FDF-"), Path("out.fdf").read_bytes()[:10]
        assert qpdf_fields("out.fdf") == fields
        root = ET.parse("out.xfdf").getroot()
        ns = {"x": "http://ns.adobe.com/xfdf/"}
        assert root.find("x:f", ns).get("href") == "form.pdf"
        assert root.find("x:ids", ns).attrib == {"original": "0A0B", "modified": "0C0D"}
        city = root.find("x:fields/x:field[@name='address']/x:field[@name='city']/x:value", ns)
        assert city is not None and city.text == "München", ET.tostring(root)


def check_xfdf_reading():
    """Dotted and nested names meet in one tree; several values make an array; an entity of a document type is no
    way to read a file."""
    Path("secret.txt").write_text("do not read")
    Path("in.xfdf").write_text("""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xfdf [<!ENTITY leak SYSTEM "secret.txt">]>
<xfdf xmlns="http://ns.adobe.com/xfdf/" xml:space="preserve">
  <f href="a&amp;b.pdf"/>
  <fields>
    <field name="a.b"><value>1 &lt; 2</value></field>
    <field name="a"><field name="c"><value>x&#10;y</value></field></field>
    <field name="list"><value>red</value><value>green</value></field>
    <field name="entity"><value>&leak;</value></field>
  </fields>
</xfdf>
""", encoding="utf-8")
    lines = ok("""
fdf = xtra("FDFDoc").new().CreateFromXFDF("in.xfdf")
put fdf.PDFFileName
put fdf.GetField("a.b").Value.Value
put length(fdf.GetField("a.c").Value.Value)
put fdf.GetField("list").Value.Count
put fdf.GetField("a").SDFObj.Get("Kids").Count
put fdf.GetField("entity").Value.Value
fdf.SaveAsXFDF("out.xfdf")
""")
    assert lines[:5] == ["a&b.pdf", "1 < 2", "3", "2", "2"], lines
    assert "do not read" not in lines[5], lines
    root = ET.parse("out.xfdf").getroot()  # Escaped as it must be: the parser reads it.
    values = [value.text for value in root.iter("{http://ns.adobe.com/xfdf/}value")]
    assert values[:4] == ["1 < 2", "x\ny", "red", "green"], values


def check_unreadable():
    Path("broken.xfdf").write_text("<xfdf><fields><field name='a'>")
    Path("other.xml").write_text("<html/>")
    Path("signed.xfdf").write_text('<xfdf><ids original="-1+2" modified=" a0x"/></xfdf>')  # Hexadecimal in part.
    deep = ".".join(["p"] * 65)  # One part more than any walk of the tree reaches.
    Path("deep.xfdf").write_text(f'<xfdf><fields><field name="{deep}"><value>lost</value></field></fields></xfdf>')
    outcome = run(f"""
f = xtra("FDFDoc").new()
put voidP(f.CreateFromXFDF("missing.xfdf"))
put voidP(f.CreateFromXFDF("other.xml"))
put voidP(f.New("other.xml"))
put voidP(f.CreateFromXFDF("signed.xfdf"))
put voidP(f.CreateFromXFDF("deep.xfdf"))
f.FieldCreate("{deep}", f.e_text, "x")
f.FieldCreate("", f.e_text, "x")
f.FieldCreate("a..b", f.e_text, "x")
put resultCode(f.New()) && resultCode(f.New(5)) && resultCode(f.SetID(1))
put resultCode(f.Save(""))
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines()[:5] == ["1", "1", "1", "1", "1"], outcome
    assert outcome.out.splitlines()[5] == "800407E5 800407E5 800407E5", outcome
    assert outcome.err.count("warning") >= 8 and "no XFDF file" in outcome.err, outcome
    assert outcome.err.count("at most 64 parts") >= 2, outcome  # The import and the handler, each.


def check_ownership():
    """The owner flag moves with `New`; `Close` of an object that does not own its document changes nothing; an
    `SDFDoc` of an FDF document that has gone sees a closed document."""
    ok("""
a = xtra("FDFDoc").new()
a.FieldCreate("kept", a.e_text, "yes")
b = a.New(a)
a.Close()
expect(b.GetField("kept").Value.Value = "yes", "a does not own the document any more")
a = 0
expect(b.GetField("kept").Value.Value = "yes", "releasing a leaves it")
view = b.SDFDoc
expect(view.IsModified = 1, "the view sees the document")
b = 0
expect(voidP(view.IsModified), "the document has gone with b: the view sees it closed")

handle = xtra("VEZ_FDFDoc").new().New()
c = xtra("FDFDoc").new().New(handle, 0)
c.FieldCreate("x", c.e_text)
c = 0
expect(xtra("FDFDoc").new().New(handle, 0).GetField("x").PartialName = "x", "c never closed the document")

pdf = xtra("PDFDoc").new()
d = xtra("FDFDoc").new().New(pdf.SDFDoc)
expect(d.FDF.Kind = "dict", "a document becomes an FDF document")
expect(voidP(pdf.SDFDoc.IsModified), "and its giver holds it no more")

e = xtra("FDFDoc").new()
field = e.FieldCreate("late", e.e_text, "x")
expect(field.SDFObj.Kind = "dict", "a field's dictionary")
e.Close()
expect(voidP(field.SDFObj) and voidP(field.Name), "a field of a closed document answers nothing")
""")


def check_loop():
    """A field tree that holds itself is walked, and written, once."""
    Path("loop.fdf").write_bytes(b"%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [2 0 R] >> >>\nendobj\n"
                                 b"2 0 obj\n<< /T (a) /V (x) /Kids [2 0 R] >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n")
    lines = ok(WALK + """
fdf = xtra("FDFDoc").new().New("loop.fdf")
walk(fdf)
fdf.SaveAsXFDF("loop.xfdf")
""")
    assert lines == ["a=x"], lines
    assert Path("loop.xfdf").read_text().count("<field ") == 1


def check_fields_and_iterators():
    fdf_file("in.fdf")
    ok("""
fdf = xtra("FDFDoc").new().New("in.fdf")
it = fdf.FieldIterator["address.zip"]
expect(it.Current.Name = "address.zip", "an iterator from a field by name")
it.Next()
expect(it.Current.Name = "agree", "and on from there")
expect(voidP(fdf.FieldIterator["none"].Current), "past the end from a name that no field has")
f = fdf.FieldCreate("address.zip", fdf.e_text)
expect(f.Value.Value = "80331", "an existing field is found, its value kept")
f = fdf.FieldCreate("new", fdf.e_text, 7)
expect(f.Value.Kind = "null", "an integer value is no value")
f.Value = fdf.GetField("name").Value
expect(f.Value.Value = "Anna", "a value assigned")
expect(resultCode(f.SetAt("Value", 1)) = "800407E5", "an integer is no value object")
expect(f.Attribute["T"].Value = "new" and f.Attribute["F"].Value = "form.pdf", "own, then the FDF's")
copy = xtra("FDFField").new().New(f)
expect(copy.Name = "new", "a copy")
expect(voidP(xtra("FDFField").new().Name), "a field of no dictionary")
stream = xtra("StdFile").new().New("in.fdf", 0)
streamed = xtra("FDFDoc").new().New(stream.Filter)
expect(streamed.GetField("name").Value.Value = "Anna", "from a stream")
none = xtra("FDFFieldIterator").new()
expect(voidP(none.HasNext) and voidP(none.Current), "an iterator that holds none")
""")


def test():
    check_fdf_both_ways()
    check_xfdf_reading()
    check_unreadable()
    check_ownership()
    check_loop()
    check_fields_and_iterators()
