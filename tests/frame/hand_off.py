"""A result object is the script's whatever its `SetData` answered: one that refuses what it is handed keeps what its
constructor gave it, and the script gets the object, not VOID."""

from harness import run


def test():
    # The handler goes with the library, so that the new object's clone of it fails.
    outcome = run("""h = xtra("SecurityHandler").new()
xtra("PDFEngine").new().Terminate()
k = h.New(h)
put objectP(k) && (string(k) contains "< SecurityHandler ")
""")
    assert outcome.code == 0, outcome
    assert "warning: VEZ_SecurityHandlerClone:" in outcome.err, outcome
    assert outcome.out.splitlines() == ["1 1"], outcome
