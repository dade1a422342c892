"""Reading: a reader's bytes, its look-ahead and -1 at the end, seeking and telling; a memory filter written and
read back; a document stream's decoded data; a file read whole as a document."""

import os
from pathlib import Path

from harness import ok, write_pdf


def check_cursor():
    """The same walk over a memory filter and a file: both seek, and their readers count what they read."""
    Path("text.txt").write_bytes(b"ab42-7x\ry\n")
    lines = ok("""
    m = xtra("MemoryFilter").new().New(16)
    w = m.FilterWriter
    w.WriteString("ab")
    w.WriteInt(42)
    w.WriteInt(-7.9)
    w.WriteLine("x")
    w.WriteLine("y", 10)
    put w.Count && m.Size && m.IsInputFilter
    m.SetAsInputFilter()
    walk(m)
    walk(xtra("StdFile").new().New("text.txt"))

    on walk f
      r = f.FilterReader
      put r.Peek && r.Peek && r.Tell
      s = ""
      repeat while r.Peek >= 0
        s = s && r.Get()
      end repeat
      put s && r.Get() && r.Peek && r.Tell && r.Count
      r.Seek(2, r.e_begin)
      put r.Tell && r.Get() && r.Peek
      r.Seek(1)
      put r.Tell && r.Get()
      r.Seek(-1, r.e_end)
      put r.Get() && r.Get()
    end
    """)
    walk = ["97 97 0", " 97 98 52 50 45 55 120 13 121 10 -1 -1 10 10", "2 52 50", "4 45", "10 -1"]
    assert lines == ["10 10 0", *walk, *walk], lines


def check_memory_buffer():
    """A memory filter's buffer is an address that a writer takes, with the other filter's bytes there."""
    assert ok("""
    m = xtra("MemoryFilter").new().New()
    m.FilterWriter.WriteString("copied")
    into = xtra("MemoryFilter").new().New(0, 0)
    f = into.Filter
    w = xtra("FilterWriter").new().New(f)
    put w.WriteBuffer(m.Buffer, 4)
    into.SetAsInputFilter()
    r = into.FilterReader
    put r.Get() && r.Get() && r.Get() && r.Get() && r.Get()
    """) == ["4", "99 111 112 105 -1"]


def check_stream_data():
    """The decoded data of a compressed stream, longer than the chunks in which it is read, goes to a file; it
    is gone with its document."""
    data = os.urandom(200_000) + b"end"
    write_pdf("doc.pdf", ["<< /Type /Catalog /Pages 2 0 R /Blob 3 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                          ("<< >>", data)])
    lines = ok("""
    doc = xtra("PDFDoc").new().New("doc.pdf")
    f = doc.Root.Get("Blob").Data
    put f.IsInputFilter && f.CanSeek
    r = xtra("FilterReader").new().New(f)
    out = xtra("StdFile").new().New("data.bin", 1)
    out.FilterWriter.WriteFilter(r)
    out.Flush()
    again = f.CreateInputIterator()
    put xtra("FilterReader").new().New(again).Get()
    doc = VOID
    put voidP(r.Get()) && voidP(f.Name)
    """, quiet=True)
    assert lines == ["1 0", str(data[0]), "1 1"], lines
    assert Path("data.bin").read_bytes() == data


def check_document():
    """A file read whole as a document, from where it stands; a file that is no document gives none."""
    write_pdf("two.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] >>"])
    Path("no.pdf").write_bytes(b"nothing of a document")
    assert ok("""
    f = xtra("StdFile").new().New("two.pdf")
    put f.PDFDoc.PageCount
    put voidP(xtra("StdFile").new().New("no.pdf").PDFDoc)
    put voidP(xtra("StdFile").new().PDFDoc)
    """, quiet=True) == ["2", "1", "1"]


def check_file_members():
    """Paths compared, a file read again from its start, and its stream cut short."""
    Path("x.txt").write_bytes(b"0123456789")
    assert ok("""
    s = xtra("StdFile").new()
    put s.Equivalent("x.txt", "sub/../x.txt") && s.Equivalent("x.txt", "y.txt") && s.Equivalent("x.txt")
    f = xtra("StdFile").new().New("x.txt")
    r = f.FilterReader
    r.Seek(4, 0)
    again = f.CreateInputIterator()
    f.SetStreamLength(6)
    put r.Get() && r.Get() && r.Get() && xtra("FilterReader").new().New(again).Get()
    put f.SetCount(0) && f.Count
    """) == ["1 0 0", "52 53 -1 48", "2 0"]


def test():
    check_cursor()
    check_memory_buffer()
    check_stream_data()
    check_document()
    check_file_members()
