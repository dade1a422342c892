"""File specifications: files embedded with their size and checksum and listed as attachments, read back by qpdf,
exported only to the path that the script gives; paths, URLs and specifications over objects."""

import hashlib
import subprocess
from pathlib import Path

from harness import ok, qpdf_check, qpdf_json, resolve, run, write_pdf

START = """
doc = xtra("PDFDoc").new()
page = doc.AddPage(200, 200)
f = xtra("FileSpec").new()
"""

DATA = "Grüße, attachment\n" * 200


def attachments(path):
    done = subprocess.run(["qpdf", "--list-attachments", str(path)], capture_output=True, text=True, check=True)
    return sorted(line.split(" -> ")[0] for line in done.stdout.splitlines())


def show(path, key):
    return subprocess.run(["qpdf", f"--show-attachment={key}", str(path)], capture_output=True, check=True).stdout


def check_embedding():
    Path("sub").mkdir()
    Path("sub/notes.txt").write_text(DATA, encoding="utf-8")
    folder = Path.cwd()
    got = ok(START + f"""
one = f.Create(doc.SDFDoc, "{folder}/sub/notes.txt")
one.Desc = "Notes"
two = f.Create(doc.SDFDoc, "sub/notes.txt", 1)
linked = f.Create(doc.SDFDoc, "sub/notes.txt", 0)
put one.IsValid && one.FilePath && linked.FilePath && resultCode(one.Desc)
data = one.FileData
reader = xtra("FilterReader").new().New(data)
n = 0
repeat while reader.Get() >= 0
  n = n + 1
end repeat
put n
put one.Export("copy.txt") && one.Export("") && one.Export() && linked.Export("never.txt")
put voidP(linked.FileData) && voidP(f.Create(doc.SDFDoc, "missing.txt")) && voidP(f.Create(doc.SDFDoc, ""))
put voidP(f.FilePath) && resultCode(f.Create()) && resultCode(f.CreateFromSDFObj(1))
doc.Root.Put("Linked", linked.SDFObj)
expect(doc.Save("made.pdf") = 1, "saved")
""", quiet=True)
    assert got == ["1 notes.txt sub/notes.txt 800407D5", str(len(DATA.encode())), "1 0 0 0", "1 1 1", "1 800407E5 800407E5"], got
    assert Path("copy.txt").read_text(encoding="utf-8") == DATA and not Path("never.txt").exists()
    sound, report = qpdf_check("made.pdf")
    assert sound, report
    assert attachments("made.pdf") == ["notes (2).txt", "notes.txt"]
    assert show("made.pdf", "notes.txt") == DATA.encode() == show("made.pdf", "notes (2).txt")
    objects, _ = qpdf_json("made.pdf")
    specs = [o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Filespec"]
    embedded = next(s for s in specs if s.get("/Desc") == "u:Notes")
    assert embedded["/F"] == embedded["/UF"] == "u:notes.txt", embedded  # the folder stays on this machine
    params = resolve(objects, embedded["/EF"]["/F"])["/Params"]
    assert params["/Size"] == len(DATA.encode()), params
    assert params["/CheckSum"] == "b:" + hashlib.md5(DATA.encode()).hexdigest(), params
    catalog = next(o for o in objects.values() if isinstance(o, dict) and o.get("/Type") == "/Catalog")
    assert resolve(objects, catalog["/Linked"]) == {"/Type": "/Filespec", "/F": "u:sub/notes.txt",
                                                    "/UF": "u:sub/notes.txt"}


# A document whose attachment names a path of its own choosing; a string specification; a URL.
FIXTURE = [
    "<< /Type /Catalog /Pages 2 0 R /Specs [4 0 R (plain.pdf) 6 0 R] >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    "<< /Type /Filespec /F (planted.txt) /UF (planted.txt) /EF << /F 5 0 R >> >>",
    ("<< /Type /EmbeddedFile >>", b"inside\n"),
    "<< /Type /Filespec /FS /URL /F (https://example.com/a.pdf) >>",
]


def check_over_objects():
    write_pdf("in.pdf", FIXTURE)
    outcome = run("""
doc = xtra("PDFDoc").new().New("in.pdf")
specs = doc.Root.Get("Specs")
f = xtra("FileSpec").new()
planted = f.CreateFromSDFObj(specs.Get(0))
plain = f.CreateFromSDFObj(specs.Get(1))
url = f.CreateFromSDFObj(specs.Get(2))
copy = f.CreateFromFileSpec(planted)
put planted.Export("") && copy.FilePath && plain.FilePath && plain.IsValid && url.FilePath
plain.Desc = "x"
put copy.Export("kept.txt") && copy.SDFObj.ObjNum
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["0 planted.txt plain.pdf 1 https://example.com/a.pdf", "1 4"], outcome
    assert not Path("planted.txt").exists() and Path("kept.txt").read_bytes() == b"inside\n"
    assert "VEZ_FileSpecSetDesc: the file specification is a bare path, which has nothing more" in outcome.err


def test():
    check_embedding()
    check_over_objects()
