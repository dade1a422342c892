"""HDC objects as drawing surfaces: their sizes, their pixels and their bounds."""

from harness import run

# A size, and whether a surface of it can be made.
SIZES = [
    ((1, 1), True),
    ((32767, 2), True),
    ((0, 5), False),
    ((5, 0), False),
    ((-3, 4), False),
    ((32768, 1), False),
    ((10000, 10000), False),  # Each side is allowed, but not so many pixels.
]


def check_sizes():
    lines = [f'put voidP(xtra("HDC").new().New({w}, {h}))' for (w, h), _ in SIZES]
    outcome = run("\n".join(lines))
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == [str(int(not made)) for _, made in SIZES], outcome
    warnings = outcome.err.splitlines()
    assert len(warnings) == sum(not made for _, made in SIZES), outcome
    assert all("warning: " in line and "pixels" in line for line in warnings), outcome


def check_pixels_and_bounds():
    outcome = run("""
        hdc = xtra("HDC").new().New(3, 2)
        put hdc.Pixel(0, 0)
        put hdc.Pixel(2, 1)
        put voidP(hdc.Pixel(3, 0)) && voidP(hdc.Pixel(0, 2)) && voidP(hdc.Pixel(-1, 0)) && voidP(hdc.Pixel(0, -1))
        expect(hdc.Pointer <> 0, "the device context has a cell")
        blank = xtra("HDC").new()
        put voidP(blank.Pixel(0, 0))
    """)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["[255, 255, 255]", "[255, 255, 255]", "1 1 1 1", "1"], outcome
    warnings = outcome.err.splitlines()
    assert len(warnings) == 5 and "(3, 0) is outside" in warnings[0], outcome
    assert "null" in warnings[4], outcome


def test():
    check_sizes()
    check_pixels_and_bounds()
