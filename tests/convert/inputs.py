"""Convert in: an XPS document, an image and a text file appended to a document as real pages (text that pdftotext
finds), damaged packages that fail and leave the document as it was, and which files need a printer driver."""

import struct
import subprocess
import zipfile
import zlib
from pathlib import Path

from harness import ok, qpdf_check, run, simple_pdf

XPS = "http://schemas.microsoft.com/xps/2005/06"


def font():
    return subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans"], capture_output=True, text=True,
                          check=True).stdout


def xps(path):
    """A package of one page of 4 x 3 inches: a line of text in an embedded font over a red square."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        package.writestr("[Content_Types].xml",
                         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                         '<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>'
                         '<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>'
                         '<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/>'
                         '<Default Extension="ttf" ContentType="application/vnd.ms-opentype"/></Types>')
        package.writestr("_rels/.rels",
                         '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                         '<Relationship Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation"'
                         ' Target="/Seq.fdseq" Id="R0"/></Relationships>')
        package.writestr("Seq.fdseq", f'<FixedDocumentSequence xmlns="{XPS}">'
                                      '<DocumentReference Source="/Doc.fdoc"/></FixedDocumentSequence>')
        package.writestr("Doc.fdoc", f'<FixedDocument xmlns="{XPS}"><PageContent Source="/1.fpage"/></FixedDocument>')
        package.writestr("1.fpage", f'<FixedPage xmlns="{XPS}" Width="384" Height="288" xml:lang="en">'
                                    '<Path Data="M 10,10 L 110,10 110,110 10,110 Z" Fill="#FFFF0000"/>'
                                    '<Glyphs FontUri="/font.ttf" FontRenderingEmSize="24" OriginX="20" OriginY="200"'
                                    ' Fill="#FF000000" UnicodeString="Hello from XPS"/></FixedPage>')
        package.write(font(), "font.ttf")
    return Path(path)


def png(path, width=30, height=20, rgb=(0, 0, 255)):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data)))
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def text(pdf, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), str(pdf), "-"], capture_output=True,
                          text=True, check=True).stdout


def check_into_documents():
    """Each file's pages land after the document's own: the XPS page with its text, the image at its size, the text
    file's lines; a PDF's own pages are copied."""
    simple_pdf("base.pdf")
    xps("in.xps")
    png("in.png")
    Path("in.txt").write_bytes(b"First line of the notes\nSecond & last <line>\rThird, after a CR alone\r\n")
    lines = ok("""
        xtra("PDFEngine").new().Initialize()
        doc = xtra("PDFDoc").new().New("base.pdf")
        c = xtra("Convert").new()
        c.FromXps(doc, "in.xps")
        c.ToPdf(doc, "in.png")
        c.ToPdf(doc, "in.txt")
        c.ToPdf(doc, "base.pdf")
        put doc.PageCount && doc.Page[2].PageWidth && doc.Page[3].PageWidth && doc.Page[3].PageHeight
        doc.Save("out.pdf")
    """)
    assert lines == ["5 288.0000 22.5000 15.0000"]  # An image that gives no resolution is at 96 dpi.
    assert qpdf_check("out.pdf")[0]
    assert "Hello from XPS" in text("out.pdf", 2)
    assert "First line of the notes\nSecond & last <line>\nThird, after a CR alone" in text("out.pdf", 4)
    ppm = subprocess.run(["pdftoppm", "-r", "72", "-f", "2", "-l", "2", "out.pdf"], capture_output=True,
                         check=True).stdout
    width, data = int(ppm.split()[1]), ppm.split(maxsplit=4)[4]
    at = lambda x, y: list(data[(y * width + x) * 3:(y * width + x) * 3 + 3])
    assert at(40, 40) == [255, 0, 0] and at(200, 40) == [255, 255, 255]  # The square, at 96 units an inch.


def check_damaged():
    """A package cut short or with bytes changed fails with a reason and adds no page; so does a file that is no
    XPS at all."""
    simple_pdf("base.pdf")
    whole = xps("in.xps").read_bytes()
    Path("cut.xps").write_bytes(whole[:len(whole) // 2])
    mutated = bytearray(whole)
    for at in range(200, len(mutated), 97):
        mutated[at] ^= 0x5A
    Path("mutated.xps").write_bytes(bytes(mutated))
    png("in.png")
    outcome = run("""
        xtra("PDFEngine").new().Initialize()
        doc = xtra("PDFDoc").new().New("base.pdf")
        c = xtra("Convert").new()
        c.FromXps(doc, "cut.xps")
        c.FromXps(doc, "mutated.xps")
        c.ToPdf(doc, "mutated.xps")
        c.FromXps(doc, "in.png")
        c.FromXps(doc, "missing.xps")
        put doc.PageCount
        doc.Save("out.pdf")
    """)
    assert outcome.code == 0, outcome
    assert outcome.out == "1\n", outcome
    warnings = [line for line in outcome.err.splitlines() if "warning" in line]
    assert len(warnings) == 5, outcome
    assert "it is no XPS document" in warnings[3] and "there is no such file" in warnings[4]
    assert qpdf_check("out.pdf")[0]


def check_requires_printer():
    """By what a file holds, not its name: what converts answers 0, an office document (a zip of other parts) or
    any other file 1; a file that is not there is a failure, and so is no name."""
    simple_pdf("doc.pdf")
    xps("doc.xps")
    png("image.bin")
    Path("notes.txt").write_text("plain words\n")
    Path("drawing.svg").write_text('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>')
    with zipfile.ZipFile("letter.docx", "w") as office:
        office.writestr("[Content_Types].xml", "<Types/>")
        office.writestr("word/document.xml", "<w:document/>")
    Path("data.bin").write_bytes(bytes(range(256)))
    # A metafile's header record is enough to tell one: type 1, and " EMF" at byte 40.
    Path("picture.bin").write_bytes(struct.pack("<II", 1, 108) + bytes(32) + b" EMF" + bytes(64))
    outcome = run("""
        xtra("PDFEngine").new().Initialize()
        c = xtra("Convert").new()
        put c.RequiresPrinter("doc.pdf") && c.RequiresPrinter("doc.xps") && c.RequiresPrinter("image.bin") \\
          && c.RequiresPrinter("notes.txt") && c.RequiresPrinter("drawing.svg") && c.RequiresPrinter("picture.bin")
        put c.RequiresPrinter("letter.docx") && c.RequiresPrinter("data.bin")
        put voidP(c.RequiresPrinter("missing.doc")) && voidP(c.RequiresPrinter(3))
        d = xtra("PDFDoc").new()
        c.ToPdf(d, "letter.docx")
        c.ToPdf(d, "drawing.svg")
        put d.PageCount
    """)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["0 0 0 0 0 0", "1 1", "1 1", "1"], outcome
    assert "cannot convert 'letter.docx': it is in no format that converts without a printer driver" in outcome.err
    assert "the path is empty" in outcome.err


def test():
    check_into_documents()
    check_damaged()
    check_requires_printer()
