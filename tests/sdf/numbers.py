"""Numbers that scripts write into documents, judged by qpdf: one that a document cannot hold fails with its reason
before anything is written, and every number that is written reads back as it was given."""

import math

from harness import qpdf_check, qpdf_json, resolve, run, simple_pdf

# Each way that a script's number reaches a document, with a number that no document holds. `doc` is the `SDFDoc`,
# `pdf` the same document as a `PDFDoc`; `dict` (object 4) and `array` (object 5) are objects of it.
REFUSED = [
    ("doc.CreateIndirectNumber(1e300)", "1e+300"),
    ('xtra("ObjSet").new().CreateNumber(-1e300)', "-1e+300"),
    ('dict.Put("Big", 1e19)', "1e+19"),
    ("array.Append(-1e300)", "-1e+300"),
    ("rect.Update(array)", "1e+300"),
    ("pdf.Page[1].SetMediaBox(rect)", "1e+300"),
    ('xtra("Destination").new().CreateXYZ(pdf.Page[1], 0, 1e20, 1)', "1e+20"),
    ('xtra("Annot").new().Create(doc, 3, rect)', "1e+300"),
]

# What a document holds, and what qpdf reads of it: whole numbers of 32 bits exactly, others in single precision.
HELD = [("2147483647", 2147483647), ("-2147483648", -2147483648), ("1e18", 1e18), ("-123456789012", -123456789012),
        ("0.1", 0.1), ("1e-30", 1e-30), ("0", 0)]


def test():
    simple_pdf("plain.pdf", pages=((200, 300),))
    lines = [
        'pdf = xtra("PDFDoc").new().New("plain.pdf")',
        "doc = pdf.SDFDoc",
        "dict = doc.CreateIndirectDict()",
        "array = doc.CreateIndirectArray()",
        "array.Append(7)",
        'doc.Trailer.Get("Root").Put("Dict", dict)',
        'doc.Trailer.Get("Root").Put("Array", array)',
        'rect = xtra("PDFRect").new().New(1, 2, 1e300, 4)',
    ]
    lines += [f"put voidP({call})" for call, _ in REFUSED]
    lines += [f'dict.Put("N{i}", {text})' for i, (text, _) in enumerate(HELD)]
    lines += ['put doc.Save("out.pdf", 0, "")']
    outcome = run("\n".join(lines) + "\n")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == ["1"] * len(REFUSED) + ["1"], outcome
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert len(warnings) == len(REFUSED), outcome
    for warning, (call, shown) in zip(warnings, REFUSED):
        assert f"the number {shown} is larger than a document holds" in warning, (call, warning)

    sound, report = qpdf_check("out.pdf")
    assert sound and "WARNING" not in report, report
    objects, pages = qpdf_json("out.pdf")
    # Nothing of a refused number was written: the array, the dictionary and the page are as they were.
    assert objects["5 0 R"] == [7], objects["5 0 R"]
    assert "/Big" not in objects["4 0 R"], objects["4 0 R"]
    assert resolve(objects, pages[0])["/MediaBox"] == [0, 0, 200, 300]
    assert not any(isinstance(value, dict) and value.get("/Type") == "/Annot" for value in objects.values())
    for i, (_, expected) in enumerate(HELD):
        read = objects["4 0 R"][f"/N{i}"]
        exact = isinstance(expected, int) and -2**31 <= expected < 2**31
        assert read == expected if exact else math.isclose(float(read), expected, rel_tol=1e-6), (expected, read)
