"""The value records through the library's C interface, where a script sees too little: the numbers of matrices,
colours beyond four colorants, and rectangles and dates that are attached to the objects of a document."""

import ctypes
import datetime
import math
import os
import subprocess
import sys
from pathlib import Path

from harness import BUILD, qpdf_json, resolve, write_pdf

ENGINE = BUILD / "bin" / "libPDFEngineC.so"


class Rect(ctypes.Structure):
    _fields_ = [("x1", ctypes.c_double), ("y1", ctypes.c_double), ("x2", ctypes.c_double), ("y2", ctypes.c_double),
                ("attached", ctypes.c_uint32), ("reserved", ctypes.c_uint32)]


class Matrix(ctypes.Structure):
    _fields_ = [(name, ctypes.c_double) for name in "abcdhv"]


class Color(ctypes.Structure):
    _fields_ = [("more", ctypes.c_uint32), ("count", ctypes.c_int32), ("c", ctypes.c_double * 4)]


class Date(ctypes.Structure):
    _fields_ = [("year", ctypes.c_uint16)] + [(name, ctypes.c_int8) for name in (
        "month", "day", "hour", "minute", "second", "ut", "ut_hour", "ut_minutes", "r1", "r2")] + [
        ("attached", ctypes.c_uint32)]


class Failed(Exception):
    pass


class Engine:
    def __init__(self):
        self.lib = ctypes.CDLL(str(ENGINE))
        self.lib.VEZ_LastFailure.restype = ctypes.c_char_p
        for name in "VEZ_RectInit", "VEZ_ColorPtInit", "VEZ_ColorPtSet", "VEZ_ColorPtSetByIndex":
            getattr(self.lib, name).argtypes = None
        self.lib.VEZ_ObjPushBackNumber.argtypes = [ctypes.c_uint32, ctypes.c_double, ctypes.c_void_p]

    def __call__(self, name, *args):
        """Calls `name` and answers nothing; raises the library's reason when it fails."""
        if getattr(self.lib, name)(*args):
            raise Failed(self.lib.VEZ_LastFailure().decode())

    def ask(self, name, kind, *args):
        """Calls `name` with an answer of type `kind` last, and answers it."""
        answer = kind()
        self(name, *args, ctypes.byref(answer))
        return answer.value if hasattr(answer, "value") else answer

    def fails(self, name, *args):
        """The reason why `name` fails, which it must."""
        try:
            self(name, *args)
        except Failed as failure:
            return str(failure)
        raise AssertionError(f"{name} did not fail")

    def text(self, value):
        units = value.encode("utf-16-le")
        return self.ask("VEZ_UStringCreateFromSubstring", ctypes.c_uint32, (ctypes.c_uint16 * (len(units) // 2))(
            *[int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2)]), len(units) // 2)

    def read_text(self, obj):
        string = self.ask("VEZ_ObjGetAsPDFText", ctypes.c_uint32, obj)
        buffer = self.ask("VEZ_UStringGetBuffer", ctypes.POINTER(ctypes.c_uint16), string)
        length = self.ask("VEZ_UStringGetLength", ctypes.c_int32, string)
        text = "".join(map(chr, buffer[:length]))
        self("VEZ_UStringDestroy", string)
        return text

    def numbers(self, array):
        return [self.ask("VEZ_ObjGetNumber", ctypes.c_double, self.ask("VEZ_ObjGetAt", ctypes.c_uint32, array, i))
                for i in range(self.ask("VEZ_ObjSize", ctypes.c_int32, array))]


def d(*numbers):
    return [ctypes.c_double(n) for n in numbers]


def coefficients(m):
    return [round(getattr(m, name), 12) + 0.0 for name in "abcdhv"]


def check_matrices(vez):
    m = Matrix()
    vez("VEZ_Matrix2DSet", ctypes.byref(m), *d(1, 0, 0, 1, 10, 0))
    vez("VEZ_Matrix2DConcat", ctypes.byref(m), *d(2, 0, 0, 2, 0, 0))  # as "2 0 0 2 0 0 cm" after a translation
    assert coefficients(m) == [2, 0, 0, 2, 10, 0], coefficients(m)
    vez("VEZ_Matrix2DTranslate", ctypes.byref(m), *d(1, 1))  # in the scaled space: 2 units on the page
    assert coefficients(m) == [2, 0, 0, 2, 12, 2], coefficients(m)
    vez("VEZ_Matrix2DScale", ctypes.byref(m), *d(1, -1))
    assert coefficients(m) == [2, 0, 0, -2, 12, 2], coefficients(m)

    turn = vez.ask("VEZ_Matrix2DCreateRotationMatrix", Matrix, ctypes.c_double(math.pi / 2))
    assert coefficients(turn) == [0, 1, -1, 0, 0, 0], coefficients(turn)  # anticlockwise: (1, 0) goes to (0, 1)

    odd = Matrix(3, 1, 2, 4, -7, 5)
    inverse = vez.ask("VEZ_Matrix2DInverse", Matrix, ctypes.byref(odd))
    vez("VEZ_Matrix2DConcat", ctypes.byref(inverse), *d(*coefficients(odd)))
    assert coefficients(inverse) == [1, 0, 0, 1, 0, 0], coefficients(inverse)

    kept = Matrix(7, 7, 7, 7, 7, 7)
    for singular in Matrix(1, 2, 2, 4, 5, 6), Matrix(), Matrix(1e-200, 0, 0, 1e-200, 0, 0):
        reason = vez.fails("VEZ_Matrix2DInverse", ctypes.byref(singular), ctypes.byref(kept))
        assert "singular" in reason and coefficients(kept) == [7] * 6, reason


def colorants(vez, color):
    return [vez.ask("VEZ_ColorPtGet", ctypes.c_double, ctypes.byref(color), i) for i in range(color.count)]


def check_colors(vez):
    a, b = Color(), Color()
    vez("VEZ_ColorPtInit", *d(0.1, 0.2, 0.3, 0.4), ctypes.byref(a))
    vez("VEZ_ColorPtSetByIndex", ctypes.byref(a), 6, ctypes.c_double(0.7))
    assert colorants(vez, a) == [0.1, 0.2, 0.3, 0.4, 0, 0, 0.7] and a.more
    assert "colorant 7 is beyond the 7 of the colour" in vez.fails(
        "VEZ_ColorPtGet", ctypes.byref(a), 7, ctypes.byref(ctypes.c_double()))

    # A copy has colorants of its own, which outlive the original's.
    vez("VEZ_ColorPtInit", *d(0, 0, 0, 0), ctypes.byref(b))
    vez("VEZ_ColorPtAssign", ctypes.byref(b), ctypes.byref(a))
    vez("VEZ_ColorPtSetByIndex", ctypes.byref(a), 6, ctypes.c_double(0.9))
    assert b.more != a.more and colorants(vez, b)[6] == 0.7
    vez("VEZ_ColorPtDestroy", ctypes.byref(a))
    vez("VEZ_ColorPtDestroy", ctypes.byref(a))
    assert (a.more, colorants(vez, a), colorants(vez, b)[6]) == (0, [0.1, 0.2, 0.3, 0.4], 0.7)
    vez("VEZ_ColorPtAssign", ctypes.byref(b), ctypes.byref(b))
    assert colorants(vez, b)[6] == 0.7

    # Counts out of bounds are refused, and the colour stays as it was.
    for name, args in (("VEZ_ColorPtSetColorantNum", (33,)), ("VEZ_ColorPtSetColorantNum", (-1,)),
                       ("VEZ_ColorPtSetByIndex", (32, ctypes.c_double(1))),
                       ("VEZ_ColorPtSetByIndex", (-1, ctypes.c_double(1)))):
        assert "colo" in vez.fails(name, ctypes.byref(b), *args)
        assert b.count == 7, name

    # Records copied byte by byte share one store: the library refuses what no longer fits, and never overruns it.
    twin = Color.from_buffer_copy(b)
    vez("VEZ_ColorPtSetColorantNum", ctypes.byref(b), 5)
    assert "damaged" in vez.fails("VEZ_ColorPtGet", ctypes.byref(twin), 6, ctypes.byref(ctypes.c_double()))
    vez("VEZ_ColorPtDestroy", ctypes.byref(b))
    assert "gone" in vez.fails("VEZ_ColorPtGet", ctypes.byref(twin), 5, ctypes.byref(ctypes.c_double()))
    vez("VEZ_ColorPtDestroy", ctypes.byref(twin))


def parts(date):
    ut = chr(date.ut) if date.ut else ""
    return (date.year, date.month, date.day, date.hour, date.minute, date.second, ut, date.ut_hour, date.ut_minutes)


def valid(vez, date):
    return vez.ask("VEZ_DateIsValid", ctypes.c_uint8, ctypes.byref(date))


def check_dates(vez):
    date = Date()
    for components, wanted in [((2012, 2, 29, 23, 59, 59), 1), ((2011, 2, 29, 0, 0, 0), 0), ((2000, 2, 29, 0, 0, 0), 1),
                               ((1900, 2, 29, 0, 0, 0), 0), ((2012, 4, 31, 0, 0, 0), 0), ((2012, 0, 1, 0, 0, 0), 0),
                               ((2012, 1, 1, 24, 0, 0), 0), ((2012, 1, 1, 0, 0, 60), 0), ((10000, 1, 1, 0, 0, 0), 0)]:
        vez("VEZ_DateInit", *components, ctypes.byref(date))
        assert valid(vez, date) == wanted, components

    before = datetime.datetime.now().astimezone()
    vez("VEZ_DateSetCurrentTime", ctypes.byref(date))
    after = datetime.datetime.now().astimezone()
    offset = int(before.utcoffset().total_seconds()) // 60
    sign = "+" if offset > 0 else "-" if offset < 0 else "Z"
    got = datetime.datetime(*parts(date)[:6])
    assert before.replace(tzinfo=None, microsecond=0) <= got <= after.replace(tzinfo=None), (got, before)
    assert parts(date)[6:] == (sign, abs(offset) // 60, abs(offset) % 60), parts(date)


# What a string object holds, and the date that attaching to it reads.
DATES = [
    ("D:19981223195200-08'00'", (1998, 12, 23, 19, 52, 0, "-", 8, 0)),
    ("D:20010203040506+05'30", (2001, 2, 3, 4, 5, 6, "+", 5, 30)),
    ("D:20010203040506Z", (2001, 2, 3, 4, 5, 6, "Z", 0, 0)),
    ("D:2001", (2001, 1, 1, 0, 0, 0, "", 0, 0)),
    ("2001051", (2001, 5, 1, 0, 0, 0, "", 0, 0)),
    ("D:199812231952+01", (1998, 12, 23, 19, 52, 0, "+", 1, 0)),
    ("D:20011399", (2001, 13, 99, 0, 0, 0, "", 0, 0)),
]


def check_attached(vez):
    """Rectangles and dates attached to the objects of a fixture, written back and saved."""
    write_pdf("in.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
                         "<< /Box [0 0.5 612 792] /CreationDate 4 0 R /Wide <FEFF0044003A0032003000320030> >>",
                         "(D:20200102030405Z)"], trailer="/Info 3 0 R")
    doc = vez.ask("VEZ_PDFDocCreateFromFileUString", ctypes.c_uint32, vez.text(str(Path("in.pdf").resolve())))
    info = vez.ask("VEZ_PDFDocGetInfo", ctypes.c_uint32, doc)
    find = lambda key: vez.ask("VEZ_ObjFindObj", ctypes.c_uint32, info, key.encode())

    rect = Rect()
    vez("VEZ_RectAttach", ctypes.byref(rect), find("Box"))
    assert (rect.x1, rect.y1, rect.x2, rect.y2, rect.attached) == (0, 0.5, 612, 792, find("Box"))
    vez("VEZ_RectSet", ctypes.byref(rect), *d(1, 2.5, 3, 1e6))
    assert vez.ask("VEZ_RectUpdate", ctypes.c_uint8, ctypes.byref(rect), 0) == 1
    assert vez.numbers(find("Box")) == [1, 2.5, 3, 1e6]
    short = vez.ask("VEZ_ObjPutArray", ctypes.c_uint32, info, b"Short")
    vez.ask("VEZ_ObjPushBackNumber", ctypes.c_uint32, short, 9.0)
    assert vez.ask("VEZ_RectUpdate", ctypes.c_uint8, ctypes.byref(rect), short) == 1
    assert vez.numbers(short) == [1, 2.5, 3, 1e6] and rect.attached == find("Box")
    assert "no array" in vez.fails("VEZ_RectAttach", ctypes.byref(Rect()), find("CreationDate"))
    lone = Rect(5, 6, 7, 8)
    assert vez.ask("VEZ_RectUpdate", ctypes.c_uint8, ctypes.byref(lone), 0) == 0
    vez.ask("VEZ_ObjPushBackNumber", ctypes.c_uint32, short, 9.0)
    assert "four numbers, not 5" in vez.fails("VEZ_RectAttach", ctypes.byref(lone), short)
    assert (lone.x1, lone.attached) == (5, 0)

    date = Date()
    for text, wanted in DATES:
        put = vez.ask("VEZ_ObjPutText", ctypes.c_uint32, info, b"Try", vez.text(text))
        vez("VEZ_DateAttach", ctypes.byref(date), put)
        assert parts(date) == wanted and date.attached == put, (text, parts(date))
    bad = vez.ask("VEZ_ObjPutText", ctypes.c_uint32, info, b"Bad", vez.text("D:99"))
    assert "is no date" in vez.fails("VEZ_DateAttach", ctypes.byref(date), bad) and date.attached == put
    assert "no string" in vez.fails("VEZ_DateAttach", ctypes.byref(date), find("Box"))
    assert "not valid" in vez.fails("VEZ_DateUpdate", ctypes.byref(date), 0, ctypes.byref(ctypes.c_uint8()))

    # A text in UTF-16 is read; a direct string is replaced where it stands, and the date follows it.
    vez("VEZ_DateAttach", ctypes.byref(date), find("Wide"))
    assert parts(date) == (2020, 1, 1, 0, 0, 0, "", 0, 0)
    vez("VEZ_DateInit", 2021, 6, 7, 8, 9, 10, ctypes.byref(date))
    assert vez.ask("VEZ_DateUpdate", ctypes.c_uint8, ctypes.byref(date), find("Wide")) == 1
    assert vez.read_text(find("Wide")) == "D:20210607080910" and date.attached == 0
    vez("VEZ_DateAttach", ctypes.byref(date), find("Wide"))
    date.ut, date.ut_hour, date.ut_minutes = ord("-"), 3, 30
    for _ in range(2):
        assert vez.ask("VEZ_DateUpdate", ctypes.c_uint8, ctypes.byref(date), 0) == 1
        assert vez.read_text(find("Wide")) == "D:20210607080910-03'30'" and date.attached == find("Wide")

    # An indirect string keeps its number.
    created = find("CreationDate")
    vez("VEZ_DateAttach", ctypes.byref(date), created)
    assert parts(date) == (2020, 1, 2, 3, 4, 5, "Z", 0, 0)
    date.year = 1999
    assert vez.ask("VEZ_DateUpdate", ctypes.c_uint8, ctypes.byref(date), 0) == 1 and date.attached == created
    vez("VEZ_PDFDocSave", doc, vez.text(str(Path("out.pdf").resolve())), 0)
    vez("VEZ_PDFDocDestroy", doc)
    assert "gone" in vez.fails("VEZ_DateUpdate", ctypes.byref(date), 0, ctypes.byref(ctypes.c_uint8()))

    objects, _ = qpdf_json("out.pdf")
    info_saved = next(value for value in objects.values() if isinstance(value, dict) and "/Box" in value)
    assert info_saved["/Box"] == [1, 2.5, 3, 1000000] and info_saved["/CreationDate"] == "4 0 R", info_saved
    assert resolve(objects, "4 0 R") == "u:D:19990102030405Z00'00'", objects["4 0 R"]
    assert info_saved["/Wide"] == "u:D:20210607080910-03'30'", info_saved


def test():
    if not ENGINE.exists():
        print(f"skipped: {ENGINE.name} is not there to load")
        return
    needed = subprocess.run(["ldd", str(ENGINE)], capture_output=True, text=True).stdout
    if "libasan" in needed and "libasan" not in os.environ.get("LD_PRELOAD", ""):
        # A sanitised library loads only after its runtime; the interpreter's own leaks are not ours. The runtime of
        # C++ must come early too, or its exceptions find nothing to throw with.
        runtime = [subprocess.run(["gcc", f"-print-file-name={name}"], capture_output=True, text=True).stdout.strip()
                   for name in ("libasan.so", "libstdc++.so")]
        env = dict(os.environ, LD_PRELOAD=" ".join(runtime), ASAN_OPTIONS="detect_leaks=0")
        here = Path(__file__).resolve()
        subprocess.run([sys.executable, str(here.parents[1] / "run.py"), str(here)], env=env, check=True)
        return
    vez = Engine()
    check_matrices(vez)
    check_colors(vez)
    check_dates(vez)
    check_attached(vez)
