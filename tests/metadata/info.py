"""Document information: texts in full Unicode in and out of every encoding that PDF gives them, dates with their
offset from UT, and what readers that we did not write make of what was saved."""

import subprocess

from harness import qpdf_json, run, write_pdf

TITLE = "한국어 제목 𝄞"  # Korean, and a character beyond U+FFFF
AUTHOR = "Ærø Ünïcødé"

SCRIPT = f"""\
doc = xtra("PDFDoc").new().New(arg(1))
info = xtra("PDFDocInfo").new().New(doc.Info)
put [info.Title, info.Author, info.Subject, info.Keywords]
put info.TitleObj.Kind && info.CreatorObj.Kind && info.SDFObj.ObjNum
d = info.CreationDate
put [d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, d.UT, d.UTHour, d.UTMin]
put info.ModDate.IsValid
copy = info.New(info)
copy.Title = "{TITLE}"
copy.Author = "{AUTHOR}"
copy.Subject = 5
copy.Producer = "Quire"
put info.Title = "{TITLE}"
info.ModDate = d
info.CreationDate = xtra("PDFDate").new().New(2024, 2, 29, 23, 59, 58)
put [resultCode(info.SetModDate()), resultCode(info.SetModDate(xtra("PDFRect").new())), \\
     resultCode(info.SetCreationDate(1))]
put voidP(info.New("text").Title) && voidP(info.New(xtra("PDFRect").new()).Author) && voidP(info.New(info.TitleObj))
info.CreationDate = xtra("PDFDate").new().New(2024, 13, 1, 0, 0, 0)
put doc.Save("out.pdf")
"""


def pdfinfo(path):
    done = subprocess.run(["pdfinfo", "-enc", "UTF-8", "-isodates", str(path)], capture_output=True, check=True)
    return dict(line.split(":", 1) for line in done.stdout.decode().splitlines() if ":" in line)


# A text marked as UTF-8 that is none, and what each part reads as: every byte of what is no UTF-8 is U+FFFD.
NO_UTF8 = [
    ("EDA080", 3),  # a surrogate
    ("C0AF", 2),  # a longer form than "/" needs
    ("F5808080", 4),  # past U+10FFFF, by its first byte
    ("F4908080", 4),  # past U+10FFFF, by its second
    ("E282", 2),  # cut short
]


def check_text_that_is_no_utf8():
    marked = "<EFBBBF" + "".join(f"{ord('a') + i:02X}{hex_bytes}" for i, (hex_bytes, _) in enumerate(NO_UTF8)) + "7A>"
    write_pdf("bad.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                          f"<< /Title {marked} >>", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"],
              trailer="/Info 3 0 R")
    outcome = run("""\
doc = xtra("PDFDoc").new().New(arg(1))
put xtra("PDFDocInfo").new().New(doc.Info).Title
""", "bad.pdf")
    assert outcome.code == 0 and not outcome.err, outcome
    expected = "".join(chr(ord("a") + i) + "\ufffd" * count for i, (_, count) in enumerate(NO_UTF8)) + "z"
    assert outcome.out == expected + "\n", outcome


def test():
    # Each text in another of PDF's encodings: UTF-16BE with a surrogate pair, PDFDocEncoding, UTF-8 with its mark.
    utf16 = "<FEFF" + TITLE.encode("utf-16-be").hex().upper() + ">"
    utf8 = "<EFBBBF" + "Ünï 𝄞".encode().hex().upper() + ">"
    write_pdf("in.pdf", ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                         f"<< /Title {utf16} /Author (Caf\\351) /Subject {utf8} "
                         f"/CreationDate (D:20230405060708+09'30') >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"], trailer="/Info 3 0 R")
    outcome = run(SCRIPT, "in.pdf")
    assert outcome.code == 0, outcome
    out = outcome.out.splitlines()
    assert out[:3] == [f'["{TITLE}", "Café", "Ünï 𝄞", ""]', "string null 3",
                       "[2023, 4, 5, 6, 7, 8, 43, 9, 30]"], outcome
    # No ModDate: the date of zeros. The copy writes to the same dictionary.
    assert out[3:6] == ["0", "1", '["800407E5", "800407E5", "800407E5"]'], outcome
    assert out[6:] == ["1 1 1", "1"], outcome
    # Objects over no dictionary: those of New's last form hold the null one, and a text is none.
    warnings = [line.split(": warning: ", 1)[1] for line in outcome.err.splitlines()]
    assert warnings == ["VEZ_PDFDocInfoGetTitle: the document information is null",
                        "VEZ_PDFDocInfoGetAuthor: the document information is null",
                        "VEZ_PDFDocInfoCreate: the document information is a dictionary, and the object is none",
                        "VEZ_PDFDocInfoSetCreationDate: the date is not valid, and has no text"], outcome

    got = pdfinfo("out.pdf")
    assert got["Title"].strip() == TITLE and got["Author"].strip() == AUTHOR, got
    assert got["Producer"].strip() == "Quire" and got["Subject"].strip() == "", got
    assert got["ModDate"].strip() == "2023-04-05T06:07:08+09:30", got
    assert got["CreationDate"].strip().startswith("2024-02-29T23:59:58"), got  # Of no known offset.
    objects, _ = qpdf_json("out.pdf")
    info = next(value for value in objects.values() if isinstance(value, dict) and "/Producer" in value)
    assert info["/ModDate"] == "u:D:20230405060708+09'30'" and info["/CreationDate"] == "u:D:20240229235958", info
    assert info["/Producer"] == "u:Quire" and info["/Subject"] == "u:", info

    check_text_that_is_no_utf8()
