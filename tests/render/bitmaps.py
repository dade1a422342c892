"""Pages rendered into memory: GetBitmap in every pixel format, with and without premultiplied alpha, read through
the library's own interface (a script cannot read memory); and the PDFBitmapInfo objects that hold the pixels."""

import ctypes
import os
import subprocess
import sys
from pathlib import Path

if __name__ == "__main__":  # The child that loads the engine: see check_formats.
    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import BUILD, RUNNER, ok, write_pdf  # noqa: E402

# 20 x 10 points: red at half opacity on the left half, nothing on the right.
PAGE = "/G gs 1 0 0 rg 0 0 10 10 re f"


def fixture(path):
    return write_pdf(path, [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 10] /Contents 4 0 R"
        " /Resources << /ExtGState << /G << /ca 0.5 >> >> >> >>",
        ("<< >>", PAGE),
    ])


# Format, transparent page, demultiplied: components a pixel, then the left and right pixels (each within 2).
FORMATS = [
    ("rgba", 1, 0, 4, (128, 0, 0, 128), (0, 0, 0, 0)),
    ("rgba", 1, 1, 4, (255, 0, 0, 128), (0, 0, 0, 0)),
    ("rgba", 0, 1, 4, (255, 128, 128, 255), (255, 255, 255, 255)),
    ("bgra", 1, 0, 4, (0, 0, 128, 128), (0, 0, 0, 0)),
    ("bgra", 1, 1, 4, (0, 0, 255, 128), (0, 0, 0, 0)),
    ("rgb", 0, 0, 3, (255, 128, 128), (255, 255, 255)),
    ("rgb", 1, 1, 3, (255, 128, 128), (255, 255, 255)),  # No alpha to keep: the backdrop stays.
    ("bgr", 0, 0, 3, (128, 128, 255), (255, 255, 255)),
    ("gray", 0, 0, 1, (166,), (255,)),
    ("gray_alpha", 1, 0, 2, (38, 128), (0, 0)),
    ("gray_alpha", 1, 1, 2, (77, 128), (0, 0)),
    ("cmyk", 0, 0, 4, (0, 128, 128, 0), (0, 0, 0, 0)),
]
NAMES = ["rgba", "bgra", "rgb", "bgr", "gray", "gray_alpha", "cmyk"]


ENGINE = BUILD / "bin" / "libPDFEngineC.so"


def loadable():
    """Whether this Python can load the engine: not a Windows build."""
    return not RUNNER and ENGINE.exists()


def render_all(pdf):
    """Each case of FORMATS as (width, height, stride, dpi, pixel bytes)."""
    engine = ctypes.CDLL(str(ENGINE))
    engine.VEZ_LastFailure.restype = ctypes.c_char_p
    i32, handle = ctypes.c_int32, ctypes.c_uint32

    def call(name, *args):
        assert getattr(engine, name)(*args) == 0, (name, engine.VEZ_LastFailure())

    data = Path(pdf).read_bytes()
    doc, page, drawer = handle(), handle(), handle()
    call("VEZ_PDFEngineInitialize")
    call("VEZ_PDFDocCreateFromBuffer", data, ctypes.c_int64(len(data)), ctypes.byref(doc))
    call("VEZ_PDFDocGetPage", doc, i32(1), ctypes.byref(page))
    call("VEZ_PDFDrawCreate", ctypes.c_double(72), ctypes.byref(drawer))
    results = []
    for name, transparent, demultiply, *_ in FORMATS:
        call("VEZ_PDFDrawSetPageTransparent", drawer, ctypes.c_uint8(transparent))
        width, height, stride, dpi = i32(), i32(), i32(), ctypes.c_double()
        pixels = ctypes.POINTER(ctypes.c_uint8)()
        call("VEZ_PDFDrawGetBitmap", drawer, page, ctypes.byref(width), ctypes.byref(height), ctypes.byref(stride),
             ctypes.byref(dpi), i32(NAMES.index(name)), ctypes.c_uint8(demultiply), ctypes.byref(pixels))
        results.append((width.value, height.value, stride.value, dpi.value,
                        bytes(pixels[:height.value * stride.value])))
    call("VEZ_PDFDrawDestroy", drawer)
    call("VEZ_PDFDocDestroy", doc)
    return results


def child_environment():
    """A sanitized engine needs its runtime loaded first; Python's own leaks are not ours."""
    environment = dict(os.environ)
    linked = subprocess.run(["ldd", str(ENGINE)], capture_output=True, text=True).stdout
    for line in linked.splitlines():
        if "libasan" in line or "libubsan" in line:
            environment["LD_PRELOAD"] = " ".join(filter(None, [environment.get("LD_PRELOAD"), line.split()[2]]))
    if "LD_PRELOAD" in environment:
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return environment


def check_formats():
    if not loadable():
        return
    fixture("half.pdf")
    done = subprocess.run([sys.executable, __file__, "half.pdf"], capture_output=True, text=True,
                          env=child_environment())
    assert done.returncode == 0, done.stderr
    results = eval(done.stdout)  # noqa: S307 - our own child's repr
    for (name, transparent, demultiply, n, left, right), (width, height, stride, dpi, pixels) in zip(FORMATS, results):
        case = (name, transparent, demultiply)
        assert (width, height, stride, dpi) == (20, 10, 20 * n, 72.0), (case, width, height, stride, dpi)
        assert len(pixels) == height * stride
        for x, expected in (2, left), (15, right):
            got = pixels[5 * stride + x * n:5 * stride + (x + 1) * n]
            assert all(abs(a - b) <= 2 for a, b in zip(got, expected)), (case, x, tuple(got))


def check_bitmap_info():
    """What a script sees of a bitmap: its numbers, its copies and the forms of `New` that are refused."""
    fixture("half.pdf")
    lines = ok("""
        xtra("PDFEngine").new().Initialize()
        doc = xtra("PDFDoc").new().New("half.pdf")
        b = xtra("PDFDraw").new().New(72).GetBitmap(doc.Page[1])
        put b.width && b.height && b.stride && b.dpi
        copy = xtra("PDFBitmapInfo").new().New(b)
        b = VOID
        put copy.width && copy.height && copy.stride && copy.dpi && (copy.Pointer = copy.Pointer)
        part = xtra("PDFBitmapInfo").new().New(2, 3, 2, 72, copy)
        put part.width && part.height && part.stride && part.dpi
        put xtra("PDFBitmapInfo").new().New(2, 3, 2, "72", copy).dpi
        blank = xtra("PDFBitmapInfo").new()
        put blank.width && blank.height && blank.stride && blank.dpi
        put resultCode(blank.Ppointer) && resultCode(blank.Width2) && resultCode(blank.Get())
        r = xtra("PDFRect").new().New(0, 0, 1, 1)
        bi = xtra("PDFBitmapInfo").new()
        put resultCode(bi.New()) && resultCode(bi.New(1, 2)) && resultCode(bi.New(r))
        put resultCode(bi.New(2, 3, 2, 72, r)) && resultCode(bi.New(2, 3, 2, 72, 5))
        put resultCode(bi.New(1, -1, 4, 72, copy)) && resultCode(bi.New(1, 65536, 65536, 72, copy))
        put resultCode(bi.New(20, 11, 80, 72, copy)) && resultCode(bi.New(20, 10, 80, 72, copy))
        -- The host's classes that we know hold no pixel bytes either.
        point = xtra("PDFPoint").new().New(1, 2)
        hdc = xtra("HDC").new().New(4, 4)
        put resultCode(bi.New(1, 4, 4, 72, bi.IID)) && resultCode(bi.New(1, 4, 4, 72, point)) \\
          && resultCode(bi.New(1, 4, 4, 72, hdc))
    """)
    assert lines == ["20 10 80 72.0000", "20 10 80 72.0000 1", "2 3 2 72.0000", "0.0000", "0 0 0 0.0000",
                     "800407D5 800407D5 800407DF", "800407E5 800407E5 800407E5", "800407E5 800407E5",
                     "800407E5 800407E5", "800407E5 0", "800407E5 800407E5 800407E5"], lines


def test():
    check_formats()
    check_bitmap_info()


if __name__ == "__main__":
    print(repr(render_all(sys.argv[1])))
