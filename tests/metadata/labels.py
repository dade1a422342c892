"""Page labels: read from a nested number tree as readers read it, written in all six styles with prefixes and
starts, changed in place, taken from another document, and judged by qpdf."""

import json
import subprocess

from harness import qpdf_check, run, write_pdf

PAGES = 12

READ = """\
doc = xtra("PDFDoc").new().New(arg(1))
labels = []
repeat with i = 1 to doc.PageCount
  l = doc.PageLabel[i]
  if l.IsValid then
    labels.append(l.LabelTitle[i])
  else
    labels.append(0)
  end if
end repeat
put labels
l = doc.PageLabel[6]
put [l.Style, l.Prefix, l.Start, l.FirstPageNum, l.LastPageNum, l.SDFObj.Kind, l.LabelTitle]
"""

WRITE = """\
doc = xtra("PDFDoc").new().New(arg(1))
other = xtra("PDFDoc").new()
make = xtra("PageLabel").new()
doc.PageLabel[1] = make.Create(doc, make.e_roman_lowercase)
doc.PageLabel[3] = make.Create(doc.SDFDoc, make.e_decimal, "A-", 7)
doc.PageLabel[5] = make.Create(doc, make.e_roman_uppercase, "", 1998)
doc.PageLabel[6] = make.Create(doc, make.e_alphabetic_uppercase, "", 25)
doc.PageLabel[9] = make.Create(other, make.e_alphabetic_lowercase, "부록 ", 52)
changed = make.Create(doc, "x", "none")
doc.PageLabel[11] = changed
changed.Style = make.e_none
changed.Start = 2.5
changed.Start = 3
put [changed.Style, changed.Prefix, changed.Start, changed.FirstPageNum, changed.IsValid]
copy = make.New(doc.PageLabel[9])
put [copy.FirstPageNum, copy.LastPageNum, copy.LabelTitle[10], make.New(copy.SDFObj).LastPageNum]
put [make.New().IsValid, make.New(5).IsValid, make.New(doc).IsValid, resultCode(make.Create()), \\
     resultCode(make.Create(make))]
doc.PageLabel[7] = make.New()
put doc.PageLabel[3].LabelTitle[4] && doc.PageLabel[12].LabelTitle[12]
make.Create(doc, 6)
put doc.Save("out.pdf")
"""


def test():
    # A tree of two levels whose ranges are out of order, and one that is not a dictionary, which readers skip.
    kids = " ".join(f"{3 + i} 0 R" for i in range(PAGES))
    objects = ["<< /Type /Catalog /Pages 2 0 R /PageLabels 15 0 R >>",
               f"<< /Type /Pages /Kids [{kids}] /Count {PAGES} >>"]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"] * PAGES
    objects += ["<< /Kids [16 0 R 17 0 R] >>",
                "<< /Limits [5 9] /Nums [9 << /S /a /St 27 >> 5 << /S /R /P (Part ) /St 4 >>] >>",
                "<< /Limits [2 11] /Nums [2 << /P <FEFFD55CAE00> >> 11 (junk)] >>"]
    write_pdf("tree.pdf", objects)
    outcome = run(READ, "tree.pdf")
    # Pages before the first range have no label. Without an index the label of page 1 is asked for, which is no
    # page of that range.
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == [
        '[0, 0, "한글", "한글", "한글", "Part IV", "Part V", "Part VI", "Part VII", "aa", "bb", "cc"]',
        '[1, "Part ", 4, 6, 9, "dict", <Void>]'], outcome
    assert outcome.err.endswith(": warning: VEZ_PageLabelGetLabelTitle: page 1 is not among the label's pages\n")

    write_pdf("plain.pdf", objects[:2 + PAGES])
    outcome = run(WRITE, "plain.pdf")
    assert outcome.code == 0, outcome
    assert outcome.out.splitlines() == [
        '[5, "none", 3, -1, 1]', '[9, 10, "부록 aaa", -1]', '[0, 0, 0, "800407E5", "800407E5"]', "A-8 none", "1"
    ], outcome
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == ["VEZ_PageLabelSetStart: a page label counts from 1 or more, not from 0",
                        "VEZ_PageLabelCreate: there is no page label style 6: they run from 0 to 5"], outcome

    sound, report = qpdf_check("out.pdf")
    assert sound, report
    done = subprocess.run(["qpdf", "--json=2", "--json-key=pagelabels", "out.pdf"], capture_output=True, text=True,
                          check=True)
    labels = {entry["index"]: entry["label"] for entry in json.loads(done.stdout)["pagelabels"]}
    assert labels == {  # As qpdf gives them: with their starts, and without /Type.
        0: {"/S": "/r", "/St": 1},
        2: {"/S": "/D", "/P": "u:A-", "/St": 7},
        4: {"/S": "/R", "/St": 1998},
        5: {"/S": "/A", "/St": 25},
        8: {"/S": "/a", "/P": "u:부록 ", "/St": 52},
        10: {"/P": "u:none", "/St": 3},
    }, labels
    outcome = run(READ, "out.pdf")
    assert outcome.out.splitlines()[0] == (
        '["i", "ii", "A-7", "A-8", "MCMXCVIII", "Y", "Z", "AA", "부록 zz", "부록 aaa", "none", "none"]'), outcome

    # A start at the largest number that a file can hold numbers its own page, and no page after it.
    write_pdf("far.pdf", ["<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /D /St 2147483647 >>] >> >>",
                          "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"])
    outcome = run('doc = xtra("PDFDoc").new().New("far.pdf")\nl = doc.PageLabel[2]\n'
                  'put l.LabelTitle[1] && l.LabelTitle[2]\n')
    assert outcome.code == 0 and outcome.out == "2147483647 <Void>\n", outcome
    assert "page 2 is past the largest number a label has" in outcome.err, outcome

    # Taking away the range of page 1 leaves the others, and a first range at index 0, as the format requires; taking
    # away the last one leaves no tree.
    write_pdf("two.pdf", ["<< /Type /Catalog /Pages 2 0 R"
                          " /PageLabels << /Nums [0 << /S /r >> 2 << /S /A /P (x) >>] >> >>",
                          f"<< /Type /Pages /Kids [{kids}] /Count {PAGES} >>"] + objects[2:2 + PAGES])
    outcome = run("""\
doc = xtra("PDFDoc").new().New("two.pdf")
doc.PageLabel[1] = xtra("PageLabel").new()
put doc.Save("first.pdf") && doc.PageLabel[2].LabelTitle[2] && doc.PageLabel[3].LabelTitle[3]
doc.PageLabel[3] = xtra("PageLabel").new()
doc.PageLabel[1] = xtra("PageLabel").new()
put doc.Save("none.pdf") && doc.PageLabel[1].IsValid
""")
    assert outcome.code == 0 and outcome.out.splitlines() == ["1 2 xA", "1 0"], outcome
    done = subprocess.run(["qpdf", "--json=2", "--json-key=pagelabels", "first.pdf"], capture_output=True, text=True,
                          check=True)
    labels = {entry["index"]: entry["label"] for entry in json.loads(done.stdout)["pagelabels"]}
    assert labels == {0: {"/S": "/D", "/St": 1}, 2: {"/S": "/A", "/P": "u:x", "/St": 1}}, labels
    done = subprocess.run(["qpdf", "--json=2", "--json-key=pagelabels", "none.pdf"], capture_output=True, text=True,
                          check=True)
    assert json.loads(done.stdout)["pagelabels"] == [], done.stdout
