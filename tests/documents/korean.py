"""The road from a file to an annotation's rectangle, with a Korean file name and text, once in UTF-8 and once with
every object's DirectorCode set to "CP949": the same answers on every platform, in every code page."""

import subprocess
from pathlib import Path

from harness import EXE, RUN_TIME, RUNNER, simple_pdf

NAME = "한글 문서.pdf"
NOTE = "안녕하세요, 세계"

ROAD = """\
doc = xtra("PDFDoc").new()
doc.DirectorCode = "{code}"
doc = doc.New("{name}")
pages = doc.PageIterator
repeat while pages.HasNext
  page = pages.Current
  if page.NumAnnots > 0 then
    annot = page.Annot[0]
    put page.Index && annot.Rect.X1 && annot.Contents && annot.DirectorCode
  end if
  pages.Next()
end repeat
"""


def run_script(text, encoding):
    """Runs a script written in `encoding`, and answers its output and errors as that encoding's bytes."""
    Path("road.ls").write_bytes(text.encode(encoding))
    done = subprocess.run([*RUNNER, str(EXE), "road.ls"], capture_output=True, timeout=RUN_TIME)
    assert done.returncode == 0, done.stderr.decode(encoding, errors="replace")
    assert not done.stderr, done.stderr.decode(encoding, errors="replace")
    return done.stdout.decode(encoding).replace("\r\n", "\n")


def test():
    simple_pdf(NAME, pages=((612, 792), (300, 400)),
               annots=((), (f"<< /Type /Annot /Subtype /Square /Rect [36.5 40 200 90] /Contents <FEFF"  # UTF-16
                             f"{NOTE.encode('utf-16-be').hex().upper()}> >>",)))
    for code, encoding in (("UTF-8", "utf-8"), ("CP949", "cp949")):
        got = run_script(ROAD.format(code=code, name=NAME), encoding)
        assert got == f"2 36.5000 {NOTE} {code}\n", (code, got)
