"""Actions and destinations: each kind made as readers expect its dictionary, named destinations, the form
action flags, and `Execute`, which carries out what stays inside the document and refuses the rest."""

import subprocess

from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 300)
other = doc.AddPage(200, 300)
d = xtra("Destination").new()
a = xtra("Action").new()
"""

# The handler and arguments after the page, and the array made.
DESTINATIONS = [
    ("CreateXYZ", "", ["/XYZ", 0, 0, 0]),
    ("CreateXYZ", ", 10, 20.5, 2", ["/XYZ", 10, 20.5, 2]),
    ("CreateFit", "", ["/Fit"]),
    ("CreateFitH", ", 250", ["/FitH", 250]),
    ("CreateFitV", ', "x"', ["/FitV", 0]),
    ("CreateFitR", ", 1, 2, 3, 4", ["/FitR", 1, 2, 3, 4]),
    ("CreateFitB", "", ["/FitB"]),
    ("CreateFitBH", ", 7", ["/FitBH", 7]),
    ("CreateFitBV", ", 8", ["/FitBV", 8]),
]


def saved(path="made.pdf"):
    sound, report = qpdf_check(path)
    assert sound, report
    return qpdf_json(path)


def check_destinations():
    lines = [f"made = d.{handler}(page{arguments})\nput made.FitType && made.IsValid\n"
             f"doc.Root.Put(\"D{i}\", made.SDFObj)\n" for i, (handler, arguments, _) in enumerate(DESTINATIONS)]
    got = ok(START + "".join(lines) + """
moved = d.CreateFit(page)
moved.Page = other
put moved.Page.Index && (moved.ExplicitDestObj.ObjNum = moved.SDFObj.ObjNum)
put d.IsValid && resultCode(d.CreateFit("page")) && resultCode(d.CreateFit()) && voidP(d.FitType)
xtra("PDFDocViewPrefs").new().New(doc.Root).SetInitialPage(moved)
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == [f"{fit} 1" for fit in (0, 0, 1, 2, 3, 4, 5, 6, 7)] + ["2 1", "0 800407E5 800407E5 1"], got
    objects, pages = saved()
    catalog = next(o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Catalog")
    for i, (_, _, array) in enumerate(DESTINATIONS):
        made = resolve(objects, catalog[f"/D{i}"])
        assert made[0] == pages[0] and made[1:] == array, (i, made)
    assert resolve(objects, catalog["/OpenAction"])[:2] == [pages[1], "/Fit"], catalog


def check_kinds():
    got = ok(START + """
goto = a.CreateGoto(d.CreateFitH(other, 100))
named = a.CreateGoto("chapter", d.CreateFit(other))
named2 = a.CreateGoto("appendix", d.CreateXYZ(page, 1, 2, 0))
spec = xtra("FileSpec").new().CreateURL(doc.SDFDoc, "https://example.com/submit")
remote = a.CreateGotoRemote(xtra("FileSpec").new().Create(doc.SDFDoc, "other.pdf", 0), 3)
kinds = [goto, named, remote, a.CreateJavaScript(doc.SDFDoc, "app.alert(1)"), a.CreateResetForm(doc.SDFDoc), \\
         a.CreateImportData(doc.SDFDoc, "data.fdf"), a.CreateLaunch(doc.SDFDoc, "run.exe"), \\
         a.CreateSubmitForm(spec), a.CreateURI(doc.SDFDoc, "https://example.com/")]
repeat with i = 1 to kinds.count
  doc.Root.Put("A" & i, kinds[i].SDFObj)
  put kinds[i].Type && kinds[i].IsValid && voidP(kinds[i].Next)
end repeat
put named.Dest.FitType && named.Dest.Page.Index && (named2.Dest.ExplicitDestObj.Get(0).ObjNum = page.SDFObj.ObjNum)
put voidP(a.CreateGoto()) && resultCode(a.CreateGoto("key")) && resultCode(a.CreateURI()) && voidP(remote.Dest)
held = xtra("Action").new()
held.AttachAction(named)
put held.Type && voidP(a.Type) && resultCode(held.AttachAction())
held.AttachSDFObj(goto.SDFObj)
put held.Dest.FitType
expect(doc.Save("made.pdf") = 1, "saved")
""", quiet=True)
    assert got == ["0 1 1", "0 1 1", "1 1 1", "13 1 1", "11 1 1", "12 1 1", "3 1 1", "10 1 1", "5 1 1",
                   "1 2 1", "1 800407E5 800407E5 1", "0 1 800407E5", "2"], got
    objects, pages = saved()
    catalog = next(o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Catalog")
    made = [resolve(objects, catalog[f"/A{i}"]) for i in range(1, 10)]
    assert [m["/S"] for m in made] == ["/GoTo", "/GoTo", "/GoToR", "/JavaScript", "/ResetForm", "/ImportData",
                                       "/Launch", "/SubmitForm", "/URI"]
    assert resolve(objects, made[0]["/D"]) == [pages[1], "/FitH", 100]
    assert made[1]["/D"] == "u:chapter"
    names = resolve(objects, resolve(objects, catalog["/Names"])["/Dests"])["/Names"]
    assert names[0::2] == ["u:appendix", "u:chapter"], names  # in order, as readers search them
    assert resolve(objects, names[3])[:2] == [pages[1], "/Fit"], names
    assert made[2]["/D"] == [3, "/Fit"] and made[2]["/NewWindow"] is False
    assert resolve(objects, made[2]["/F"])["/F"] == "u:other.pdf"
    assert made[3]["/JS"] == "u:app.alert(1)" and made[6]["/F"] == "u:run.exe" and made[5]["/F"] == "u:data.fdf"
    assert resolve(objects, made[7]["/F"]) == {"/Type": "/Filespec", "/FS": "/URL",
                                                "/F": "u:https://example.com/submit"}
    assert made[8]["/URI"] == "u:https://example.com/"


def check_form_action_flags():
    got = ok(START + """
s = a.CreateSubmitForm(xtra("FileSpec").new().CreateURL(doc.SDFDoc, "https://example.com/"))
s.FormActionFlag[s.e_get_method] = 1
s.SetFormActionFlag(s.e_embed_form, 1)
s.SetFormActionFlag(s.e_xfdf, 1)
s.SetFormActionFlag(s.e_xfdf)
put s.FormActionFlag[3] && s.FormActionFlag && s.GetFormActionFlag(13) && s.SDFObj.Get("Flags").Value
put voidP(a.CreateURI(doc.SDFDoc, "x").FormActionFlag[1]) && voidP(s.FormActionFlag[32])
put s.e_embed_form && s.e_excl_F_key && s.e_Unknown
""", quiet=True)
    assert got == ["1 0 1 8200.0000", "1 1", "13 11 19"], got


# Named destinations in a tree of two leaves, one under a node of its own, each of the two above them with
# /Limits that are not its keys' bounds (a root has none).
TREE = [
    "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 4 0 R >> >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    "<< /Limits [(a) (p)] /Kids [7 0 R 6 0 R] >>",
    "<< /Limits [(a) (c)] /Names [(a) [3 0 R /Fit] (c) [3 0 R /Fit]] >>",
    "<< /Limits [(m) (p)] /Names [(m) [3 0 R /Fit] (p) [3 0 R /Fit]] >>",
    "<< /Limits [(a) (e)] /Kids [5 0 R] >>",
]


def tree_keys(objects, ref, root=True):
    """The keys under a node of a name tree as qpdf reads it, in order, once each node's /Limits is found to be
    what it must be: none at the root, elsewhere the least and the greatest key under the node."""
    node = resolve(objects, ref)
    keys = node.get("/Names", [])[0::2]
    for kid in node.get("/Kids", []):
        keys += tree_keys(objects, kid, root=False)
    assert keys == sorted(keys, key=lambda key: key.encode()), keys
    assert node.get("/Limits") == (None if root else [keys[0], keys[-1]]), (ref, node, keys)
    return keys


def check_name_tree():
    write_pdf("in.pdf", TREE)
    got = ok("""
doc = xtra("PDFDoc").new().New("in.pdf")
fit = xtra("Destination").new().CreateFitH(doc.Page[1], 50)
a = xtra("Action").new()
repeat with key in ["b", "n", "z", "c", "A"]
  put a.CreateGoto(key, fit).Dest.FitType
end repeat
put a.CreateGoto("p", fit).Dest.FitType && a.CreateGoto("a", fit).Dest.FitType
expect(doc.Save("made.pdf") = 1, "saved")
""")
    assert got == ["2", "2", "2", "2", "2", "2 2"], got
    objects, _ = saved()
    keys = tree_keys(objects, "4 0 R")
    assert keys == ["u:" + key for key in "Aabcmnpz"], keys
    assert resolve(objects, "6 0 R")["/Names"][0::2] == ["u:m", "u:n", "u:p", "u:z"]  # Past the last: the last leaf.
    # Poppler finds each name, and where it leads.
    dests = subprocess.run(["pdfinfo", "-dests", "made.pdf"], capture_output=True, text=True, check=True).stdout
    found = {line.split('"')[1]: line.split()[:3:2] for line in dests.splitlines()[1:]}
    assert found == {key: ["1", "Fit" if key == "m" else "FitH"] for key in "Aabcmnpz"}, dests

    # A tree whose root is its own kid: looking a name up ends, and adding one fails.
    looping = TREE[:3] + ["<< /Kids [4 0 R] >>"]
    looping[0] = looping[0][:-2] + "/Refs [<< /S /GoTo /D (x) >>] >>"
    write_pdf("in.pdf", looping)
    outcome = run("""
doc = xtra("PDFDoc").new().New("in.pdf")
a = xtra("Action").new()
a.AttachSDFObj(doc.Root.Get("Refs").Get(0))
put voidP(a.Dest.FitType) && voidP(a.CreateGoto("y", xtra("Destination").new().CreateFit(doc.Page[1])))
""")
    assert outcome.out.splitlines() == ["1 1"] and "the name tree loops" in outcome.err, outcome


# A form of one text field, whose value differs from its default, and a link annotation to hide.
FORM = [
    "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R] >>",
    "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (typed) /DV (default) /Rect [10 10 190 40] /P 3 0 R >>",
    "<< /Type /Annot /Subtype /Link /Rect [10 100 190 140] /F 4 /P 3 0 R >>",
    "<< /S /Hide /T [5 0 R (name)] /Next 7 0 R >>",
    "<< /S /ResetForm >>",
    "<< /S /ResetForm /Next 9 0 R >>",
    "<< /S /JavaScript /JS (app.alert(1)) >>",
    "<< /S /Hide /T (missing) >>",
]

EXECUTE = """
doc = xtra("PDFDoc").new().New("in.pdf")
a = xtra("Action").new()
repeat with i in [0, 1, 2]
  a.AttachSDFObj(doc.Root.Get("Refs").Get(i))
  a.Execute()
end repeat
d = xtra("Destination").new().CreateFit(doc.Page[1])
a.CreateGoto(d).Execute()
a.CreateURI(doc.SDFDoc, "https://example.com/").Execute()
a.CreateLaunch(doc.SDFDoc, "/bin/sh").Execute()
expect(doc.Save("out.pdf") = 1, "saved")
"""


def check_execute():
    form = list(FORM)
    form[0] = form[0][:-2] + "/Refs [8 0 R 10 0 R 6 0 R] >>"  # a reset that runs a script; a hide; a hide and reset
    write_pdf("in.pdf", form)
    outcome = run(EXECUTE)
    assert outcome.code == 0, outcome
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == [
        "VEZ_Action_Execute: a document's script is never run",
        "VEZ_Action_Execute: the document has no field 'missing' to hide or show",
        "VEZ_Action_Execute: a go-to action moves a viewer, and there is none",
        "VEZ_Action_Execute: a URI action would open the URL, which is the viewer's to do",
        "VEZ_Action_Execute: a launch action would start a program or open a file, which the library never does",
    ], outcome
    objects, pages = saved("out.pdf")
    field, link = (resolve(objects, ref) for ref in resolve(objects, pages[0])["/Annots"])
    # Only the hide action and its reset ran: the one whose chain runs a script changed nothing.
    assert link["/F"] == 6 and field["/F"] == 2, (field, link)
    assert field.get("/V") in (None, "u:default"), field


# A field tree that loops: the field is its own kid.
LOOPING_FORM = [
    "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> /Refs [5 0 R 6 0 R] >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    "<< /FT /Tx /T (loop) /V (x) /Kids [4 0 R] >>",
    "<< /S /ResetForm >>",
    "<< /S /Hide /T (loop) >>",
]


def check_looping_fields():
    write_pdf("in.pdf", LOOPING_FORM)
    outcome = run("""
doc = xtra("PDFDoc").new().New("in.pdf")
a = xtra("Action").new()
repeat with i = 0 to 1
  a.AttachSDFObj(doc.Root.Get("Refs").Get(i))
  a.Execute()
end repeat
""")
    assert outcome.code == 0, outcome
    assert outcome.err.count("the field tree of the document loops") == 2, outcome


def check_deep_hide_target():
    """A hide action may name an annotation outside the field tree: a chain of kids below it deeper than any form
    is refused with a reason, and nothing is hidden."""
    depth = 100
    objects = [
        "<< /Type /Catalog /Pages 2 0 R /Refs [4 0 R] >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /S /Hide /T 5 0 R >>",
    ]
    objects += [f"<< /Kids [{6 + i} 0 R] >>" for i in range(depth)] + ["<< /Subtype /Widget /F 4 >>"]
    write_pdf("in.pdf", objects)
    outcome = run("""
doc = xtra("PDFDoc").new().New("in.pdf")
a = xtra("Action").new()
a.AttachSDFObj(doc.Root.Get("Refs").Get(0))
a.Execute()
expect(doc.Save("out.pdf") = 1, "saved")
""")
    assert outcome.code == 0 and "the fields to hide or show nest too deep" in outcome.err, outcome
    objects, _ = saved("out.pdf")
    assert objects[f"{5 + depth} 0 R"]["/F"] == 4, objects[f"{5 + depth} 0 R"]


def test():
    check_destinations()
    check_kinds()
    check_form_action_flags()
    check_name_tree()
    check_execute()
    check_looping_fields()
    check_deep_hide_target()
