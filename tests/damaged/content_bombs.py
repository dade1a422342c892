"""A page whose content is a small Flate stream of a gigabyte of one repeated byte, through every reader of page
content: text, search, elements, drawing, rasterising, conversion, content replacement, stamping, printing and font
subsetting at a save. Each refuses it with the reason (subsetting keeps every glyph), the sound page beside it is
read as ever, and the whole script ends in seconds: the stream is measured once for the document, not once for each
reader. Content that is merely long, real operators past the bound, is refused by its size as well."""

import re
import subprocess
import zlib
from pathlib import Path

from harness import RUNNER, qpdf_check, quire, write_pdf

# DejaVu Sans, as the machine has it: a font to subset at the save.
DEJAVU = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans:style=Book"], capture_output=True, text=True,
                        check=True).stdout

# Seconds for the whole script, which meets the bomb a dozen times: under the sanitizers and a busy machine too.
TIME_LIMIT = 300 if RUNNER else 60

EVERY_READER = r"""
xtra("PDFEngine").new().Initialize()
doc = xtra("PDFDoc").new().New(arg(1))
bomb = doc.Page[1]
sound = doc.Page[2]
extractor = xtra("TextExtractor").new()
extractor.Begin(bomb)
put "text" && extractor.GetAsText()
extractor.Begin(sound)
put "sound text" && extractor.GetAsText()
search = xtra("TextSearch").new()
search.Begin(doc, "sound", 0)
put "search" && voidP(search.Run())
search.Begin(doc, "sound", 0, 2, 2)
put "sound search" && search.Run().PageNumber
reader = xtra("ElementReader").new()
reader.Begin(bomb)
put "elements" && voidP(reader.Next)
reader.End()
reader.Begin(sound)
put "sound elements" && reader.Next.Type
reader.End()
draw = xtra("PDFDraw").new().New(36)
draw.Export(bomb, "bomb.png")
draw.Export(sound, "sound.png")
dc = xtra("PDFDCEX").new()
put "raster" && voidP(xtra("PDFRasterizer").new().New().Rasterize(bomb, dc.Begin(doc)))
convert = xtra("Convert").new()
convert.ToSvgPage(bomb, "bomb.svg")
convert.ToSvgPage(sound, "sound.svg")
convert.ToXps(doc, "doc.xps")
convert.ToEmfPage(bomb, "bomb.emf")
put "replaced" && voidP(xtra("ContentReplacer").new().Process(bomb))
stamper = xtra("Stamper").new().New(1, 1, 1)
stamper.StampText(doc, "STAMP", xtra("PageSet").new().New(1))
stamper.StampPage(doc, bomb, xtra("PageSet").new().New(2))
mode = xtra("PDFPrinterMode").new()
put "printed" && xtra("PDFPrint").new().StartPrintJob(doc, "", "", "printed.pdf", 0, mode)
font = xtra("PDFFont").new().CreateTrueTypeFont(doc, arg(2), 1)
put "saved" && doc.Save("saved.pdf", 0)
"""

# The calls that meet the bomb, each of which fails with the reason.
REFUSERS = ["TextExtractorBegin", "TextSearchRun", "ElementReaderBeginOnPage", "PDFDrawExport",
            "PDFRasterizerRasterizeToDevice", "ConvertPageToSvgWithOptions", "ConvertToXps", "ConvertPageToEmf",
            "ContentReplacer_Process", "StamperStampText", "StamperStampPage", "PrintStartPrintJob"]


def repeated_flate(pattern, size):
    """`size` bytes (whole megabytes) of `pattern` over and over, whose length divides a megabyte, as one zlib
    stream of some 1 KB a megabyte: past the first megabyte, each deflates to the same bytes."""
    chunk, chunks = pattern * ((1 << 20) // len(pattern)), size >> 20
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    first, second, third = (raw.compress(chunk) + raw.flush(zlib.Z_SYNC_FLUSH) for _ in range(3))
    assert second == third
    checksum = 1
    for _ in range(chunks):
        checksum = zlib.adler32(chunk, checksum)
    return b"\x78\xda" + first + second * (chunks - 1) + raw.flush() + checksum.to_bytes(4, "big")


def two_pages(path, data):
    """A document whose first page's content is `data`, a Flate stream, and whose second reads "a sound page"."""
    resources = "/Resources << /Font << /F1 3 0 R >> >>"
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R {resources} >>",
        ("<< /Filter /FlateDecode >>", data.decode("latin-1")),
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 7 0 R {resources} >>",
        ("<< >>", b"BT /F1 12 Tf 20 150 Td (a sound page) Tj ET"),
    ])


def check_fixture():
    """The fixture's stream inflates to what it says, checksum and all."""
    for pattern in b"q", b"0 0 m S\n":
        assert zlib.decompress(repeated_flate(pattern, 3 << 20)) == pattern * ((3 << 20) // len(pattern))


def read_everything(path):
    done = quire("-", str(path), DEJAVU, stdin=EVERY_READER, timeout=TIME_LIMIT)
    assert done.returncode == 0, (done.returncode, done.stderr[-2000:])
    return done.stdout.splitlines(), done.stderr


def check_every_reader_refuses(path):
    out, err = read_everything(path)
    for call in REFUSERS:
        assert re.search(rf"^<stdin>:\d+: warning: VEZ_{call}: the content inflates past 256 MB", err, re.MULTILINE), \
            (call, err)
    assert out == ["text ", "sound text a sound page", "", "search 1", "sound search 2", "elements 1",
                   "sound elements 2", "raster 1", "replaced 1", "printed 0", "saved 1"], out
    for made in "bomb.png", "bomb.svg", "bomb.emf", "doc.xps", "printed.pdf":
        assert not Path(made).exists(), made
    assert Path("sound.png").exists() and Path("sound.svg").exists()
    # Subsetting at the save cannot read all the content, so the font keeps every glyph: the saved file holds it whole.
    assert qpdf_check("saved.pdf")[0] and Path("saved.pdf").stat().st_size > Path(DEJAVU).stat().st_size // 3


def check_long_content_refused_by_size():
    """Real operators, a path stroked 40 million times, are refused by their size as well."""
    two_pages("long.pdf", repeated_flate(b"0 0 m S\n", 320 << 20))
    done = quire("-", "long.pdf", stdin=EVERY_READER.split("search =")[0], timeout=TIME_LIMIT)
    assert done.returncode == 0 and done.stdout.splitlines()[:2] == ["text ", "sound text a sound page"], done.stdout
    assert "VEZ_TextExtractorBegin: the content inflates past 256 MB" in done.stderr, done.stderr


def check_hidden_paints_refused():
    """A form that a bomb is painted through counts however the painting is written: named at the end of one of a
    page's streams and painted at the start of the next (the streams are read as one), or painted from a form that
    has no resources of its own and so paints from the page's."""
    bomb = ("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Filter /FlateDecode >>",
            repeated_flate(b"a", 1 << 30).decode("latin-1"))
    page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents {} /Resources << /XObject << {} >> >> >>"
    cases = {
        "split.pdf": [page.format("[5 0 R 6 0 R]", "/Fm0 4 0 R"), bomb, ("<< >>", b"q /Fm0"), ("<< >>", b"Do Q")],
        "inherited.pdf": [page.format("5 0 R", "/Fm0 4 0 R /Fm1 6 0 R"), bomb, ("<< >>", b"q /Fm1 Do Q"),
                          ("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", b"/Fm0 Do")],
    }
    for path, objects in cases.items():
        write_pdf(path, ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", *objects])
        done = quire("-", path, stdin=EVERY_READER.split("extractor.Begin(sound)")[0], timeout=TIME_LIMIT)
        assert done.returncode == 0 and done.stdout.splitlines() == ["text "], (path, done.stdout)
        assert "VEZ_TextExtractorBegin: the content inflates past 256 MB" in done.stderr, (path, done.stderr)


def test():
    check_fixture()
    check_hidden_paints_refused()
    check_every_reader_refuses(two_pages("bomb.pdf", repeated_flate(b"a", 1 << 30)))
    check_long_content_refused_by_size()
