"""Encoders write what a program of another hand decodes: zlib for Flate, Python's ASCII85 decoder (with its
framing) for ASCII85; in both directions, chained, over a file opened by path or by a C stream (FILE)."""

import base64
import os
import zlib
from pathlib import Path

from harness import ok

# Random bytes, runs of zeros (ASCII85's 'z') and text, longer than the chunks that the encoders pass on, and
# of a length that leaves ASCII85 a partial group at the end.
DATA = os.urandom(150_001) + bytes(4096) + b"stream data " * 5000 + bytes(3)


def a85(path):
    return base64.a85decode(Path(path).read_bytes(), adobe=True)


def check_writing():
    Path("data.bin").write_bytes(DATA)
    ok("""
    src = xtra("StdFile").new().New("data.bin")
    out = xtra("StdFile").new().New("flate.z", 1)
    flate = xtra("FlateEncode").new().New(out, 9)
    flate.FilterWriter.WriteFilter(src.FilterReader)
    flate.FlushAll()
    -- ASCII85 of Flate: the Flate stage writes into the ASCII85 stage, which writes into the file.
    src = xtra("StdFile").new().New("data.bin")
    a85 = xtra("ASCII85Encode").new().New(xtra("StdFile").new().New("both.a85", 1), 64)
    chain = xtra("FlateEncode").new().New(a85, 0)
    chain.FilterWriter.WriteFilter(src.FilterReader)
    chain.FlushAll()
    stream = xtra("FILE").new().New("stream.a85", "wb")
    plain = xtra("ASCII85Encode").new().New(xtra("StdFile").new().New(stream, 1))
    src = xtra("StdFile").new().New("data.bin")
    plain.FilterWriter.WriteFilter(src.FilterReader)
    plain.FlushAll()
    """)
    assert zlib.decompress(Path("flate.z").read_bytes()) == DATA
    assert zlib.decompress(a85("both.a85")) == DATA
    assert max(map(len, Path("both.a85").read_bytes().split(b"\n"))) == 64
    assert a85("stream.a85") == DATA
    assert max(map(len, Path("stream.a85").read_bytes().split(b"\n"))) == 72


def check_reading():
    """An encoder over an input filter answers the encoded bytes as they are read."""
    Path("data.bin").write_bytes(DATA)
    ok("""
    flate = xtra("FlateEncode").new().New(xtra("StdFile").new().New("data.bin"))
    expect(flate.IsInputFilter = 1, "an encoder over an input filter reads")
    out = xtra("StdFile").new().New("read.z", 1)
    out.FilterWriter.WriteFilter(flate.FilterReader)
    a85 = xtra("ASCII85Encode").new().New(xtra("StdFile").new().New("data.bin"), 0)
    r = a85.FilterReader
    first = r.Get()
    out = xtra("StdFile").new().New("read.a85", 1)
    w = out.FilterWriter
    w.WriteUChar(first)
    w.WriteFilter(r)
    """)
    assert zlib.decompress(Path("read.z").read_bytes()) == DATA
    assert b"\n" not in Path("read.a85").read_bytes()  # A line width of 0 writes one line.
    assert a85("read.a85") == DATA


def check_ending_without_flush():
    """What was written is complete when the objects go: the encoder ends its stream, the file is flushed."""
    ok("""
    e = xtra("FlateEncode").new().New(xtra("StdFile").new().New("late.z", 1))
    e.FilterWriter.WriteString("written, never flushed")
    f = xtra("StdFile").new().New("late.txt", 1)
    f.FilterWriter.WriteLine("a line", 10)
    """)
    assert zlib.decompress(Path("late.z").read_bytes()) == b"written, never flushed"
    assert Path("late.txt").read_bytes() == b"a line\n"


def test():
    check_writing()
    check_reading()
    check_ending_without_flush()
