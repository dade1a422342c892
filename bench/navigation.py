"""Measures building an outline: `navigation.py BUILD`. It prints the time per bookmark of a script that makes N
top-level bookmarks with `Bookmark.Create`, gives every tenth a child and each a go-to action, and saves the
document, for N = 1,000 and N = 10,000, and their ratio: near 1 when the time grows in proportion to the number of
bookmarks.

Every run is timed whole, from the start of its process to its end, less that of a run that makes none; each
figure is the best of five runs.
"""

import sys
from pathlib import Path

import table

SCRIPT = """\
doc = xtra("PDFDoc").new()
page = doc.AddPage(612, 792)
maker = xtra("Bookmark").new()
go = xtra("Action").new().CreateGoto(xtra("Destination").new().CreateFit(page))
count = integer(arg(1))
repeat with i = 1 to count
  b = maker.Create(doc, "Bookmark " & i)
  b.Action = go
  if i mod 10 = 0 then b.AddChild("Child of " & i)
end repeat
expect(doc.Save(arg(2)) = 1, "saved")
"""


def main():
    build = Path(sys.argv[1]).resolve()
    sys.exit(0 if table.in_proportion(build, SCRIPT, "bookmarks", "bookmark") else 1)


if __name__ == "__main__":
    main()
