"""Measures adding links to one page: `links.py BUILD`. It prints the time per link of a script that makes N links
with `AnnotLink.Create`, puts each on one page and saves the document, for N = 1,000 and N = 10,000, and their ratio:
near 1 when the time grows in proportion to the number of links.

Every run is timed whole, from the start of its process to its end, less that of a run that makes none, the best of five.
"""

import sys
from pathlib import Path

import table

SCRIPT = """\
doc = xtra("PDFDoc").new()
page = doc.AddPage(612, 792)
maker = xtra("AnnotLink").new()
count = integer(arg(1))
repeat with i = 1 to count
  x = (i mod 50) * 12
  y = (i / 50 mod 60) * 13
  page.AnnotPushBack(maker.Create(doc, x, y, x + 10, y + 10))
end repeat
expect(doc.Save(arg(2)) = 1, "saved")
"""


def main():
    build = Path(sys.argv[1]).resolve()
    sys.exit(0 if table.in_proportion(build, SCRIPT, "links", "link") else 1)


if __name__ == "__main__":
    main()
