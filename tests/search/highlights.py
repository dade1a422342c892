"""Highlights: kept in a file and read back, its areas where poppler finds the words, added together, cleared and
walked page by page; files that are damaged or hostile fail with a reason and change nothing; a failed save leaves
the old file whole."""

import os
import subprocess
import xml.etree.ElementTree as ET
from pathlib import Path

from harness import ok, run, write_pdf


def words_pdf(path, pages):
    """One line of 12-point Helvetica per page."""
    count = len(pages)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{' '.join(f'{4 + 2 * i} 0 R' for i in range(count))}] /Count {count} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for i, line in enumerate(pages):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources << /Font << /F1 3 0 R >> >>"
                       f" /Contents {5 + 2 * i} 0 R >>")
        objects.append(("<< >>", f"BT /F1 12 Tf 20 200 Td ({line}) Tj ET"))
    return write_pdf(path, objects)


# Highlights of every "cat" of the document, added together in `all`; a walk over pages as a list.
SETUP = """
on walk h, doc
  pages = []
  h.Begin(doc)
  repeat while h.HasNext
    pages.append(h.CurrentPageNumber)
    h.Next()
  end repeat
  return pages
end
doc = xtra("PDFDoc").new().New("cats.pdf")
s = xtra("TextSearch").new()
b = s.Begin(doc, "cat", s.e_highlight)
all = xtra("Highlights").new()
repeat while TRUE
  r = s.Run()
  if not r.IsFound then exit repeat
  all.Add(r.Highlights)
end repeat
"""


def check_save_load_add_walk():
    words_pdf("cats.pdf", ["a cat", "no dog", "cat and cat", "cat"])
    out = ok(SETUP + """
put walk(all, doc)
all.Save("all.hl")
back = xtra("Highlights").new()
back.Load("all.hl")
put walk(back, doc)
back.Save("again.hl")
back.Add(back)
back.Save("doubled.hl")
put back.CurrentPageNumber && back.HasNext
small = xtra("PDFDoc").new()
p = small.AddPage(300, 300)
p = small.AddPage(300, 300)
put walk(all, small)
all.Clear()
put walk(all, doc) && all.HasNext && all.CurrentPageNumber
all.Next()
all.Destroy()
put voidP(all.HasNext)
""")
    assert out == ["[1, 3, 4]", "[1, 3, 4]", "0 0", "[1]", "[] 0 0", "1"], out
    saved = Path("all.hl").read_text()
    assert Path("again.hl").read_text() == saved  # Nothing is lost or rounded on the way through a file.
    lines = saved.splitlines()
    assert lines[0] == "quire highlights 1" and lines[-1] == "end", lines
    assert [line for line in lines if line.startswith("page")] == ["page 1 1", "page 3 2", "page 4 1"], lines
    assert "page 3 4" in Path("doubled.hl").read_text()
    quads = [list(map(float, line.split())) for line in lines if line[0].isdigit()]
    assert all(len(q) == 8 and 190 < q[1] < 200 < q[5] < 215 for q in quads), quads  # On the line at y = 200.
    assert quads[1][0] < quads[2][0], quads  # In the order found.
    # Each area spans a word "cat" as poppler places it, across, and holds it from top to bottom.
    words = subprocess.run(["pdftotext", "-bbox", "cats.pdf", "-"], capture_output=True, text=True, check=True).stdout
    xhtml = "{http://www.w3.org/1999/xhtml}"
    cats = [[float(word.get(key)) for key in ("xMin", "yMin", "xMax", "yMax")]
            for page in ET.fromstring(words).iter(xhtml + "page") for word in page.iter(xhtml + "word")
            if word.text == "cat"]
    assert len(cats) == len(quads), (cats, quads)
    for (x_min, y_min, x_max, y_max), quad in zip(cats, quads):
        assert abs(quad[0] - x_min) < 0.01 and abs(quad[2] - x_max) < 0.01, (x_min, x_max, quad)
        assert quad[1] <= 300 - y_max and 300 - y_min <= quad[5], (y_min, y_max, quad)  # Poppler's y runs down.


# A file's text, and why it is refused.
DAMAGED = [
    ("some other file\nend\n", "it does not begin as one"),
    ("quire highlights 1\n", "it ends too soon"),
    ("quire highlights 1\npage 1 1\n1 2 3 4 5 6 7\nend\n", "a coordinate is missing"),
    ("quire highlights 1\npage 1 1\n1 2 3 4 5 6 7 nan\nend\n", "a coordinate is missing"),
    ("quire highlights 1\npage 1 1\n1 2 3 4 5 6 7 1e999\nend\n", "a coordinate is missing"),
    ("quire highlights 1\npage 1 2000000000000\n1 2 3 4 5 6 7 8\nend\n", "lists more areas than the file holds"),
    ("quire highlights 1\npage 1 -1\nend\n", "lists more areas than the file holds"),
    ("quire highlights 1\npage 2 0\npage 1 0\nend\n", "its pages are not in order"),
    ("quire highlights 1\npage 0 0\nend\n", "its pages are not in order"),
    ("quire highlights 1\npage 99999999999 0\nend\n", "its pages are not in order"),
    ("quire highlights 1\npage x 0\nend\n", "a whole number is missing"),
    ("quire highlights 1\nend\nmore\n", "something follows its end"),
    ("quire highlights 1\nline 1 0\nend\n", "'page' or 'end' is missing"),
]


def check_damaged_files_change_nothing():
    words_pdf("cats.pdf", ["a cat", "cat"])
    for i, (text, _) in enumerate(DAMAGED):
        Path(f"bad{i}.hl").write_text(text)
    Path("empty.hl").write_text("")
    with open("huge.hl", "wb") as huge:
        huge.truncate(65 << 20)  # Sparse: larger than any highlights file, and refused before it is read.
    loads = "\n".join(f'all.Load("bad{i}.hl")' for i in range(len(DAMAGED)))
    outcome = run(SETUP + loads + """
all.Load("empty.hl")
all.Load("huge.hl")
all.Load("missing.hl")
all.Load()
all.Load(12)
put walk(all, doc)
put resultCode(all.Add()) && resultCode(all.Add(5)) && resultCode(all.Begin())
""")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["[1, 2]", "800407E5 800407E5 800407E5"], outcome
    warnings = outcome.err.splitlines()
    assert len(warnings) == len(DAMAGED) + 5, outcome
    for i, (warning, (_, why)) in enumerate(zip(warnings, DAMAGED)):
        assert f"VEZ_HighlightsLoad: 'bad{i}.hl' is not a highlights file: " in warning and why in warning, warning
    assert "cannot open 'empty.hl': the file is empty" in warnings[-5], warnings
    assert "cannot open 'huge.hl': it is larger than 16777216 bytes" in warnings[-4], warnings
    assert "cannot open 'missing.hl'" in warnings[-3], warnings
    assert all(w.endswith("VEZ_HighlightsLoad: the path is empty") for w in warnings[-2:]), warnings


def check_failed_save_keeps_the_old_file():
    words_pdf("cats.pdf", ["a cat"])
    Path("kept.hl").write_text("old")
    os.mkdir("folder.hl")
    outcome = run(SETUP + """
all.Save("folder.hl")
all.Save("no/such/folder/x.hl")
all.Save("kept.hl/x.hl")
""")
    assert outcome.code == 0, outcome
    warnings = outcome.err.splitlines()
    assert len(warnings) == 3 and "it is a folder" in warnings[0], outcome
    assert all("there is no such folder" in warning for warning in warnings[1:3]), outcome
    assert Path("kept.hl").read_text() == "old"
    ok(SETUP + 'all.Save("kept.hl")')
    assert Path("kept.hl").read_text().startswith("quire highlights 1\npage 1 1\n")
    assert not [name for name in os.listdir(".") if name.endswith(".part")], os.listdir(".")


def test():
    check_save_load_add_walk()
    check_damaged_files_change_nothing()
    check_failed_save_keeps_the_old_file()
