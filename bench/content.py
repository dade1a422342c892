"""Measures reading page content: `content.py BUILD [PDF]`. It prints how long a script takes to read every element
of every page of PDF (or of a document of many pages of text that it makes), each element's kind and, for text,
its bytes, against pikepdf's `parse_content_stream` over the same pages, as a ratio; the script must take no
longer. Each is timed whole, from the start of its process to its end.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from measure import text_pdf  # noqa: E402  (the document of many pages of text)
import table  # noqa: E402

EVERY_ELEMENT = """\
doc = xtra("PDFDoc").new().New(arg(1))
reader = xtra("ElementReader").new()
repeat with i = 1 to doc.PageCount
  reader.Begin(doc.Page[i])
  repeat while TRUE
    e = reader.Next
    if voidP(e) then exit repeat
    if e.Type = 3 then text = e.TextData
  end repeat
  reader.End()
end repeat
"""

PIKEPDF = """\
import sys
import pikepdf
with pikepdf.open(sys.argv[1]) as pdf:
    for page in pdf.pages:
        for operands, operator in pikepdf.parse_content_stream(page):
            pass
"""

LIMIT = 1.0


def main():
    build = Path(sys.argv[1])
    exe = build / "bin" / "quire"
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        document = Path(sys.argv[2]) if len(sys.argv) > 2 else text_pdf(folder / "text.pdf")
        script = folder / "script.ls"
        script.write_text(EVERY_ELEMENT)
        quire = table.seconds_of([str(exe), "--quiet", "--xtras", str(build / "xtras"), str(script), str(document)])
        pikepdf = table.seconds_of(["/usr/bin/python3", "-c", PIKEPDF, str(document)])
        ratio = quire / pikepdf
        sys.exit(0 if table.row("every element of the content read", quire, "pikepdf", pikepdf, LIMIT) else 1)


if __name__ == "__main__":
    main()
