"""Damaged documents (cut short, with bytes changed, with trees that loop, with a form that draws itself, with content
that inflates to gigabytes) through every reader: opening, counting pages, text, elements, bookmarks, fields,
rendering and saving. Each ends well and in time: VOID with a warning where a reader fails, never a crash or a
hang, and a save that succeeds writes a sound file."""

import random
import re
import time
import zlib
from pathlib import Path

from harness import RUNNER, quire, write_pdf

# Walks everything that the document has; each loop is bounded, so that a reader that answers the same item for
# ever shows as a count that reaches its bound, not as a hang.
READ_ALL = r"""
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
if voidP(doc) then
  put "unopened"
  exit
end if
put "pages" && doc.PageCount
draw = xtra("PDFDraw").new().New(36)
extractor = xtra("TextExtractor").new()
reader = xtra("ElementReader").new()
pages = doc.PageIterator
n = 0
repeat while pages.HasNext
  n = n + 1
  if n > 100 then exit repeat
  page = pages.Current
  pages.Next()
  if voidP(page) then next repeat
  extractor.Begin(page)
  put "text" && n && extractor.GetAsText()
  reader.Begin(page)
  put "elements" && n && readLevel(reader, 0)
  reader.End()
  draw.Export(page, "page" & n & ".png")
end repeat
put "page steps" && n
put "bookmarks" && countBookmarks(doc.FirstBookmark, 0)
n = 0
fields = doc.FieldIterator
repeat while not voidP(fields)
  if not fields.HasNext then exit repeat
  n = n + 1
  if n > 100 then exit repeat
  put "field" && fields.Current.Name
  fields.Next()
end repeat
put "fields" && n
put "saved" && doc.Save("saved.pdf", 0)

on countBookmarks b, depth
  n = 0
  repeat while not voidP(b)
    if not b.IsValid or n > 100 or depth > 30 then exit repeat
    n = n + 1
    if b.HasChildren then n = n + countBookmarks(b.FirstChild, depth + 1)
    b = b.Next
  end repeat
  return n
end

on readLevel reader, depth
  count = 0
  repeat while count < 100000
    e = reader.Next
    if voidP(e) then exit repeat
    count = count + 1
    if e.Type = e.e_form then
      if depth > 30 then return "too deep"
      reader.FormBegin()
      -- Inside the form, nothing has been read yet; where it could not go in, the form is still current.
      if voidP(reader.Current.Type) then
        inner = readLevel(reader, depth + 1)
        if inner = "too deep" then return inner
        reader.End()
      end if
    end if
  end repeat
  return count
end
"""

TIME_LIMIT = 300 if RUNNER else 60  # Seconds for one document, under the sanitizers and a busy machine too.
# For a document that holds gigabytes, which three readers meet: unbounded, each would take more than a minute on an
# idle machine.
BOMB_LIMIT = 180 if RUNNER else 90


def objects(**changes):
    """A small document with everything that the readers walk: text, a form, an outline and a form field. `changes`
    replaces bodies by number, as `o5=...`."""
    body = {
        1: "<< /Type /Catalog /Pages 2 0 R /Outlines 7 0 R /AcroForm << /Fields [10 0 R] >> >>",
        2: "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        3: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R /Annots [11 0 R]"
           " /Resources << /Font << /F1 6 0 R >> /XObject << /Fm0 9 0 R >> >> >>",
        4: "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 12 0 R >>",
        5: ("<< >>", b"BT /F1 12 Tf 20 150 Td (Hello, damaged world) Tj ET q /Fm0 Do Q"),
        6: "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        7: "<< /Type /Outlines /First 8 0 R /Last 13 0 R /Count 2 >>",
        8: "<< /Title (One) /Parent 7 0 R /Next 13 0 R /Dest [3 0 R /Fit] >>",
        9: ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 6 0 R >> >> >>",
            b"0 0 1 rg 10 10 50 50 re f BT /F1 10 Tf 10 70 Td (in a form) Tj ET"),
        10: "<< /T (parent) /FT /Tx /Kids [11 0 R] >>",
        11: "<< /Type /Annot /Subtype /Widget /Parent 10 0 R /T (kid) /V (value) /Rect [20 20 200 40] /P 3 0 R >>",
        12: ("<< >>", b"0 1 0 rg 100 50 100 100 re f"),
        13: "<< /Title (Two) /Parent 7 0 R /Prev 8 0 R /Dest [4 0 R /Fit] >>",
    }
    for key, value in changes.items():
        body[int(key[1:])] = value
    return [body[number] for number in sorted(body)]


def flate_bomb():
    """16 GB of zeros, deflated twice: some 30 KB in the file, and a minute or more to inflate. Deflating them all
    would take longer, but past the first chunks each one deflates to the same bytes; the checksum of n zeros is
    (n mod 65521) << 16 | 1."""
    chunk, chunks = bytes(64 * 1024 * 1024), 256
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    first, second, third = (raw.compress(chunk) + raw.flush(zlib.Z_SYNC_FLUSH) for _ in range(3))
    assert second == third
    size = len(chunk) * chunks
    inner = b"\x78\xda" + first + second * (chunks - 1) + raw.flush() + ((size % 65521) << 16 | 1).to_bytes(4, "big")
    return zlib.compress(inner, 9)


def bomb_pdf(path, number, dictionary, **changes):
    """The document with object `number` made a stream of `dictionary` that inflates past 4 GB."""
    data = flate_bomb()
    stream = f"{dictionary[:-2]} /Length {len(data)} /Filter [/FlateDecode /FlateDecode] >>\nstream\n".encode()
    changes[f"o{number}"] = (stream + data + b"\nendstream").decode("latin-1")
    return write_pdf(path, objects(**changes))


# Damage that only a reader which keeps track of where it has been survives.
LOOPS = {
    "pages that list their own tree": {"o2": "<< /Type /Pages /Kids [3 0 R 2 0 R 4 0 R] /Count 3 >>"},
    "a page that is a tree holding its parent": {"o4": "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"},
    "bookmarks in a ring": {"o13": "<< /Title (Two) /Parent 7 0 R /Prev 8 0 R /Next 8 0 R >>"},
    "a bookmark that is its own child": {"o8": "<< /Title (One) /Parent 7 0 R /First 8 0 R /Last 8 0 R /Count 1"
                                               " /Next 13 0 R >>"},
    "a field that is its own kid's kid": {
        "o11": "<< /Type /Annot /Subtype /Widget /Parent 10 0 R /T (kid) /Kids [10 0 R] /Rect [20 20 200 40] >>"},
    "a field that lists itself": {"o10": "<< /T (parent) /FT /Tx /Kids [10 0 R 11 0 R] >>"},
    "a form that draws itself": {
        "o9": ("<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Fm0 9 0 R >> >> >>",
               b"0 0 1 rg 10 10 50 50 re f /Fm0 Do")},
}


def damaged_files():
    """Each damaged document by what was done to it."""
    sound = write_pdf("sound.pdf", objects()).read_bytes()
    files = {}
    for what, changes in LOOPS.items():
        files[what] = write_pdf(f"loop{len(files)}.pdf", objects(**changes))
    cuts = {f"cut at {share}%": len(sound) * share // 100 for share in (5, 30, 50, 70, 95)}
    cuts |= {f"cut before {mark.decode()}": sound.rindex(mark) for mark in (b"xref", b"trailer", b"startxref")}
    for what, length in cuts.items():
        files[what] = Path(f"cut{length}.pdf")
        files[what].write_bytes(sound[:length])
    generator = random.Random(20261229)
    for i in range(24):
        mutated = bytearray(sound)
        for _ in range(generator.choice((1, 4, 16))):
            mutated[generator.randrange(len(mutated))] = generator.randrange(256)
        files[f"mutation {i}"] = Path(f"mutated{i}.pdf")
        files[f"mutation {i}"].write_bytes(mutated)
    return files


def read_all(path, timeout=TIME_LIMIT):
    """Reads everything of the document; what was printed, by the first word of each line."""
    for left in [*Path().glob("page*.png"), Path("saved.pdf")]:
        left.unlink(missing_ok=True)
    start = time.monotonic()
    done = quire("-", str(path), stdin=READ_ALL, timeout=timeout)
    seconds = time.monotonic() - start
    assert done.returncode == 0, (done.returncode, done.stderr[-2000:])
    lines = {}
    for line in done.stdout.splitlines():
        word, _, rest = line.partition(" ")
        lines.setdefault(word, []).append(rest)
    return lines, done.stderr, seconds


def check_damaged(files):
    for what, path in files.items():
        lines, err, _ = read_all(path)
        if "unopened" in lines:
            assert "warning:" in err, (what, err)
            continue
        assert lines["page"] == ["steps " + lines["pages"][0]], (what, lines)
        for walk in "bookmarks", "fields":
            assert int(lines[walk][0]) <= 100, (what, walk, lines[walk])
        assert all(count != "too deep" for count in lines.get("elements", [])), (what, lines["elements"])
        # A save writes the document as it stands, damage that it kept included, into a file that reads again.
        if lines["saved"] == ["1"]:
            again, err_again, _ = read_all(Path("saved.pdf").rename("again.pdf"))
            assert again["pages"] == lines["pages"], (what, again, err_again)
        else:
            assert not Path("saved.pdf").exists() and "warning:" in err, (what, err)


def check_loops_end_where_they_turn(files):
    """The sound part of a looping tree is read, and the loop once."""
    got = {what: read_all(files[what]) for what in LOOPS}
    for what in "pages that list their own tree", "a page that is a tree holding its parent":
        lines, err, _ = got[what]
        assert lines["text"] == ["1 Hello, damaged world"] and "cycle in page tree" in err, (what, lines, err)
    for what in "bookmarks in a ring", "a bookmark that is its own child":
        assert got[what][0]["bookmarks"] == ["2"], (what, got[what])
    for what in "a field that is its own kid's kid", "a field that lists itself":
        assert got[what][0]["field"] == ["parent.kid"], (what, got[what])
    lines, err, _ = got["a form that draws itself"]
    assert lines["elements"] == ["1 5", "2 1"] and "the content paints itself" in err, (lines, err)


def check_flate_bombs():
    """Content that inflates past 4 GB, on the page, in a form that it draws or in an annotation's appearance, fails
    in seconds, in text, elements and drawing alike, with the reason; the sound page is read."""
    widget = "<< /Type /Annot /Subtype /Widget /Parent 10 0 R /T (kid) /Rect [20 20 200 40] /AP << /N 14 0 R >> >>"
    bombs = [  # The object, its dictionary, the element reader's call that meets it and what it reads, more changes.
        (5, "<< >>", "ElementReaderBeginOnPage", "1 0", {}),
        (9, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>", "ElementReaderBeginOnPage", "1 0", {}),
        (14, "<< /Type /XObject /Subtype /Form /BBox [0 0 180 20] >>", None, "1 5", {"o11": widget}),
    ]
    for number, dictionary, element_reader, elements, changes in bombs:
        lines, err, seconds = read_all(bomb_pdf(f"bomb{number}.pdf", number, dictionary, **changes), 2 * BOMB_LIMIT)
        assert seconds < BOMB_LIMIT, (number, seconds)
        for reader in filter(None, ("TextExtractorBegin", element_reader, "PDFDrawExport")):
            assert re.search(rf"^<stdin>:\d+: warning: VEZ_{reader}: the content inflates past", err, re.MULTILINE), err
        assert lines["elements"][0] == elements and not Path("page1.png").exists(), (number, lines)
        assert lines["text"][1] == "2 " and Path("page2.png").exists(), (number, lines)


def test():
    files = damaged_files()
    check_damaged(files)
    check_loops_end_where_they_turn(files)
    check_flate_bombs()
