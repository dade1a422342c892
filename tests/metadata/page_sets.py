"""Page sets: the forms of New, ranges and their filters, and what the library refuses, with its reasons. The object
owns its set: nothing stays alive at the end, whichever way a set went."""

from harness import run

SCRIPT = """\
s = xtra("PageSet").new()
put [s.e_all, s.e_even, s.e_odd]
one = s.New(3)
range = s.New(2, 9)
odd = s.New(1, 11, s.e_odd)
put [objectP(s.New()), objectP(one), objectP(range), objectP(odd), objectP(s.New(4, 4, s.e_even, 99))]
one.AddPage(7)
one.AddRange(10, 20, s.e_even)
one.AddRange(30, 40)
s.AddPage(1)
put [voidP(s.New("5")), voidP(s.New(2.0)), voidP(s.New(5, 2)), voidP(s.New(1, 2, 3))]
one.AddRange(5)
one.AddPage(-1)
odd.Destroy()
odd.AddPage(2)
odd.Destroy()
"""


def test():
    outcome = run(SCRIPT)
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["[0, 1, 2]", "[1, 1, 1, 1, 1]", "[1, 1, 1, 1]"], outcome
    # A page number that is no integer is 0; AddRange without an end ends at 0.
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == [
        "VEZ_PageSetCreateSinglePage: pages count from 1, and there is no page 0",
        "VEZ_PageSetCreateSinglePage: pages count from 1, and there is no page 0",
        "VEZ_PageSetCreateFilteredRange: a range of pages cannot end at 2 before it starts at 5",
        "VEZ_PageSetCreateFilteredRange: there is no page filter 3: all 0, even 1 and odd 2 are",
        "VEZ_PageSetAddFilteredRange: a range of pages cannot end at 0 before it starts at 5",
        "VEZ_PageSetAddPage: pages count from 1, and there is no page -1",
        "VEZ_PageSetAddPage: the page set is null"], outcome
