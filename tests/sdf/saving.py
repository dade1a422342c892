"""Documents at the level of their objects, saved every way, encrypted and opened again, judged by qpdf and
poppler: what is written reads back, an update keeps the old bytes, a failed save keeps the old file, held objects
keep naming the same things, and a locked document gives nothing before its password."""

import subprocess
from pathlib import Path

from harness import ok, qpdf_check, run, write_pdf

TEXT = "Quire keeps its words"


def text_pdf(path):
    """One page that shows a line of text, and an unused object (5) for the garbage collector to drop."""
    content = f"BT /F1 24 Tf 72 700 Td ({TEXT}) Tj ET".encode()
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /F1 6 0 R >> >> >>",
        ("<< >>", content),
        "(nobody uses me)",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ])


def text_of(path, password=""):
    args = ["pdftotext", *(["-upw", password] if password else []), str(path), "-"]
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


OPEN = 'doc = xtra("SDFDoc").new().New("{path}")\n'


def check_flags():
    text_pdf("in.pdf")
    # Flags and what the result must pass: every save reads back with its text; linearised ones are linearised.
    lines = ok(OPEN.format(path="in.pdf") + """\
put doc.Save("full.pdf", 0, "")
put doc.Save("gc.pdf", doc.e_remove_unused, "")
put doc.Save("linear.pdf", doc.e_linearized, "")
put doc.Save("both.pdf", doc.e_remove_unused + doc.e_linearized, "%PDF-1.4")
""")
    assert lines == ["1"] * 4, lines
    for name in "full", "gc", "linear", "both":
        qpdf_check(f"{name}.pdf")
        assert TEXT in text_of(f"{name}.pdf"), name
    for name in "linear", "both":
        done = subprocess.run(["qpdf", "--check-linearization", f"{name}.pdf"], capture_output=True, text=True)
        assert done.returncode == 0, done.stdout + done.stderr
    assert Path("both.pdf").read_bytes().startswith(b"%PDF-1.4")
    assert b"nobody uses me" in Path("full.pdf").read_bytes()
    assert b"nobody uses me" not in Path("gc.pdf").read_bytes()


def check_incremental_and_held_objects():
    old = text_pdf("grow.pdf").read_bytes()
    # An object held across saves of every kind still names the same object, and the update keeps the old bytes.
    lines = ok(OPEN.format(path="grow.pdf") + """\
font = doc.GetObj(6)
added = doc.CreateIndirectName("Added")
put doc.Save("grow.pdf", doc.e_incremental, "")
put doc.Save("lin.pdf", doc.e_linearized + doc.e_remove_unused, "")
put font.Get("BaseFont").Value && (added.Value = doc.GetObj(added.ObjNum).Value)
""")
    assert lines == ["1", "1", "Helvetica 1"], lines
    grown = Path("grow.pdf").read_bytes()
    assert grown.startswith(old) and len(grown) > len(old)
    qpdf_check("grow.pdf")


def check_failures_keep_the_old_file():
    text_pdf("keep.pdf")
    before = Path("keep.pdf").read_bytes()
    cases = [
        ("doc.e_omit_xref", "cross-reference"),
        ("doc.e_hex_strings", "hexadecimal"),
        ("doc.e_incremental + doc.e_linearized", "linearised"),
        ("doc.e_incremental + doc.e_remove_unused", "used or not"),
        ("1024", "unknown save flags"),
    ]
    for flags, reason in cases:
        done = run(OPEN.format(path="keep.pdf") + f'put doc.Save("keep.pdf", {flags}, "")\n')
        assert done.code == 0 and done.out == "0\n", (flags, done)
        assert reason in done.err, (flags, done.err)
        assert Path("keep.pdf").read_bytes() == before, flags
    done = run(OPEN.format(path="keep.pdf") + 'doc.RemoveSecurity()\nput doc.Save("keep.pdf", doc.e_incremental, "")\n')
    assert done.out == "0\n" and "whole save" in done.err, done


# Algorithm, its revision, and what qpdf reports of its method (which it tells from revision 4 on).
ALGORITHMS = [("e_RC4_40", "R = 2", ""), ("e_RC4_128", "R = 3", ""), ("e_AES", "R = 4", "AESv2")]


def check_encryption():
    text_pdf("plain.pdf")
    for algorithm, revision, method in ALGORITHMS:
        target = f"{algorithm}.pdf"
        done = run(OPEN.format(path="plain.pdf") + f"""\
s = xtra("SecurityHandler").new()
h = s.New(s.{algorithm})
h.ChangeUserPassword("sesame")
h.ChangeMasterPassword("master")
h.SetPermission(h.e_print, 0)
h.SetPermission(h.e_extract_content, 0)
doc.SecurityHandler = h
put doc.Save("{target}", 0, "")
""")
        assert done.out == "1\n", done
        assert "sesame" not in done.err and "master" not in done.err
        shown = subprocess.run(["qpdf", "--show-encryption", "--password=sesame", target], capture_output=True,
                               text=True).stdout
        assert revision in shown and f"stream encryption method: {method}" in shown if method else revision in shown
        assert method or "encryption method" not in shown, shown
        assert "print high resolution: not allowed" in shown and "extract for any purpose: not allowed" in shown
        assert TEXT in text_of(target, "sesame")
        # Locked until the password: nothing of it, and a wrong password opens nothing and is told nowhere.
        done = run(OPEN.format(path=target) + """\
put doc.IsEncrypted && doc.Trailer
put doc.InitStdSecurityHandler("wrong") && doc.XRefSize
put doc.InitStdSecurityHandler("sesame") && (doc.XRefSize > 0)
put doc.Save("again.pdf", doc.e_linearized, "")
doc.RemoveSecurity()
put doc.Save("open.pdf", 0, "")
""")
        assert done.out.splitlines() == ["1 <Void>", "0 <Void>", "1 1", "1", "1"], done
        assert "wrong" not in done.err and "sesame" not in done.err, done.err
        check = subprocess.run(["qpdf", "--check-linearization", "--password=sesame", "again.pdf"],
                               capture_output=True, text=True)
        assert check.returncode == 0, check.stdout
        assert "File is not encrypted" in subprocess.run(["qpdf", "--show-encryption", "open.pdf"],
                                                         capture_output=True, text=True).stdout


def check_objects_and_locks():
    text_pdf("a.pdf")
    text_pdf("b.pdf")
    lines = ok(OPEN.format(path="a.pdf") + """\
other = xtra("SDFDoc").new().New("b.pdf")
page = other.GetObj(3)
copy = doc.ImportObj(page)
put copy.ObjNum > 6
doc.Swap(5, 6)
put doc.GetObj(6).Value
put doc.IsLocked
doc.Lock()
put doc.TryLock() && doc.IsLocked
doc.Unlock()
doc.Unlock()
put doc.IsLocked
set = xtra("ObjSet").new()
put set.CreateNumber(3).Value && set.CreateBool().Value
doc.Close()
doc.Close()
put doc.XRefSize
""")
    assert lines == ["1", "nobody uses me", "0", "1 1", "0", "3.0000 1", "<Void>"], lines


def check_derived_handler():
    # A handler registered as its own derived object answers with the base operation, and ends once.
    lines = ok("""\
s = xtra("SecurityHandler").new()
put s.Derived
h = s.New(s.e_AES)
h.SetDerived(s.has_AuthProc + s.has_CloneProc + s.has_AuthFailedProc)
put h.Authorize(h.e_print) && h.Derived.IsRC4
c = h.Clone(h)
h.AuthorizeFailed()
put c.IsRC4
h = VOID
c = VOID
""")
    assert lines == ["<Void>", "1 0", "0"], lines


def test():
    check_flags()
    check_incremental_and_held_objects()
    check_failures_keep_the_old_file()
    check_encryption()
    check_objects_and_locks()
    check_derived_handler()
    check_filters()
    check_members()


def check_filters():
    # A document read from a filter, and streams made through a chain of encoders: the chain's decoders are named,
    # and the data reads back decoded.
    text_pdf("src.pdf")
    lines = ok("""\
file = xtra("StdFile").new().New("src.pdf")
doc = xtra("SDFDoc").new().New(file.Filter)
put doc.XRefSize
data = xtra("StdFile").new().New("src.pdf")
reader = xtra("FilterReader").new().New(data)
out = xtra("MemoryFilter").new().New(0, 0)
chain = xtra("FlateEncode").new().New(out)
packed = doc.CreateIndirectStream(reader, chain)
put packed.Get("Filter").Value
decoded = packed.Data
back = xtra("FilterReader").new().New(decoded)
put back.Get() && back.Get() && back.Get() && back.Get()
doc.Trailer.Get("Root").Put("Packed", packed)
put doc.Save("packed.pdf", doc.e_remove_unused, "")
""")
    assert lines == ["7", "FlateDecode", "37 80 68 70", "1"], lines
    qpdf_check("packed.pdf")
    assert TEXT in text_of("packed.pdf")


def check_members():
    # The forms of `New`, settings that read back, constants, and objects over no document or a closed one.
    text_pdf("m.pdf")
    lines = ok("""\
s = xtra("SecurityHandler").new()
named = s.New("Standard", 40, 1)
put named.KeyLength && named.RevisionNumber && named.IsRC4 && named.EncryptionAlgorithmID
named.SetPermission(named.e_print, 0)
copy = s.New(named)
put copy.Permission[copy.e_print] && copy.GetPermission(4) && copy.Permission[copy.e_mod_annot]
copy.EncryptMetadata = 0
copy.Modified = 0
put copy.IsModified && s.IsUserPasswordRequired && s.New(xtra("ObjSet").new()).IsRC4
put s.has_FillEncDictProc && s.e_owner && s.e_AES
nodoc = xtra("SDFDoc").new().New()
put nodoc.XRefSize && nodoc.e_compatibility && nodoc.e_linearized
pdf = xtra("PDFDoc").new().New("m.pdf")
low = pdf.SDFDoc
put low.XRefSize && low.Header
pdf = VOID
put low.XRefSize
set = xtra("ObjSet").new()
set.Destroy()
set.Destroy()
put set.CreateDict()
""")
    assert lines == ["5 2 1 1", "0 0 1", "0 0 1", "32 1 3", "<Void> 32 16", "7 %PDF-1.7", "<Void>", "<Void>"], lines
