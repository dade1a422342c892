"""Library failures of the value classes, as a script meets them: VOID, the reason on stderr with the script's line,
and an object that goes on working. Good paths warn of nothing."""

from harness import run

SCRIPT = """\
c = xtra("ColorPt").new()
put c.Get(4)
c.SetColorantNum(40)
put c.Get(3)
put xtra("PDFMatrix2D").new().ZeroMatrix().Inverse()
d = xtra("PDFDate").new().New(2012, 13, 1, 0, 0, 0)
put [d.Update(), d.Month, d.IsValid]
r = xtra("PDFRect").new().New(1, 2, 3, 4)
put [r.Contains(1, 2), r.Width]
q = xtra("QuadPoint").new().New(r)
put objectP(q.New(xtra("PDFPoint").new(), r, r, r))
"""

OUT = ["<Void>", "0.0000", "<Void>", "[0, 13, 0]", "[1, 2.0000]", "1"]
WARNINGS = [
    "<stdin>:2: warning: VEZ_ColorPtGet: colorant 4 is beyond the 4 of the colour",
    "<stdin>:3: warning: VEZ_ColorPtSetColorantNum: a colour has from 0 to 32 colorants, not 40",
    "<stdin>:5: warning: VEZ_Matrix2DInverse: the matrix is singular: it has no inverse",
]


def test():
    outcome = run(SCRIPT)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == OUT, outcome
    assert outcome.err.splitlines() == WARNINGS, outcome
