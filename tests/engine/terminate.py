"""Terminate closes every document and ends every library object, so that what scripts still hold of them fails
cleanly and goes quietly; the library works again after it."""

import re

from harness import run, simple_pdf

SCRIPT = """e = xtra("PDFEngine").new()
e.Initialize()
doc = xtra("PDFDoc").new().New("{path}")
page = doc.Page[2]
replacer = xtra("ContentReplacer").new()
builder = xtra("ElementBuilder").new()
put page.GetPageWidth()
e.Terminate()
put page.GetPageWidth()
put doc.PageCount
e.Initialize()
again = xtra("PDFDoc").new().New("{path}")
put again.Page[2].GetPageWidth() && again.PageCount
e.Terminate()
e.Terminate()
"""


def test():
    path = simple_pdf("two.pdf", pages=((200, 300), (400, 500))).resolve()
    outcome = run(SCRIPT.format(path=path))
    # Releasing the objects at the end finds their document, or their own handle, gone, which is harmless: no
    # plug-in is left counting, and destroying what is gone says nothing.
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["400.0000", "<Void>", "<Void>", "400.0000 2"], outcome
    warned = [int(line) for line in re.findall(r"^<stdin>:(\d+): warning: .*gone", outcome.err, re.M)]
    assert warned == [9, 10] and outcome.err.count("\n") == 2, outcome
