"""Opening files: what cannot be opened says why; a damaged table is repaired; an encrypted document opens with its
password and its reasons never show one; closing a document ends the pages taken from it."""

import subprocess
from pathlib import Path

from harness import run, simple_pdf

SECRET = "s3cret-pw"


def fixtures():
    simple_pdf("good.pdf", pages=((100, 100), (200, 200)))
    Path("empty.pdf").write_bytes(b"")
    Path("text.pdf").write_text("Dear reader, this is no PDF.\n" * 20)
    Path("folder.pdf").mkdir()
    data = Path("good.pdf").read_bytes()
    Path("damaged.pdf").write_bytes(data.replace(b"xref\n0 5", b"xref\n0 9").replace(b"startxref\n", b"startxref\n1"))
    Path("truncated.pdf").write_bytes(data[:40])
    for name, user in ("locked.pdf", SECRET), ("owned.pdf", ""):
        subprocess.run(["qpdf", "--encrypt", user, SECRET + "-owner", "256", "--", "good.pdf", name], check=True)


# A file, the password given (None: none), and what the script prints then: its page count, or the warning's words.
CASES = [
    ("good.pdf", None, "2"),
    ("damaged.pdf", None, "2"),
    ("owned.pdf", None, "2"),  # only an owner password: it opens as it is
    ("locked.pdf", SECRET, "2"),
    ("locked.pdf", SECRET + "-owner", "2"),
    ("missing.pdf", None, "no such file"),
    ("empty.pdf", None, "empty"),
    ("text.pdf", None, "no PDF"),
    ("folder.pdf", None, "folder"),
    ("truncated.pdf", None, "damaged"),
    ("locked.pdf", None, "encrypted"),
    ("locked.pdf", "wrong", "password does not open"),
]


def check_opening():
    fixtures()
    for name, password, wanted in CASES:
        given = f', "{password}"' if password is not None else ""
        outcome = run(f'doc = xtra("PDFDoc").new().New("{name}"{given})\nif objectP(doc) then put doc.PageCount')
        assert outcome.code == 0, (name, outcome)
        if wanted.isdigit():
            assert outcome.out == wanted + "\n" and not outcome.err, (name, password, outcome)
        else:
            assert outcome.out == "" and outcome.err.startswith("<stdin>:1: warning: "), (name, outcome)
            assert wanted in outcome.err and SECRET not in outcome.err, (name, password, outcome)


def check_close_ends_pages():
    """A page kept past its document's end fails, with the line that used it; releasing the document ends it too."""
    simple_pdf("two.pdf", pages=((100, 100), (200, 200)))
    outcome = run("""
doc = xtra("PDFDoc").new().New("two.pdf")
page = doc.Page[2]
pages = doc.PageIterator
root = doc.Root
doc.Close()
put page.MediaBox
put page.Rotation && pages.HasNext && root.Kind
doc.Close()
put voidP(doc.PageCount)
page = xtra("PDFDoc").new().New("two.pdf").Page[1]
put page.Index
""")
    assert outcome.code == 0 and outcome.out.splitlines() == ["<Void>", "<Void> <Void> <Void>", "1", "<Void>"], outcome
    warnings = outcome.err.splitlines()
    assert warnings[0].startswith("<stdin>:7: warning: "), warnings
    assert "the page is gone: closed, or its document was" in warnings[0], warnings
    assert [w.split(":")[1] for w in warnings] == ["7", "8", "8", "8", "10", "12"], warnings


def test():
    check_opening()
    check_close_ends_pages()
