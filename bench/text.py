"""Measures text extraction: `text.py BUILD [PDF]`. It prints, from this one run, how long two scripts take over
every page of PDF (or of a document of many pages of text that it makes), each against `mutool draw -F txt` of
the same file, as a ratio, with `pdftotext` beside them:

- all the text: `Begin` on every page, then `GetAsText`; at most 1.3 times mutool's;
- every word: `Begin` on every page, then each word's `String` and `BBox`, line by line; at most 4 times.

Every run is timed whole, from the start of its process to its end.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from measure import text_pdf  # noqa: E402  (the document of many pages of text)
import table  # noqa: E402

ALL_TEXT = """\
doc = xtra("PDFDoc").new().New(arg(1))
extractor = xtra("TextExtractor").new()
repeat with i = 1 to doc.PageCount
  extractor.Begin(doc.Page[i])
  text = extractor.GetAsText()
end repeat
"""

EVERY_WORD = """\
doc = xtra("PDFDoc").new().New(arg(1))
extractor = xtra("TextExtractor").new()
repeat with i = 1 to doc.PageCount
  extractor.Begin(doc.Page[i])
  line = extractor.FirstLine
  repeat while line.IsValid
    word = line.FirstWord
    repeat while word.IsValid
      text = word.String
      box = word.BBox
      word = word.NextWord
    end repeat
    line = line.NextLine
  end repeat
end repeat
"""

LIMITS = {"all the text": 1.3, "every word": 4.0}


def main():
    build = Path(sys.argv[1])
    exe = build / "bin" / "quire"
    with tempfile.TemporaryDirectory(prefix="quire-bench-") as folder:
        folder = Path(folder)
        document = Path(sys.argv[2]) if len(sys.argv) > 2 else text_pdf(folder / "text.pdf")
        mutool = table.seconds_of(["mutool", "draw", "-q", "-F", "txt", "-o", "/dev/null", str(document)])
        pdftotext = table.seconds_of(["pdftotext", "-q", str(document), "/dev/null"])
        failed = False
        for name, script in (("all the text", ALL_TEXT), ("every word", EVERY_WORD)):
            path = folder / "script.ls"
            path.write_text(script)
            quire = table.seconds_of([str(exe), "--quiet", "--xtras", str(build / "xtras"), str(path), str(document)])
            failed |= not table.row(f"text of {document.name}, {name}", quire, "mutool draw -F txt", mutool,
                                    LIMITS[name])
            table.row(f"text of {document.name}, {name}", quire, "pdftotext", pdftotext)
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
