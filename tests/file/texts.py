"""Whole text files through File: what FileWriteCText and FileWriteWText leave on disk, byte for byte, what
ReadFileCText and ReadFileWText make of given bytes, and the writes and reads that fail, all under Korean names.
What a read answered is written back as UTF-16, a writer checked here first, so that no output stream or code page
stands between the test and the text."""

import os
import subprocess
from pathlib import Path

from harness import EXE, RUN_TIME, RUNNER, ok

WINDOWS = bool(RUNNER)  # Under Windows "char" is the ANSI code page, which these tests do not know.
LF = 'f.ReadFileWText("줄바꿈.txt")'  # a text with a line feed, which a script cannot write itself
BIG = "big"  # 128 KiB of text, more than a stream's buffer

# handler, the text as a script writes it, the bytes that it leaves (None: not on this platform)
WRITES = [
    ("FileWriteWText", '"안녕" & RETURN & "세계 😀"', "안녕\r세계 😀".encode("utf-16-le")),
    ("FileWriteWText", '""', b""),
    ("FileWriteWText", LF, "a\nb".encode("utf-16-le")),
    ("FileWriteCText", '"plain" & RETURN & "text"', b"plain\rtext"),
    ("FileWriteCText", '""', b""),
    ("FileWriteCText", LF, b"a\r\nb" if WINDOWS else b"a\nb"),  # text mode
    ("FileWriteCText", '"안녕"', None if WINDOWS else "안녕".encode()),
    ("FileWriteCText", BIG, b"0123456789abcdef" * 8192),
]

# handler, the file's bytes, the text that it answers
READS = [
    ("ReadFileWText", "한글\r\n😀".encode("utf-16-le"), "한글\r\n😀"),
    ("ReadFileWText", "ab\0cd".encode("utf-16-le"), "ab"),  # up to the first NUL
    ("ReadFileWText", b"\xff\xfe" + "x".encode("utf-16-le"), "\ufeffx"),  # a byte-order mark stays
    ("ReadFileWText", b"a\0b", "ab"),  # an odd last byte is a unit of its own
    ("ReadFileWText", b"", ""),
    ("ReadFileCText", b"one\r\ntwo\nthree", "one\ntwo\nthree" if WINDOWS else "one\r\ntwo\nthree"),
    ("ReadFileCText", b"ab\0cd", "ab"),
    ("ReadFileCText", "한글".encode(), None if WINDOWS else "한글"),
]

# what fails, and its answer
FAILURES = [
    ('f.FileWriteCText("없는 폴더/쓰기.txt", "a")', "0"),
    ('f.FileWriteWText("없는 폴더/쓰기.txt", "a")', "0"),
    ('f.FileWriteCText("폴더", "a")', "0"),
    ('f.ReadFileCText("없는 파일.txt")', ""),
    ('f.ReadFileWText("없는 파일.txt")', ""),
    ('f.ReadFileCText("폴더")', ""),  # a folder reads as nothing, and allocates nothing for it
    ('f.ReadFileWText("폴더")', ""),
]
if not WINDOWS:
    FAILURES += [
        ('f.FileWriteCText("/dev/full", "a")', "0"),  # a full disk, which shows only as the file closes
        ('f.FileWriteWText("/dev/full", "a")', "0"),
        (f'f.FileWriteCText("/dev/full", {BIG})', "0"),  # and which shows as the buffer is written
        ('f.ReadFileCText("관")', ""),  # a pipe with no writer: no size to tell, and nothing to wait for
        ('f.ReadFileWText("관")', ""),
        ('f.FileWriteCText("관", "a")', "0"),  # a pipe with no reader
    ]

PROLOGUE = f"""\
f = xtra("File").new()
{BIG} = "0123456789abcdef"
repeat with i = 1 to 13
  {BIG} = {BIG} & {BIG}
end repeat
"""


def check_writes():
    Path("줄바꿈.txt").write_bytes("a\nb".encode("utf-16-le"))
    cases = [(i, handler, text, data) for i, (handler, text, data) in enumerate(WRITES) if data is not None]
    for i, *_ in cases:
        Path(f"쓰기 {i}.txt").write_bytes(b"an older and longer text, which the write replaces" * 10)
    lines = ok(PROLOGUE + "".join(f'put f.{handler}("쓰기 {i}.txt", {text})\n' for i, handler, text, _ in cases))
    assert lines == ["1"] * len(cases), lines
    for i, handler, text, data in cases:
        written = Path(f"쓰기 {i}.txt").read_bytes()
        assert written == data, (handler, text, written[:40])


def check_reads():
    cases = [(i, handler, data, text) for i, (handler, data, text) in enumerate(READS) if text is not None]
    for i, _, data, _ in cases:
        Path(f"읽기 {i}.txt").write_bytes(data)
    script = "".join(f'put f.FileWriteWText("되돌림 {i}.txt", f.{handler}("읽기 {i}.txt"))\n'
                     for i, handler, _, _ in cases)
    assert ok(PROLOGUE + script) == ["1"] * len(cases)
    for i, handler, data, text in cases:
        got = Path(f"되돌림 {i}.txt").read_bytes().decode("utf-16-le")
        assert got == text, (handler, data, got)


def check_failures():
    Path("폴더").mkdir()
    if not WINDOWS:
        os.mkfifo("관")
    lines = ok(PROLOGUE + "".join(f'put "<" & {expression} & ">"\n' for expression, _ in FAILURES))
    assert lines == [f"<{answer}>" for _, answer in FAILURES], list(zip(FAILURES, lines))
    assert not Path("없는 폴더").exists() and Path("폴더").is_dir()


def check_director_code():
    """Names and texts in CP949 host text reach the disk as the same Korean, and come back in CP949."""
    Path("코드").mkdir()
    script = ('f = xtra("File").new()\nf.DirectorCode = "CP949"\nput f.FileWriteWText("코드/한글.txt", "안녕")\n'
              'repeat with p in f.FileFind("코드/*")\n  put p\nend repeat\nput f.ReadFileWText("코드/한글.txt")\n')
    Path("cp949.ls").write_bytes(script.encode("cp949"))
    done = subprocess.run([*RUNNER, str(EXE), "cp949.ls"], capture_output=True, timeout=RUN_TIME)
    assert done.returncode == 0 and not done.stderr, done.stderr.decode("cp949", errors="replace")
    assert done.stdout.decode("cp949").split() == ["1", "코드/한글.txt", "안녕"], done.stdout
    assert Path("코드/한글.txt").read_bytes() == "안녕".encode("utf-16-le")


def test():
    check_writes()
    check_reads()
    check_failures()
    check_director_code()
